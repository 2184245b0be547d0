// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/PngHardcopy.h"

#include <algorithm>
#include <utility>

#include "ports/ImageEncoder.h"
#include "stamp/DateTimeTexts.h"

namespace kavrel {
namespace {

// Visits every pixel to find the largest index in use. An empty bitmap gives 0.
std::uint32_t HighestIndex(const bmp::Bitmap& bitmap) {
  std::uint32_t highest = 0;
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      highest = std::max(highest, bitmap.PixelValue(x, y));
    }
  }
  return highest;
}

// Doubles the depth until 2^depth covers the entries. Example: 2 entries give 1, 3 give 2, and 17
// give 8 (1, 2, 4, 8).
int DepthHolding(std::size_t entries) {
  int depth = 1;
  while (entries > (std::size_t{1} << depth)) depth *= 2;
  return depth;
}

// Fills only the fields that indexed and colour images share. Layout-specific depth, rows and
// pixels are left to the caller. The resolution comes from the bitmap's header.
PackedImage EmptyImage(const bmp::Bitmap& bitmap, PixelLayout layout) {
  PackedImage image;
  image.Width = bitmap.Width();
  image.Height = bitmap.Height();
  image.Layout = layout;
  image.XPixelsPerMetre = bitmap.Form().XPelsPerMeter;
  image.YPixelsPerMetre = bitmap.Form().YPelsPerMeter;
  return image;
}

PackedImage IndexedImage(const bmp::Bitmap& bitmap) {
  PackedImage image = EmptyImage(bitmap, PixelLayout::Indexed);
  for (const bmp::PaletteEntry& entry : bitmap.Palette()) image.Palette.push_back(entry.Colour());
  // An index beyond a short palette shows black, in the bitmap and so in the file.
  const std::size_t entries = std::max<std::size_t>(image.Palette.size(), HighestIndex(bitmap) + 1);
  image.Palette.resize(entries, bmp::MakeRgb(0, 0, 0));
  image.BitDepth = DepthHolding(entries);
  const auto depth = static_cast<unsigned>(image.BitDepth);
  // Rows round up to whole bytes: width 10 at depth 2 is 20 bits, so 3 bytes.
  image.RowBytes = (static_cast<std::size_t>(image.Width) * depth + 7) / 8;
  // resize zero-fills the buffer, which the OR-ing below relies on.
  image.Pixels.resize(image.RowBytes * static_cast<std::size_t>(image.Height));
  for (std::int32_t y = 0; y < image.Height; ++y) {
    std::uint8_t* row = image.Pixels.data() + static_cast<std::size_t>(y) * image.RowBytes;
    for (std::int32_t x = 0; x < image.Width; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * depth;
      // Pixels are packed from the high bit down. At depth 2, x = 1 starts at bit 2 and is shifted
      // by 8 - 2 - 2 = 4. At depth 8 every shift is 0.
      row[bit / 8] |= static_cast<std::uint8_t>(bitmap.PixelValue(x, y) << (8 - depth - bit % 8));
    }
  }
  return image;
}

PackedImage ColourImage(const bmp::Bitmap& bitmap) {
  const bmp::ChannelMasks& masks = bitmap.Masks();
  const bool alpha = masks.Alpha != 0;
  PackedImage image = EmptyImage(bitmap, alpha ? PixelLayout::RgbAlpha : PixelLayout::Rgb);
  // Three or four bytes per pixel, with no row padding.
  image.RowBytes = static_cast<std::size_t>(image.Width) * (alpha ? 4 : 3);
  // Reserving once lets the appends below fill rows in order without regrowing.
  image.Pixels.reserve(image.RowBytes * static_cast<std::size_t>(image.Height));
  for (std::int32_t y = 0; y < image.Height; ++y) {
    for (std::int32_t x = 0; x < image.Width; ++x) {
      const std::uint32_t pixel = bitmap.PixelValue(x, y);
      const bmp::Rgb colour = masks.ColourOf(pixel);
      // The bytes are taken in the order bits 16-23, 8-15 and 0-7 of the packed colour.
      image.Pixels.insert(image.Pixels.end(), {static_cast<std::uint8_t>(colour >> 16),
                                               static_cast<std::uint8_t>(colour >> 8),
                                               static_cast<std::uint8_t>(colour)});
      // Alpha, when present, follows the three colour bytes of each pixel.
      if (alpha) image.Pixels.push_back(masks.AlphaOf(pixel));
    }
  }
  return image;
}

}  // namespace

bool IsPngFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".png";
  // A name shorter than the extension cannot match. ".png" on its own does match.
  if (name.size() < kExtension.size()) return false;
  const auto lower = [](char c) {
    // Only ASCII capitals are lowered, and only in the name, since the extension is already lower
    // case. "A.PNG" and "a.Png" match.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::ranges::equal(name.substr(name.size() - kExtension.size()), kExtension,
                            [&](char a, char b) { return lower(a) == b; });
}

// The encoder is held by reference and must outlive this object.
PngHardcopy::PngHardcopy(ImageEncoder& encoder, std::string software)
    : encoder_(encoder), software_(std::move(software)) {}

std::vector<std::uint8_t> PngHardcopy::Encode(const bmp::Bitmap& bitmap,
                                              const LocalDateTime& captured,
                                              std::string_view stampText) const {
  const PackedImage image = bitmap.IsIndexed() ? IndexedImage(bitmap) : ColourImage(bitmap);
  // Software and Creation Time always go in. Comment is added only when a stamp text was given.
  std::vector<ImageText> texts{{"Software", software_},
                               {"Creation Time", IsoDateTimeText(captured)}};
  if (!stampText.empty()) texts.push_back({"Comment", std::string(stampText)});
  return encoder_.EncodePng(image, texts);
}

}  // namespace kavrel
