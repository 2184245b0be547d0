// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

namespace kavrel::hpgl {

// Plotter units: 40 to the millimetre, y upwards.
struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
};

struct Box {
  Point low;
  Point high;

  bool operator==(const Box&) const = default;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

// One pen-down run; a single point is a dot.
struct Stroke {
  int pen = 1;
  double widthMm = 0;
  std::vector<Point> points;
};

// Everything is in the frame the plotter draws in, after any rotation.
struct Plot {
  std::vector<Stroke> strokes;
  // The limits of the plotter answered as, P1 and P2 as last set, and the extent of every stroke.
  Box hardClip;
  Point p1;
  Point p2;
  Box drawn;
  // Indexed by pen number, at least pens 0 to 7.
  std::vector<Rgb> pens;
};

}  // namespace kavrel::hpgl
