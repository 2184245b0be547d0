// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// Whether the bytes are an HP-GL or HP-GL/2 plot: after any device-control escapes, PCL's
// switch into HP-GL/2, a UEL with PJL lines and blanks, an instruction that opens plots (IN,
// DF, SP, PU, PA, IP, SC ...) followed by well-formed instructions.
bool IsHpgl(std::span<const std::uint8_t> bytes);

// The strokes of a plot. A plot that ends inside an instruction keeps what was drawn. Throws
// KavrelError "Error: Not a valid HP-GL image: <reason>" when nothing is drawn and when the
// plot passes the budgets of StrokeCollector.
Plot ParseHpgl(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::hpgl
