// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/EncodedPolyline.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavrel::hpgl {
namespace {

// Digits beyond 60 bits only feed a number out of any range; they are read and dropped.
constexpr int kValueBits = 60;

}  // namespace

void EncodedPolyline::Read(InstructionReader& reader) {
  for (std::optional<std::uint8_t> b = reader.Peek(); b; b = reader.Peek()) {
    // Each byte is consumed, the ';' included, before Take decides whether to go on.
    reader.Advance();
    if (!Take(*b)) return;
  }
}

bool EncodedPolyline::Take(std::uint8_t b) {
  if (b == ';') return false;
  if (b == ':') expect_ = Expect::kPen;
  if (b == '>') expect_ = Expect::kFraction;
  if (b == '<') lifted_ = true;
  if (b == '=') absolute_ = true;
  if (b == '7') sevenBit_ = true;
  // After the 7 flag, bytes 63 to 94 are digits 0 to 31 with more to come, and 95 to 126 are the
  // same digits ending a number.
  if (sevenBit_ && b >= 63 && b <= 126) Digit(b < 95 ? b - 63u : b - 95u, b >= 95);
  if (!sevenBit_ && b >= 63 && b <= 126) Digit(b - 63u, false);
  // In 8-bit data, 63 to 126 are digits 0 to 63 with more to come, and 191 to 254 end a number.
  if (!sevenBit_ && b >= 191 && b <= 254) Digit(b - 191u, true);
  return true;
}

void EncodedPolyline::Digit(std::uint64_t digit, bool last) {
  // Low digits come first: each shifts in 6 bits (5 in 7-bit mode), and bits past 60 are dropped.
  if (shift_ < kValueBits) number_ |= digit << shift_;
  shift_ = std::min(shift_ + (sevenBit_ ? 5 : 6), kValueBits);
  if (!last) return;
  const auto magnitude = static_cast<double>(number_ >> 1);
  // The low bit is the sign: 7 gives -3, 6 gives 3.
  Value((number_ & 1) != 0 ? -magnitude : magnitude);
  number_ = 0;
  shift_ = 0;
}

void EncodedPolyline::Value(double value) {
  switch (expect_) {
    case Expect::kPen:
      sink_.EncodedPen(value);
      break;
    case Expect::kFraction:
      // Later coordinates are divided by 2 to this power, held to ±26.
      fraction_ = static_cast<int>(std::clamp(value, -26.0, 26.0));
      break;
    case Expect::kX:
      x_ = std::ldexp(value, -fraction_);
      expect_ = Expect::kY;
      // An X waits for its Y; a point goes to the sink only when both have been read.
      return;
    case Expect::kY:
      sink_.EncodedPoint({x_, std::ldexp(value, -fraction_)}, absolute_, !lifted_);
      absolute_ = false;
      // '=' and '<' hold for one point only.
      lifted_ = false;
      break;
  }
  // After a pen, a fraction or a point, the next value is an X.
  expect_ = Expect::kX;
}

}  // namespace kavrel::hpgl
