// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

struct LocalDateTime {
  std::int32_t Year = 1970;
  std::int32_t Month = 1;      // 1 to 12
  std::int32_t Day = 1;        // 1 to 31
  std::int32_t DayOfWeek = 4;  // 0 Sunday to 6 Saturday
  std::int32_t Hour = 0;       // 0 to 23
  std::int32_t Minute = 0;
  std::int32_t Second = 0;
};

// The local date and time of day, as the user's clock shows them.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() = 0;
};

}  // namespace kavrel
