// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/plot/QtPlotCanvas.h"

#include <QPen>
#include <algorithm>
#include <iterator>

namespace kavrel {

void QtPlotCanvas::Start(std::int32_t width, std::int32_t height) {
  // The old painter is ended before image_ is replaced, since it still paints on the old image.
  painter_.reset();
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(Qt::white);
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing);
}

void QtPlotCanvas::Stroke(std::span<const CanvasPoint> points, bmp::Rgb colour, double width) {
  // Before Start or after Finish there is no painter, and the stroke is dropped.
  if (points.empty() || !painter_) return;
  QPen pen{QColor::fromRgb(colour)};
  pen.setWidthF(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_->setPen(pen);
  // Cleared so only this stroke's points are drawn.
  points_.clear();
  std::ranges::transform(points, std::back_inserter(points_),
                         [](const CanvasPoint& p) { return QPointF(p.X, p.Y); });
  // A single point is drawn as a dot of the pen's width, round because of the round cap.
  if (points_.size() == 1) {
    painter_->drawPoint(points_.front());
  } else {
    painter_->drawPolyline(points_.data(), static_cast<int>(points_.size()));
  }
}

bmp::Rgb32Image QtPlotCanvas::Finish() {
  // Ending the painter first makes sure all drawing has reached image_ before its pixels are read.
  painter_.reset();
  bmp::Rgb32Image image{image_.width(), image_.height(), {}};
  image.Pixels.reserve(static_cast<std::size_t>(image.Width) *
                       static_cast<std::size_t>(image.Height));
  for (int y = 0; y < image_.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    std::transform(row, row + image_.width(), std::back_inserter(image.Pixels),
                   [](QRgb pixel) { return pixel | 0xFF000000u; });
  }
  // The image's memory is released; strokes stay dropped until the next Start.
  image_ = QImage();
  return image;
}

}  // namespace kavrel
