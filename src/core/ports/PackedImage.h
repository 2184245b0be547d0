// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/bmp/Rgb32Image.h"

namespace kavrel {

enum class PixelLayout {
  Indexed,   // palette indices of BitDepth bits, the leftmost pixel in a byte's highest bits
  Rgb,       // red, green, blue, a byte each
  RgbAlpha,  // red, green, blue, alpha, a byte each
};

// A picture as a lossless image file stores it: rows top first, each RowBytes long and not
// padded beyond its last pixel.
struct PackedImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  PixelLayout Layout = PixelLayout::Rgb;
  // 1, 2, 4 or 8 bits per index; 8 bits per channel.
  int BitDepth = 8;
  // Every index of the pixels has its entry.
  std::vector<bmp::Rgb> Palette;
  std::size_t RowBytes = 0;
  std::vector<std::uint8_t> Pixels;
  // 0 when unknown.
  std::int32_t XPixelsPerMetre = 0;
  std::int32_t YPixelsPerMetre = 0;
};

}  // namespace kavrel
