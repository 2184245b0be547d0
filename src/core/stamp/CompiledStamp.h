// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavrel {

struct StampPart {
  enum Kind { Text, Date, Time, LineBreak };
  Kind Is = Text;
  std::string Characters;  // of a Text part

  friend bool operator==(const StampPart&, const StampPart&) = default;
};

// The stamp in force, as CompileStamp made it.
struct CompiledStamp {
  std::vector<StampPart> Parts;  // none: no stamp
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t FontSize = 0;

  bool IsActive() const { return !Parts.empty(); }
  friend bool operator==(const CompiledStamp&, const CompiledStamp&) = default;
};

}  // namespace kavrel
