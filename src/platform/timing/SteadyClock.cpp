// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/timing/SteadyClock.h"

#include <chrono>

namespace kavrel {

// Returns milliseconds of the monotonic clock truncated to the low 32 bits. The count therefore
// wraps to zero about every 49.7 days, and callers must compare ticks by difference.
std::uint32_t SteadyClock::TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

}  // namespace kavrel
