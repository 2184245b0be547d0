// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// The plotter both the parser and the answers stand in for: a 7475A with ISO A4 paper.
inline constexpr double kUnitsPerMm = 40;
inline constexpr Box kHardClip{{0, 0}, {11040, 7721}};
inline constexpr Point kDefaultP1{603, 521};
inline constexpr Point kDefaultP2{10603, 7721};

// Beyond this a coordinate is out of range, as on HP-GL/2 devices.
inline constexpr double kLargestCoordinate = 1 << 30;

}  // namespace kavrel::hpgl
