// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "recognition/ColourPicture.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace kavrel {
namespace {

constexpr std::size_t kMostIndexed = 256;

// Splits a colour into a palette entry, its lowest byte first and the fourth byte zero: 0x123456
// gives 0x56, 0x34, 0x12, 0.
bmp::PaletteEntry EntryOf(bmp::Rgb colour) {
  return {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour >> 16), 0};
}

}  // namespace

bmp::Bitmap TrueColourPicture(const bmp::Rgb32Image& image, bmp::HeaderForm form) {
  bmp::Bitmap bitmap(image.Width, image.Height, 24, {}, bmp::ChannelMasks::Default(24),
                     std::move(form));
  for (std::int32_t y = 0; y < image.Height; ++y) {
    for (std::int32_t x = 0; x < image.Width; ++x) {
      // The mask drops the top byte, so only the low 24 colour bits reach the pixel.
      bitmap.SetPixelValue(x, y, image.At(x, y) & 0xFFFFFFu);
    }
  }
  return bitmap;
}

std::optional<bmp::Bitmap> IndexedPicture(const bmp::Rgb32Image& image,
                                          const bmp::HeaderForm& form) {
  std::vector<bmp::PaletteEntry> palette;
  std::unordered_map<bmp::Rgb, std::uint8_t> seen;
  std::vector<std::uint8_t> indices;
  indices.reserve(image.Pixels.size());
  bool started = false;
  bmp::Rgb last = 0;
  std::uint8_t lastIndex = 0;
  for (const bmp::Rgb pixel : image.Pixels) {
    // Runs of one colour, the paper's most of all, are the rule.
    if (!started || pixel != last) {
      // emplace offers the next free index, and for a colour already seen leaves the map as it was
      // and returns the existing entry. With 256 colours already entered, the 257th returns
      // nothing before its index is used.
      const auto [entry, added] = seen.emplace(pixel, static_cast<std::uint8_t>(palette.size()));
      if (added) {
        if (palette.size() == kMostIndexed) return std::nullopt;
        palette.push_back(EntryOf(pixel));
      }
      started = true;
      last = pixel;
      lastIndex = entry->second;
    }
    indices.push_back(lastIndex);
  }
  // The palette keeps its first-seen order, so index 0 is the first pixel's colour.
  bmp::Bitmap bitmap(image.Width, image.Height, 8, std::move(palette),
                     bmp::ChannelMasks::Default(8), form);
  const auto width = static_cast<std::size_t>(image.Width);
  for (std::int32_t y = 0; y < image.Height; ++y) {
    // The indices are cut into rows of Width entries, row y starting at y × Width, and each row is
    // copied into the bitmap's row y.
    const auto from =
        indices.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width);
    std::copy(from, from + static_cast<std::ptrdiff_t>(width), bitmap.Row(y).begin());
  }
  return bitmap;
}

}  // namespace kavrel
