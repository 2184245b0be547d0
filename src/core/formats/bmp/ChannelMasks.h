// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

#include "formats/bmp/Rgb32Image.h"

namespace kavrel::bmp {

// Where red, green, blue and alpha sit in a 16- or 32-bit pixel (24-bit pixels read as the
// 32-bit default). A mask may be empty or of any width; each channel scales to 8 bits.
struct ChannelMasks {
  std::uint32_t Red = 0;
  std::uint32_t Green = 0;
  std::uint32_t Blue = 0;
  std::uint32_t Alpha = 0;

  // 5-5-5 for 16 bits, 8-8-8 for 24 and 32, as an uncompressed bitmap has them.
  static ChannelMasks Default(std::uint16_t bitCount);

  Rgb ColourOf(std::uint32_t pixel) const;
  // 0 (transparent) to 255; 255 without an alpha mask.
  std::uint8_t AlphaOf(std::uint32_t pixel) const;
  // The pixel nearest the colour, fully opaque.
  std::uint32_t PixelOf(Rgb colour) const;

  friend bool operator==(const ChannelMasks&, const ChannelMasks&) = default;
};

}  // namespace kavrel::bmp
