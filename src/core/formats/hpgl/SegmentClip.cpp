// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/SegmentClip.h"

namespace kavrel::hpgl {
namespace {

// Narrows [enter, leave] by one edge: the segment's side of it is q >= p t.
bool Narrow(double p, double q, double& enter, double& leave) {
  if (p == 0) return q >= 0;
  const double t = q / p;
  if (p < 0) {
    if (t > leave) return false;
    if (t > enter) enter = t;
  } else {
    if (t < enter) return false;
    if (t < leave) leave = t;
  }
  return true;
}

}  // namespace

std::optional<std::pair<Point, Point>> ClipSegment(const Box& box, Point from, Point to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  double enter = 0;
  double leave = 1;
  if (!Narrow(-dx, from.x - box.low.x, enter, leave) ||
      !Narrow(dx, box.high.x - from.x, enter, leave) ||
      !Narrow(-dy, from.y - box.low.y, enter, leave) ||
      !Narrow(dy, box.high.y - from.y, enter, leave)) {
    return std::nullopt;
  }
  const auto at = [&](double t) { return Point{from.x + dx * t, from.y + dy * t}; };
  return std::pair{enter == 0 ? from : at(enter), leave == 1 ? to : at(leave)};
}

}  // namespace kavrel::hpgl
