// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/timing/LocalWallClock.h"

#include <ctime>

namespace kavrel {

// Converts the current calendar time to the local zone with localtime_r, which fills the caller's
// std::tm rather than shared static storage.
LocalDateTime LocalWallClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so both are shifted here (tm_mon 2 becomes
  // 3); tm_wday passes through unchanged, with 0 for Sunday.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace kavrel
