// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavrel::bmp {

// A colour as 0xffRRGGBB: a 32-bit RGB image's pixel, opaque.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// Any bitmap as 32-bit RGB, rows top first, for drawing with tools that know no palettes.
struct Rgb32Image {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<Rgb> Pixels;

  Rgb& At(std::int32_t x, std::int32_t y) { return Pixels[Index(x, y)]; }
  Rgb At(std::int32_t x, std::int32_t y) const { return Pixels[Index(x, y)]; }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
           static_cast<std::size_t>(x);
  }
};

}  // namespace kavrel::bmp
