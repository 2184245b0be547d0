// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// The pens a plot names: their colours (NP, PC, CR) and widths (PW). Without PC a pen has the
// conventional colour of its number: 0 white, 1 black, 2 red, 3 green, 4 yellow, 5 blue,
// 6 magenta, 7 cyan, and from 8 on the same again from black.
class PenTable {
 public:
  static constexpr int kMostPens = 256;
  static constexpr double kDefaultWidthMm = 0.35;

  PenTable();

  // As after IN.
  void Reset() { *this = PenTable(); }
  // NP: a power of two from 2 on; false, changing nothing, for another count.
  bool SetCount(double count);
  // The pen SP names, as the palette's size folds it; nothing for a number out of range.
  std::optional<int> Select(double number) const;
  // CR: black and white references of each primary.
  void SetRange(const std::array<double, 6>& range) { range_ = range; }
  void SetColour(int pen, double red, double green, double blue);
  void ResetColour(int pen);
  void ResetColours();
  void SetWidth(int pen, double widthMm) { widths_[static_cast<std::size_t>(pen)] = widthMm; }
  void SetWidths(double widthMm) { widths_.fill(widthMm); }
  double Width(int pen) const { return widths_[static_cast<std::size_t>(pen)]; }
  // From pen 0 to the highest named or used, and at least to pen 7.
  std::vector<Rgb> Colours(int highestUsed) const;

 private:
  std::uint8_t Primary(double value, std::size_t primary) const;

  int count_ = kMostPens;
  int highestNamed_ = 0;
  std::array<double, 6> range_{0, 255, 0, 255, 0, 255};
  std::array<Rgb, kMostPens> colours_{};
  std::array<double, kMostPens> widths_{};
};

}  // namespace kavrel::hpgl
