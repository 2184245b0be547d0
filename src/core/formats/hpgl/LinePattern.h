// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// The line type (LT): splits each vector into the pieces the pen draws. A piece whose ends are
// the same point is a dot.
class LinePattern {
 public:
  using Piece = std::function<void(Point from, Point to)>;

  void SetSolid();
  // Types -8 to 8; a negative type fits whole patterns into each vector. False, changing
  // nothing, for another type.
  bool Set(int type, double length);
  bool Solid() const { return solid_; }
  // The pattern goes on from where the previous vector left it.
  void Split(Point from, Point to, const Piece& piece);

 private:
  void Dots(Point from, Point to, const Piece& piece);
  void Dashes(Point from, Point to, double length, const Piece& piece);
  bool Down() const { return element_ % 2 == 0; }
  double ElementLength() const;

  bool solid_ = true;
  std::span<const double> elements_;
  double length_ = 0;
  bool adaptive_ = false;
  std::size_t element_ = 0;
  double into_ = 0;
  std::optional<Point> lastDot_;
};

}  // namespace kavrel::hpgl
