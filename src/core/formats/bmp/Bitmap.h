// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/bmp/BmpLayout.h"
#include "formats/bmp/ChannelMasks.h"
#include "formats/bmp/Rgb32Image.h"

namespace kavrel::bmp {

// One colour-table entry as a file holds it.
struct PaletteEntry {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
  std::uint8_t Reserved = 0;

  Rgb Colour() const { return MakeRgb(Red, Green, Blue); }
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// How the file laid the bitmap out, kept so that it is written back in its own form.
struct HeaderForm {
  // 12 for the core header, 40 or more for an information header.
  std::uint32_t InfoSize = kInfoHeaderSize;
  bool TopDown = false;
  // The pixels carry channel masks (16 and 32 bits); otherwise they are uncompressed when
  // written back, run-length encoded ones included.
  bool BitFields = false;
  std::int32_t XPelsPerMeter = 0;
  std::int32_t YPelsPerMeter = 0;
  std::uint32_t ColoursImportant = 0;
  // The header's bytes beyond its first 40, as received (masks, colour space, gamma...),
  // except a V5 header's place and size of its profile, 0 here and set where it is written.
  std::vector<std::uint8_t> Extension;
  // The colour profile of a V5 header, when the file held it.
  std::vector<std::uint8_t> Profile;

  friend bool operator==(const HeaderForm&, const HeaderForm&) = default;
};

// A decoded BMP at its own bit depth: 1, 4 or 8 bits index the palette, 16, 24 and 32 bits are
// pixels whose channels the masks give. Rows are stored top first, each padded to 4 bytes as
// in the file. Every bitmap that exists is small enough that its 32-bit RGB copy takes at most
// 16 MiB: the 2048 x 2048 screen of the largest instrument at 32 bits.
class Bitmap {
 public:
  static constexpr std::uint64_t kMaxRgbBytes = std::uint64_t{16} << 20;

  // Throws KavrelError "Bitmap image is not valid" for a size or depth no bitmap can have.
  // The pixels start at 0.
  Bitmap(std::int64_t width, std::int64_t height, std::uint16_t bitCount,
         std::vector<PaletteEntry> palette, ChannelMasks masks, HeaderForm form = {});

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::uint16_t BitCount() const { return bitCount_; }
  bool IsIndexed() const { return bitCount_ <= 8; }
  const std::vector<PaletteEntry>& Palette() const { return palette_; }
  const ChannelMasks& Masks() const { return masks_; }
  const HeaderForm& Form() const { return form_; }

  std::size_t RowBytes() const { return rowBytes_; }
  std::span<const std::uint8_t> Row(std::int32_t y) const;
  std::span<std::uint8_t> Row(std::int32_t y);

  // A palette index, or the 16-, 24- or 32-bit pixel as it is stored.
  std::uint32_t PixelValue(std::int32_t x, std::int32_t y) const;
  void SetPixelValue(std::int32_t x, std::int32_t y, std::uint32_t value);
  // An index beyond the palette shows black.
  Rgb ColourAt(std::int32_t x, std::int32_t y) const;
  // The palette's first entry of that colour, else its nearest; for masked pixels the
  // nearest pixel.
  std::uint32_t NearestValue(Rgb colour) const;

  Rgb32Image ToRgb32() const;
  // Takes every pixel whose colour the image changed, nearest to its new colour; a pixel
  // whose colour stayed keeps its value, also where the palette repeats a colour.
  void TakeChangedColours(const Rgb32Image& image);

 private:
  std::size_t ByteIndex(std::int32_t x, std::int32_t y) const;

  std::int32_t width_;
  std::int32_t height_;
  std::uint16_t bitCount_;
  std::vector<PaletteEntry> palette_;
  ChannelMasks masks_;
  HeaderForm form_;
  std::size_t rowBytes_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace kavrel::bmp
