// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>

#include "ports/LineParameters.h"

namespace kavrel {

// Which port the instrument is on, how its line is framed, the silence that ends a
// transfer and the size of the receive buffer.
struct CommSettings {
  std::int32_t Port = 1;
  std::int32_t BaudRate = 9600;
  kavrel::Parity Parity = Parity::None;
  kavrel::StopBits StopBits = StopBits::One;
  std::int32_t ActivityTime = 800;
  std::int32_t BufferKB = 40;

  friend bool operator==(const CommSettings&, const CommSettings&) = default;
};

// The largest BufferKB whose size in bytes fits 32 bits.
inline constexpr std::int32_t kLargestBufferKB = 0xFFFFFFFF >> 10;

// At least 1 and no larger than kLargestBufferKB.
bool IsUsableBufferKB(std::int32_t kb);
// A negative activity time could never elapse.
bool IsUsableActivityTime(std::int32_t ms);

// The receive buffer in bytes; a BufferKB that is not usable takes the default.
std::uint32_t ReceiveBufferBytes(const CommSettings& settings);

// The activity check time in ms; one that is not usable takes the default.
std::uint32_t ActivityTimeMs(const CommSettings& settings);

LineParameters LineParametersOf(const CommSettings& settings);

// "COM<port>", as the window and the settings name a port.
std::string PortName(std::int32_t port);

}  // namespace kavrel
