// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "CommSettings.h"

#include <limits>

namespace kavrel {

std::uint32_t ReceiveBufferBytes(const CommSettings& settings) {
  // 4294967295 >> 10 = 4194303 KB is the most that still fits in 32 bits once shifted. Zero,
  // negative or larger values fall back to the default-constructed setting.
  constexpr std::int64_t largestKB = std::numeric_limits<std::uint32_t>::max() >> 10;
  const bool usable = settings.BufferKB >= 1 && settings.BufferKB <= largestKB;
  const std::int32_t kb = usable ? settings.BufferKB : CommSettings{}.BufferKB;
  return static_cast<std::uint32_t>(kb) << 10;
}

std::uint32_t ActivityTimeMs(const CommSettings& settings) {
  // Only a negative time falls back to the default; 0 is kept.
  const std::int32_t ms =
      settings.ActivityTime >= 0 ? settings.ActivityTime : CommSettings{}.ActivityTime;
  return static_cast<std::uint32_t>(ms);
}

}  // namespace kavrel
