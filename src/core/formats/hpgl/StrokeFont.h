// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// Font units: x from the middle of the glyph, y up from the baseline. Capitals stand
// kFontCapHeight high and the widest of them fill kFontBodyWidth.
inline constexpr double kFontCapHeight = 21;
inline constexpr double kFontBodyWidth = 16;

using GlyphStroke = std::function<void(std::span<const Point>)>;

// Each pen-down polyline of the character's glyph, for the printable ASCII characters; nothing
// for a space or any other byte.
void ForEachGlyphStroke(std::uint8_t character, const GlyphStroke& stroke);

}  // namespace kavrel::hpgl
