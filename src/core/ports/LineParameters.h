// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

// What a serial line is configured with: always 8 data bits, parity generated but never
// checked, no flow control, DTR and RTS asserted; only these three vary.
struct LineParameters {
  std::int32_t BaudRate = 9600;
  std::uint8_t Parity = 0;    // 0 none, 1 odd, 2 even
  std::uint8_t StopBits = 0;  // 0 one, 1 one and a half, 2 two

  friend bool operator==(const LineParameters&, const LineParameters&) = default;
};

}  // namespace kavrel
