// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavrel {

class TextPainter;

// The text's lines as the painter's current font lays them out: a carriage return or line
// feed (or both together) starts a new line, and a line wider than `width` breaks between
// words, the blanks at the break dropped. A word wider than `width` is not broken.
std::vector<std::string> WrapLines(std::string_view text, std::int64_t width,
                                   const TextPainter& painter);

}  // namespace kavrel
