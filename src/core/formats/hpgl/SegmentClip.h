// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <utility>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// The part of the segment inside the box (edges included), or nothing.
std::optional<std::pair<Point, Point>> ClipSegment(const Box& box, Point from, Point to);

}  // namespace kavrel::hpgl
