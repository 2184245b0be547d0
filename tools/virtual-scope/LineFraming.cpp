// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "LineFraming.h"

namespace {
constexpr unsigned kStartBits = 1;
constexpr unsigned kDataBits = 8;
}  // namespace

// One start bit, eight data bits, an optional parity bit and one or two stop bits; 8N1 gives 10
// and 8E2 gives 12.
unsigned LineFraming::BitsPerByte() const noexcept {
  const unsigned parityBits = parity == Parity::None ? 0U : 1U;
  const unsigned stop = stopBits == StopBits::Two ? 2U : 1U;
  return kStartBits + kDataBits + parityBits + stop;
}

// For example 9600 baud at 10 bits per byte gives 960 bytes per second.
double LineFraming::BytesPerSecond() const noexcept {
  return static_cast<double>(baud) / static_cast<double>(BitsPerByte());
}
