// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/Scaling.h"

#include <algorithm>
#include <cmath>

#include "formats/hpgl/PlotterModel.h"

namespace kavrel::hpgl {

Scaling::Scaling() : p1_(kDefaultP1), p2_(kDefaultP2) {}

void Scaling::SetPoints(Point p1, Point p2) {
  p1_ = p1;
  p2_ = p2;
  Recompute();
}

bool Scaling::SetUnits(const Units& units) {
  if (units.kind != Kind::kPointFactor && (units.xMax == units.xMin || units.yMax == units.yMin)) {
    return false;
  }
  if (units.kind == Kind::kPointFactor && (units.xMax == 0 || units.yMax == 0)) return false;
  units_ = units;
  Recompute();
  return true;
}

// Isotropic units take the smaller factor of the two, with the same sign as each axis, and
// share the spare room on the other axis as left and bottom say.
void Scaling::Recompute() {
  if (!units_) return;
  const Units& u = *units_;
  if (u.kind == Kind::kPointFactor) {
    factor_ = {u.xMax, u.yMax};
    offset_ = {p1_.x - u.xMin * u.xMax, p1_.y - u.yMin * u.yMax};
    return;
  }
  factor_ = {(p2_.x - p1_.x) / (u.xMax - u.xMin), (p2_.y - p1_.y) / (u.yMax - u.yMin)};
  offset_ = {p1_.x - u.xMin * factor_.x, p1_.y - u.yMin * factor_.y};
  if (u.kind != Kind::kIsotropic) return;
  const double common = std::min(std::abs(factor_.x), std::abs(factor_.y));
  const Point spare{(std::abs(factor_.x) - common) * std::abs(u.xMax - u.xMin),
                    (std::abs(factor_.y) - common) * std::abs(u.yMax - u.yMin)};
  factor_ = {std::copysign(common, factor_.x), std::copysign(common, factor_.y)};
  offset_ = {p1_.x - u.xMin * factor_.x + std::copysign(spare.x, p2_.x - p1_.x) * u.left / 100,
             p1_.y - u.yMin * factor_.y + std::copysign(spare.y, p2_.y - p1_.y) * u.bottom / 100};
}

Point Scaling::ToPlotter(Point point) const {
  if (!units_) return point;
  return {offset_.x + point.x * factor_.x, offset_.y + point.y * factor_.y};
}

Point Scaling::DeltaToPlotter(Point delta) const {
  if (!units_) return delta;
  return {delta.x * factor_.x, delta.y * factor_.y};
}

}  // namespace kavrel::hpgl
