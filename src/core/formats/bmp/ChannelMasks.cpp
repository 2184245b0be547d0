// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/bmp/ChannelMasks.h"

#include <bit>

namespace kavrel::bmp {
namespace {

// Converts between packed 16- or 32-bit pixels and 8-bit channels by mask. ChannelOf shifts a
// channel down to its mask's lowest bit and scales 0..top to 0..255 with rounding: the 5-bit mask
// 0x7C00 gives top 31, so a value of 16 becomes (16*255+15)/31 = 132. ChannelPixel scales back and
// shifts up, and an empty mask reads as 0 and writes nothing. PixelOf ORs in the whole alpha mask,
// so every pixel it makes is opaque.
std::uint8_t ChannelOf(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint64_t top = mask >> shift;
  const std::uint64_t value = (pixel & mask) >> shift;
  return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
}

std::uint32_t ChannelPixel(std::uint8_t channel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint64_t top = mask >> shift;
  const auto value = static_cast<std::uint32_t>((channel * top + 127) / 255);
  return (value << shift) & mask;
}

}  // namespace

ChannelMasks ChannelMasks::Default(std::uint16_t bitCount) {
  if (bitCount == 16) return {0x7C00, 0x03E0, 0x001F, 0};
  return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

Rgb ChannelMasks::ColourOf(std::uint32_t pixel) const {
  return MakeRgb(ChannelOf(pixel, Red), ChannelOf(pixel, Green), ChannelOf(pixel, Blue));
}

std::uint8_t ChannelMasks::AlphaOf(std::uint32_t pixel) const {
  return Alpha == 0 ? 255 : ChannelOf(pixel, Alpha);
}

std::uint32_t ChannelMasks::PixelOf(Rgb colour) const {
  return ChannelPixel(static_cast<std::uint8_t>(colour >> 16), Red) |
         ChannelPixel(static_cast<std::uint8_t>(colour >> 8), Green) |
         ChannelPixel(static_cast<std::uint8_t>(colour), Blue) | Alpha;
}

}  // namespace kavrel::bmp
