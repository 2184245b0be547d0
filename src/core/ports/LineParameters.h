// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

// The codes are those the settings file stores; a hand-edited file may hold any other, which
// the line then refuses by name.
enum class Parity : std::uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
enum class StopBits : std::uint8_t { One = 0, OneAndAHalf = 1, Two = 2 };

// What a serial line is configured with: always 8 data bits, parity generated but never
// checked, no flow control, DTR and RTS asserted; only these three vary.
struct LineParameters {
  std::int32_t BaudRate = 9600;
  kavrel::Parity Parity = Parity::None;
  kavrel::StopBits StopBits = StopBits::One;

  friend bool operator==(const LineParameters&, const LineParameters&) = default;
};

}  // namespace kavrel
