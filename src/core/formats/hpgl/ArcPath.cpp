// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/ArcPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrel::hpgl {

std::vector<Point> ArcVertices(Point centre, Point start, double sweep, double chord) {
  // The sweep is held to one turn in either direction.
  sweep = std::clamp(sweep, -360.0, 360.0);
  chord = std::clamp(std::abs(chord), 0.5, 180.0);
  const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
  // A zero sweep or a zero radius gives no vertices.
  if (sweep == 0 || radius == 0) return {};
  const double first = std::atan2(start.y - centre.y, start.x - centre.x);
  // Equal chords no wider than the chord angle: 90 degrees at 5 gives 18. The tolerance stops
  // rounding error in a quotient that should be whole from adding a chord.
  const auto chords = static_cast<int>(std::ceil(std::abs(sweep) / chord - 1e-9));
  const double step = sweep / chords * std::numbers::pi / 180;
  std::vector<Point> vertices;
  vertices.reserve(static_cast<std::size_t>(chords));
  for (int i = 1; i <= chords; ++i) {
    const double angle = first + step * i;
    vertices.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  // A full turn ends exactly on the start, so the shape closes despite rounding in cos and sin.
  if (std::abs(sweep) == 360) vertices.back() = start;
  return vertices;
}

}  // namespace kavrel::hpgl
