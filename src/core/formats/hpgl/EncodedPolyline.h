// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

#include "formats/hpgl/EncodedPolylineSink.h"
#include "formats/hpgl/InstructionReader.h"

namespace kavrel::hpgl {

// The data of one PE instruction. Numbers are base 64 (base 32 after the 7 flag), low digits
// first, the lowest bit the sign; flags: ':' pen, '<' lift for the next point, '>' fraction
// bits, '=' absolute for the next point.
class EncodedPolyline {
 public:
  explicit EncodedPolyline(EncodedPolylineSink& sink) : sink_(sink) {}

  // Up to and including the closing ';'.
  void Read(InstructionReader& reader);

 private:
  enum class Expect { kX, kY, kPen, kFraction };

  // False at the end of the data.
  bool Take(std::uint8_t b);
  void Digit(std::uint64_t digit, bool last);
  void Value(double value);

  EncodedPolylineSink& sink_;
  bool sevenBit_ = false;
  int fraction_ = 0;
  bool absolute_ = false;
  bool lifted_ = false;
  Expect expect_ = Expect::kX;
  double x_ = 0;
  std::uint64_t number_ = 0;
  int shift_ = 0;
};

}  // namespace kavrel::hpgl
