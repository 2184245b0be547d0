// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/StrokeCollector.h"

#include "base/KavrelError.h"
#include "formats/hpgl/SegmentClip.h"

namespace kavrel::hpgl {

// A change of pen or width closes the open stroke, so the next line starts a new stroke that
// carries the new pen and width, even when it goes on from the last point.
void StrokeCollector::SetPen(int pen, double widthMm) {
  if (pen != pen_ || widthMm != widthMm_) open_ = false;
  pen_ = pen;
  widthMm_ = widthMm;
}

void StrokeCollector::Spend(std::size_t vertices) {
  spent_ += vertices;
  // The count keeps growing across the whole input, so the limit is on the total of vertices
  // spent, not on how many are held at once.
  if (spent_ > kVertexBudget) {
    throw KavrelError("Error: Not a valid HP-GL image: too many points");
  }
}

Point StrokeCollector::Turned(Point point) const {
  switch (turns_) {
    case 1:
      return {-point.y, point.x};
    case 2:
      return {-point.x, -point.y};
    case 3:
      return {point.y, -point.x};
    default:
      return point;
  }
}

void StrokeCollector::Line(Point from, Point to) {
  Spend(1);
  if (!window_) {
    Append(from, to);
    return;
  }
  const auto inside = ClipSegment(*window_, from, to);
  if (!inside) {
    open_ = false;
    return;
  }
  Append(inside->first, inside->second);
  // When clipping shortened the far end, the pen left the window there, so the next line starts a
  // fresh stroke even if it comes back in at that same edge point.
  if (inside->second != to) open_ = false;
}

void StrokeCollector::Append(Point from, Point to) {
  const Point start = Turned(from);
  const Point end = Turned(to);
  // Ends are compared after turning, so joining works in the turned frame, and a segment joins the
  // open stroke only when it starts exactly where that stroke ends.
  if (!open_ || strokes_.back().points.back() != start) {
    if (strokes_.size() == kStrokeBudget) {
      throw KavrelError("Error: Not a valid HP-GL image: too many strokes");
    }
    strokes_.push_back({pen_, widthMm_, {start}});
    open_ = true;
  }
  // A zero-length segment adds no second point, so a dot becomes a stroke of one point.
  if (end != start) strokes_.back().points.push_back(end);
}

}  // namespace kavrel::hpgl
