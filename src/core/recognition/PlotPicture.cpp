// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "recognition/PlotPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/hpgl/PlotterModel.h"
#include "ports/PlotCanvas.h"
#include "recognition/ColourPicture.h"

namespace kavrel {
namespace {

// Millimetres of blank paper added beyond the drawn area on every side; the margin also gets half
// the widest pen, so a line along the edge keeps its full width.
constexpr double kPaperAroundMm = 1;
constexpr double kThinnestLine = 1;
// Plotter units in a metre; multiplying by the scale (pixels per unit) gives the bitmap's pixels
// per metre.
constexpr double kUnitsPerMetre = hpgl::kUnitsPerMm * 1000;
// The most 32-bit pixels the bitmap's RGB byte limit allows; this caps width times height.
constexpr std::uint64_t kMostPixels = bmp::Bitmap::kMaxRgbBytes / sizeof(bmp::Rgb);

// Rounds each channel to the nearest of sixteen levels, the multiples of 17 from 0 to 255, and
// sets the top byte to 0xFF; for example, 200 gives (200 + 8) / 17 = 12, then 12 * 17 = 204, and
// 255 gives 263 / 17 = 15, then 255.
bmp::Rgb Coarser(bmp::Rgb colour) {
  bmp::Rgb coarser = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const std::uint32_t level = ((colour >> shift) & 0xFF) + 8;
    coarser |= level / 17 * 17 << shift;
  }
  return coarser;
}

// plot.pens.at throws std::out_of_range for a pen number past the end of the pen table.
bmp::Rgb ColourOf(const hpgl::Plot& plot, int pen) {
  const hpgl::Rgb colour = plot.pens.at(static_cast<std::size_t>(pen));
  return bmp::MakeRgb(colour.red, colour.green, colour.blue);
}

}  // namespace

bmp::Bitmap DrawPlot(const hpgl::Plot& plot, PlotCanvas& canvas, std::int32_t width) {
  // The drawn box is widened by the margin on all four sides; left and top are the plotter
  // coordinates that map to pixel (0, 0).
  double widestPen = 0;
  for (const hpgl::Stroke& stroke : plot.strokes) widestPen = std::max(widestPen, stroke.widthMm);
  const double margin = (kPaperAroundMm + widestPen / 2) * hpgl::kUnitsPerMm;
  const double left = plot.drawn.low.x - margin;
  const double top = plot.drawn.high.y + margin;
  const double across = plot.drawn.high.x - plot.drawn.low.x + 2 * margin;
  const double down = plot.drawn.high.y - plot.drawn.low.y + 2 * margin;

  // Scale is pixels per plotter unit; for example, across = 10000 units at width 1024 gives
  // 0.1024, so down = 5000 units gives 512 rows.
  double scale = width / across;
  auto height = static_cast<std::int64_t>(std::ceil(down * scale));
  // The most rows of this width that fit kMostPixels; a taller picture is scaled to that height
  // instead, and the width shrinks to match, never below one column.
  const auto tallest = static_cast<std::int64_t>(kMostPixels / static_cast<std::uint64_t>(width));
  if (height > tallest) {
    scale = static_cast<double>(tallest) / down;
    height = tallest;
    width = std::max(1, static_cast<std::int32_t>(std::ceil(across * scale)));
  }
  canvas.Start(width, static_cast<std::int32_t>(height));
  std::vector<CanvasPoint> points;
  for (const hpgl::Stroke& stroke : plot.strokes) {
    points.clear();
    for (const hpgl::Point& p : stroke.points) {
      // Plotter y grows upward and canvas rows grow downward, so y is measured down from the top
      // edge.
      points.push_back({(p.x - left) * scale, (top - p.y) * scale});
    }
    // The pen's millimetre width is converted to pixels; a thin pen at a small scale still draws
    // one pixel wide.
    const double line = std::max(kThinnestLine, stroke.widthMm * hpgl::kUnitsPerMm * scale);
    canvas.Stroke(points, ColourOf(plot, stroke.pen), line);
  }
  bmp::HeaderForm form;
  // Both resolutions are the same because the plot is scaled equally in x and y.
  form.XPelsPerMeter = form.YPelsPerMeter =
      static_cast<std::int32_t>(std::lround(scale * kUnitsPerMetre));
  bmp::Rgb32Image image = canvas.Finish();
  // The full-colour drawing is indexed where IndexedPicture can do it.
  if (auto indexed = IndexedPicture(image, form)) return std::move(*indexed);
  // Where lines of several pens cross, their smooth edges blend into more colours than a
  // palette holds; sixteen levels a channel keep the edges smooth and the picture indexed.
  for (bmp::Rgb& pixel : image.Pixels) pixel = Coarser(pixel);
  if (auto indexed = IndexedPicture(image, form)) return std::move(*indexed);
  // If even sixteen levels a channel give too many colours, the coarsened pixels are kept as true
  // colour.
  return TrueColourPicture(image, std::move(form));
}

}  // namespace kavrel
