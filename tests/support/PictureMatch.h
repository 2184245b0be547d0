// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/bmp/Bitmap.h"
#include "formats/bmp/Rgb32Image.h"

namespace kavrel::testing {

// Pixels that differ from the reference's at the same place by more than `levels` in a
// channel; a size that differs counts all.
inline std::int64_t PixelsDiffering(const bmp::Bitmap& picture, const bmp::Rgb32Image& reference,
                                    int levels = 0) {
  if (picture.Width() != reference.Width || picture.Height() != reference.Height) {
    return std::int64_t{reference.Width} * reference.Height + 1;
  }
  std::int64_t differing = 0;
  for (std::int32_t y = 0; y < reference.Height; ++y) {
    for (std::int32_t x = 0; x < reference.Width; ++x) {
      const bmp::Rgb a = picture.ColourAt(x, y);
      const bmp::Rgb b = reference.At(x, y);
      bool differs = false;
      for (const int shift : {0, 8, 16}) {
        differs |= std::abs(static_cast<int>((a >> shift) & 0xFF) -
                            static_cast<int>((b >> shift) & 0xFF)) > levels;
      }
      differing += differs;
    }
  }
  return differing;
}

// Ink is whatever is clearly darker than the paper.
inline bool IsInk(bmp::Rgb colour) {
  const int red = static_cast<int>((colour >> 16) & 0xFF);
  const int green = static_cast<int>((colour >> 8) & 0xFF);
  const int blue = static_cast<int>(colour & 0xFF);
  return red + green + blue < 3 * 200;
}

// The share of the drawing's ink that lies more than `reach` pixels from any ink of the other
// drawing, the other seen shifted by (dx, dy): how much of one is not in the other, give or
// take the width of a line.
inline double InkAstray(const bmp::Rgb32Image& drawing, const bmp::Rgb32Image& other, int reach,
                        int dx = 0, int dy = 0) {
  std::int64_t ink = 0;
  std::int64_t astray = 0;
  for (std::int32_t y = 0; y < drawing.Height; ++y) {
    for (std::int32_t x = 0; x < drawing.Width; ++x) {
      if (!IsInk(drawing.At(x, y))) continue;
      ++ink;
      bool near = false;
      for (int v = -reach; v <= reach && !near; ++v) {
        for (int u = -reach; u <= reach && !near; ++u) {
          const int ox = x + u + dx;
          const int oy = y + v + dy;
          near = ox >= 0 && oy >= 0 && ox < other.Width && oy < other.Height &&
                 IsInk(other.At(ox, oy));
        }
      }
      astray += !near;
    }
  }
  return ink == 0 ? 1.0 : static_cast<double>(astray) / static_cast<double>(ink);
}

}  // namespace kavrel::testing
