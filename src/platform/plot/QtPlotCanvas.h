// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <memory>
#include <vector>

#include "ports/PlotCanvas.h"

namespace kavrel {

// QPainter on a 32-bit image; usable from any one thread at a time.
class QtPlotCanvas final : public PlotCanvas {
 public:
  void Start(std::int32_t width, std::int32_t height) override;
  void Stroke(std::span<const CanvasPoint> points, bmp::Rgb colour, double width) override;
  bmp::Rgb32Image Finish() override;

 private:
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::vector<QPointF> points_;
};

}  // namespace kavrel
