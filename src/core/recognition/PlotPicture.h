// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

#include "formats/bmp/Bitmap.h"
#include "formats/hpgl/Plot.h"

namespace kavrel {

class PlotCanvas;

// The width of a plot's picture, as the user may set it.
inline constexpr std::int32_t kDefaultPlotWidth = 1024;
inline constexpr std::int32_t kNarrowestPlot = 64;
inline constexpr std::int32_t kWidestPlot = 4096;

// The plot drawn on the canvas: what the pens drew, with a millimetre of paper around it,
// scaled in plotter units so that it is `width` pixels wide, or narrower where a bitmap
// would not hold it so tall; each pen in its colour and width, at least a pixel wide. The
// bitmap indexes its colours, their smooth edges in sixteen levels a channel where the full
// blend has more than 256, and carries the scale as its resolution.
bmp::Bitmap DrawPlot(const hpgl::Plot& plot, PlotCanvas& canvas, std::int32_t width);

}  // namespace kavrel
