// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <vector>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// The vertices of an arc about the centre from the start, sweeping the angle (degrees,
// counterclockwise when positive, at most one turn) in equal chords of at most the chord angle
// (held to 0.5 to 180 degrees as plotters hold it, so an arc has at most 720 chords). The
// start is left out; the end is the last vertex.
std::vector<Point> ArcVertices(Point centre, Point start, double sweep, double chord);

}  // namespace kavrel::hpgl
