// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/LinePattern.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kavrel::hpgl {
namespace {

// Pen down, pen up, ... in percent of the pattern; 0 down is a dot.
const std::array<std::vector<double>, 9> kPatterns{{
    {},
    {0, 100},
    {50, 50},
    {70, 30},
    {80, 10, 0, 10},
    {70, 10, 10, 10},
    {50, 10, 10, 10, 10, 10},
    {70, 10, 0, 10, 0, 10},
    {50, 10, 0, 10, 10, 10, 0, 10},
}};

// Finer patterns than this cannot be drawn by any pen; they would only multiply pieces.
constexpr double kFinestPattern = 1e-3;

Point Along(Point from, Point to, double distance, double length) {
  if (distance >= length) return to;
  const double t = distance / length;
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

}  // namespace

void LinePattern::SetSolid() {
  solid_ = true;
  lastDot_.reset();
}

bool LinePattern::Set(int type, double length) {
  if (std::abs(type) > 8) return false;
  if (type != 0 && !(std::abs(length) > kFinestPattern)) {
    SetSolid();
    return true;
  }
  solid_ = false;
  elements_ = kPatterns[static_cast<std::size_t>(std::abs(type))];
  length_ = std::abs(length);
  adaptive_ = type < 0;
  element_ = 0;
  into_ = 0;
  lastDot_.reset();
  return true;
}

double LinePattern::ElementLength() const {
  return elements_[element_] / 100 * length_;
}

void LinePattern::Split(Point from, Point to, const Piece& piece) {
  if (solid_) {
    piece(from, to);
  } else if (elements_.empty()) {
    Dots(from, to, piece);
  } else {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (length > 0) Dashes(from, to, length, piece);
  }
}

// Line type 0 puts a dot at each point given and draws nothing between.
void LinePattern::Dots(Point from, Point to, const Piece& piece) {
  if (lastDot_ != from) piece(from, from);
  piece(to, to);
  lastDot_ = to;
}

void LinePattern::Dashes(Point from, Point to, double length, const Piece& piece) {
  const double kept = length_;
  if (adaptive_) {
    length_ = length / std::max(1.0, std::round(length / kept));
    element_ = 0;
    into_ = 0;
  }
  double done = 0;
  // What rounding leaves of the length is no piece of its own.
  while (done < length - 1e-9 * length) {
    const double step = std::min(ElementLength() - into_, length - done);
    if (Down()) piece(Along(from, to, done, length), Along(from, to, done + step, length));
    done += step;
    into_ += step;
    if (into_ >= ElementLength() - 1e-9 * length_) {
      element_ = (element_ + 1) % elements_.size();
      into_ = 0;
    }
  }
  length_ = kept;
}

}  // namespace kavrel::hpgl
