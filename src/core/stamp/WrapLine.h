// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavrel {

class TextPainter;

// One line of text as the painter's current font lays it out: wider than `width`, it breaks
// between words, the blanks at the break dropped. A word wider than `width` is not broken.
std::vector<std::string> WrapLine(std::string_view line, std::int64_t width,
                                  const TextPainter& painter);

}  // namespace kavrel
