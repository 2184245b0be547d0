// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/PenTable.h"

#include <algorithm>
#include <cmath>

namespace kavrel::hpgl {
namespace {

constexpr std::array<Rgb, 8> kConventional{{{255, 255, 255},
                                            {0, 0, 0},
                                            {255, 0, 0},
                                            {0, 255, 0},
                                            {255, 255, 0},
                                            {0, 0, 255},
                                            {255, 0, 255},
                                            {0, 255, 255}}};

// Pens from 8 on wrap over 1 to 7, never back to white: pen 8 is black, pen 14 cyan, pen 15 black
// again.
Rgb ConventionalColour(int pen) {
  return kConventional[static_cast<std::size_t>(pen < 8 ? pen : (pen - 1) % 7 + 1)];
}

}  // namespace

PenTable::PenTable() {
  ResetColours();
  SetWidths(kDefaultWidthMm);
}

bool PenTable::SetCount(double count) {
  // The power-of-two test rounds log2 and compares back: 6 rounds to 8 and fails; NaN fails the
  // comparison too.
  if (count < 2 || count > kMostPens || std::exp2(std::round(std::log2(count))) != count) {
    return false;
  }
  count_ = static_cast<int>(count);
  return true;
}

// Rejects negatives, NaN and huge numbers, truncates fractions and folds by the pen count: after
// NP 8, SP 9 selects pen 1.
std::optional<int> PenTable::Select(double number) const {
  if (!(number >= 0 && number < 1e9)) return std::nullopt;
  return static_cast<int>(number) % count_;
}

void PenTable::SetColour(int pen, double red, double green, double blue) {
  colours_[static_cast<std::size_t>(pen)] = {Primary(red, 0), Primary(green, 1), Primary(blue, 2)};
  // Colours later returns palette entries up to this pen even if it never draws.
  highestNamed_ = std::max(highestNamed_, pen);
}

void PenTable::ResetColour(int pen) {
  colours_[static_cast<std::size_t>(pen)] = ConventionalColour(pen);
}

void PenTable::ResetColours() {
  for (int pen = 0; pen < kMostPens; ++pen) ResetColour(pen);
}

// Maps the value linearly between the black and white references, clamped: a range of 0 to 100 and
// a value of 50 give 128; equal references give 0.
std::uint8_t PenTable::Primary(double value, std::size_t primary) const {
  const double black = range_[2 * primary];
  const double white = range_[2 * primary + 1];
  if (white == black) return 0;
  const double level = std::clamp((value - black) / (white - black), 0.0, 1.0);
  return static_cast<std::uint8_t>(std::lround(level * 255));
}

std::vector<Rgb> PenTable::Colours(int highestUsed) const {
  // Seven as a floor keeps the eight conventional pens in every palette.
  const int last = std::max({7, highestUsed, highestNamed_});
  return {colours_.begin(), colours_.begin() + last + 1};
}

}  // namespace kavrel::hpgl
