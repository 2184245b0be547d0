// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Rgb32Image.h"

namespace kavrel {

// A point on the canvas in pixels, from its top-left corner, right and down.
struct CanvasPoint {
  double X = 0;
  double Y = 0;
};

// Where plots are drawn, as a pen draws on paper: anti-aliased, with round ends and joins.
class PlotCanvas {
 public:
  virtual ~PlotCanvas() = default;
  // A white canvas of this size in place of the last one.
  virtual void Start(std::int32_t width, std::int32_t height) = 0;
  // Lines through the points in turn; a single point is a dot as wide as the pen.
  virtual void Stroke(std::span<const CanvasPoint> points, bmp::Rgb colour, double width) = 0;
  // The canvas as drawn, opaque.
  virtual bmp::Rgb32Image Finish() = 0;
};

}  // namespace kavrel
