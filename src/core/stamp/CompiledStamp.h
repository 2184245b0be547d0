// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>

namespace kavrel {

// The stamp in force, as CompileStamp made it. The format's only specifiers are "%0:s" for
// the time, "%1:s" for the date and "%%" for a percent sign.
struct CompiledStamp {
  std::string StampFormat;  // empty: no stamp
  std::int32_t StampX = 0;
  std::int32_t StampY = 0;
  std::int32_t StampFontSize = 0;

  bool IsActive() const { return !StampFormat.empty(); }
  friend bool operator==(const CompiledStamp&, const CompiledStamp&) = default;
};

}  // namespace kavrel
