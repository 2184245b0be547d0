// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start, wrapping at 2^32.
  virtual std::uint32_t TickCount() = 0;
};

}  // namespace kavrel
