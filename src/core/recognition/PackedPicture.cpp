// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "recognition/PackedPicture.h"

#include <vector>

#include "base/KavrelError.h"

namespace kavrel {
namespace {

// The bitmap's bits per pixel: index depths 1, 4 and 8 carry over, 2 is stored as 4, and both
// colour layouts become 24, since alpha is blended away.
std::uint16_t BitCountOf(const PackedImage& image) {
  switch (image.Layout) {
    case PixelLayout::Indexed:
      return image.BitDepth == 2 ? 4 : static_cast<std::uint16_t>(image.BitDepth);
    case PixelLayout::Rgb:
    case PixelLayout::RgbAlpha:
      break;
  }
  return 24;
}

// Bits per pixel in the source rows, unlike BitCountOf: Indexed uses its depth, Rgb 24, RgbAlpha
// 32.
std::size_t PackedBits(const PackedImage& image) {
  switch (image.Layout) {
    case PixelLayout::Indexed:
      return static_cast<std::size_t>(image.BitDepth);
    case PixelLayout::Rgb:
      return 24;
    case PixelLayout::RgbAlpha:
      break;
  }
  return 32;
}

// Checks that the fields describe the bytes before any is read. It needs a positive size, a depth
// of 1, 2, 4 or 8 with a palette of 1 to 2^depth entries, and rows long enough for Width pixels.
// Width 10 needs 5 bytes per row at depth 4, or 30 bytes as Rgb.
bool Agrees(const PackedImage& image) {
  if (image.Width <= 0 || image.Height <= 0) return false;
  if (image.Layout == PixelLayout::Indexed) {
    const int depth = image.BitDepth;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return false;
    if (image.Palette.empty() || image.Palette.size() > (std::size_t{1} << depth)) return false;
  }
  const std::size_t rowBits = static_cast<std::size_t>(image.Width) * PackedBits(image);
  // A positive width makes the needed row bytes at least 1, so the first test passing keeps the
  // division from dividing by zero. The quotient counts whole rows, and a trailing partial row is
  // not counted.
  return image.RowBytes >= (rowBits + 7) / 8 &&
         image.Pixels.size() / image.RowBytes >= static_cast<std::size_t>(image.Height);
}

// Blends a channel over white with rounding. Alpha 255 keeps the channel and 0 gives 255; channel
// 0 at alpha 128 gives (0 + 255 × 127 + 127) / 255 = 127.
std::uint8_t OverWhite(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

bmp::Bitmap BitmapOfPacked(const PackedImage& image) {
  if (!Agrees(image)) throw KavrelError("Bitmap image is not valid");
  const std::uint16_t bitCount = BitCountOf(image);
  std::vector<bmp::PaletteEntry> palette;
  palette.reserve(image.Palette.size());
  for (const bmp::Rgb colour : image.Palette) {
    // Same byte order as the indexed pictures' palettes: the colour's lowest byte first, the
    // fourth byte zero.
    palette.push_back({static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                       static_cast<std::uint8_t>(colour >> 16), 0});
  }
  bmp::HeaderForm form;
  form.XPelsPerMeter = image.XPixelsPerMetre;
  form.YPelsPerMeter = image.YPixelsPerMetre;
  bmp::Bitmap bitmap(image.Width, image.Height, bitCount, std::move(palette),
                     bmp::ChannelMasks::Default(bitCount), std::move(form));
  const auto depth = static_cast<unsigned>(image.BitDepth);
  for (std::int32_t y = 0; y < image.Height; ++y) {
    const std::uint8_t* row = image.Pixels.data() + static_cast<std::size_t>(y) * image.RowBytes;
    for (std::int32_t x = 0; x < image.Width; ++x) {
      const auto at = static_cast<std::size_t>(x);
      switch (image.Layout) {
        case PixelLayout::Indexed: {
          const std::size_t bit = at * depth;
          // Pixel x starts x × depth bits into the row, with the leftmost in the highest bits, so
          // the shift is 8 − depth − offset. At depth 2 and x 5: bit 10, byte 1, shift 4, and the
          // mask 3 keeps bits 5 and 4.
          const unsigned value = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
          bitmap.SetPixelValue(x, y, value);
          break;
        }
        case PixelLayout::Rgb:
          // The bytes red, green, blue become 0xRRGGBB, red in the high byte.
          bitmap.SetPixelValue(x, y,
                               (std::uint32_t{row[3 * at]} << 16) |
                                   (std::uint32_t{row[3 * at + 1]} << 8) | row[3 * at + 2]);
          break;
        case PixelLayout::RgbAlpha: {
          // The alpha byte is not stored; each channel is blended over white instead, so fully
          // transparent pixels come out white.
          const std::uint8_t alpha = row[4 * at + 3];
          bitmap.SetPixelValue(x, y,
                               (std::uint32_t{OverWhite(row[4 * at], alpha)} << 16) |
                                   (std::uint32_t{OverWhite(row[4 * at + 1], alpha)} << 8) |
                                   OverWhite(row[4 * at + 2], alpha));
          break;
        }
      }
    }
  }
  return bitmap;
}

}  // namespace kavrel
