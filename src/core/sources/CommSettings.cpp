// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/CommSettings.h"

namespace kavrel {

// The upper bound keeps kb << 10 within 32 bits; zero and negative sizes are refused.
bool IsUsableBufferKB(std::int32_t kb) {
  return kb >= 1 && kb <= kLargestBufferKB;
}

// Zero is accepted; only a negative time falls back to the default.
bool IsUsableActivityTime(std::int32_t ms) {
  return ms >= 0;
}

// A BufferKB of 0 falls back to the default 40, so 40 << 10 gives 40960 bytes.
std::uint32_t ReceiveBufferBytes(const CommSettings& settings) {
  const std::int32_t kb =
      IsUsableBufferKB(settings.BufferKB) ? settings.BufferKB : CommSettings{}.BufferKB;
  return static_cast<std::uint32_t>(kb) << 10;
}

std::uint32_t ActivityTimeMs(const CommSettings& settings) {
  const std::int32_t ms = IsUsableActivityTime(settings.ActivityTime) ? settings.ActivityTime
                                                                      : CommSettings{}.ActivityTime;
  return static_cast<std::uint32_t>(ms);
}

LineParameters LineParametersOf(const CommSettings& settings) {
  return {settings.BaudRate, settings.Parity, settings.StopBits};
}

// The number is not checked, so 0 gives "COM0".
std::string PortName(std::int32_t port) {
  return "COM" + std::to_string(port);
}

}  // namespace kavrel
