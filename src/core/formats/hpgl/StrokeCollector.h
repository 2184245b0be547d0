// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// Gathers what the pen draws into strokes: clipped to the input window, turned as RO says,
// joined while the pen goes on from where it stopped. Every vertex made on the way counts
// against one budget and every stroke against another, so no input costs more than a bounded
// amount of time and memory.
class StrokeCollector {
 public:
  static constexpr std::size_t kVertexBudget = 2'000'000;
  static constexpr std::size_t kStrokeBudget = 250'000;

  void SetPen(int pen, double widthMm);
  void SetWindow(const std::optional<Box>& window) { window_ = window; }
  void SetQuarterTurns(int turns) { turns_ = turns % 4; }
  // Throws KavrelError once the budget is spent.
  void Spend(std::size_t vertices);
  // A dot where both ends are the same point.
  void Line(Point from, Point to);
  // The next line starts a new stroke.
  void Lift() { open_ = false; }
  Point Turned(Point point) const;
  std::vector<Stroke> TakeStrokes() { return std::move(strokes_); }

 private:
  void Append(Point from, Point to);

  std::vector<Stroke> strokes_;
  bool open_ = false;
  int pen_ = 1;
  double widthMm_ = 0;
  std::optional<Box> window_;
  int turns_ = 0;
  std::size_t spent_ = 0;
};

}  // namespace kavrel::hpgl
