// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/bmp/Rgb32Image.h"

namespace kavrel {

// Draws lines of text in a proportional sans-serif font, without antialiasing, so that a
// bitmap with a palette takes the drawing back without new colours. Texts are UTF-8.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // The font for the lines that follow: a positive size asks for cells that many pixels
  // high; 0 and negative sizes mean what the platform makes of them.
  virtual void UseFont(std::int32_t fontSize) = 0;
  // The height of one line's cells, and so the step from one line to the next.
  virtual std::int32_t CellHeight() const = 0;
  virtual std::int32_t TextWidth(std::string_view text) const = 0;
  // One line with its cells' top-left corner at (x, y): the window-text colour on opaque
  // white cells, anything outside the image left out.
  virtual void DrawLine(bmp::Rgb32Image& image, std::int32_t x, std::int32_t y,
                        std::string_view text) = 0;
};

}  // namespace kavrel
