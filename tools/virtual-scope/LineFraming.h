// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

enum class Parity { None, Odd, Even };
enum class StopBits { One, Two };

// Asynchronous serial framing with 8 data bits: what one byte costs on the wire.
struct LineFraming {
  std::uint32_t baud = 9600;
  Parity parity = Parity::None;
  StopBits stopBits = StopBits::One;

  // Start bit, 8 data bits, the parity bit if any, and the stop bits.
  unsigned BitsPerByte() const noexcept;
  double BytesPerSecond() const noexcept;

  friend bool operator==(const LineFraming&, const LineFraming&) = default;
};
