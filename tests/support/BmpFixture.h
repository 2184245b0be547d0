// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "FileBytes.h"
#include "base/LittleEndian.h"
#include "formats/bmp/BmpLayout.h"

namespace kavrel::testing {

// A small, valid bottom-up BMP with a grey palette and a pixel pattern.
inline std::vector<std::uint8_t> MakeBmp(std::uint32_t width, std::uint32_t height,
                                         std::uint16_t bitCount) {
  // Each row is padded to a whole number of 4-byte words: width 3 at 24 bits gives (72 + 31) / 32
  // * 4 = 12 bytes for 9 bytes of pixels.
  const std::uint32_t rowBytes = (width * bitCount + 31) / 32 * 4;
  // Only depths up to 8 get a palette (16 entries at 4 bits, 256 at 8); deeper images have none,
  // so pixels follow the headers directly.
  const std::uint32_t colours = bitCount <= 8 ? 1u << bitCount : 0;
  constexpr std::uint32_t kPaletteAt = bmp::kFileHeaderSize + bmp::kInfoHeaderSize;
  const std::uint32_t pixelOffset = kPaletteAt + colours * 4;
  const std::uint32_t imageSize = rowBytes * height;
  // The buffer starts zero-filled, so every header field not written below stays zero.
  std::vector<std::uint8_t> bmp(pixelOffset + imageSize);
  bmp[0] = 'B';
  bmp[1] = 'M';
  WriteLittleEndian32(bmp, bmp::kFileSizeField, pixelOffset + imageSize);
  WriteLittleEndian32(bmp, bmp::kPixelOffsetField, pixelOffset);
  WriteLittleEndian32(bmp, bmp::kInfoSizeField, bmp::kInfoHeaderSize);
  WriteLittleEndian32(bmp, bmp::kWidthField, width);
  WriteLittleEndian32(bmp, bmp::kHeightField, height);
  // Planes and bit count are 16-bit fields written as their low byte; the high byte keeps its
  // zero.
  bmp[bmp::kPlanesField] = 1;
  bmp[bmp::kBitCountField] = static_cast<std::uint8_t>(bitCount);
  WriteLittleEndian32(bmp, bmp::kImageSizeField, imageSize);
  for (std::uint32_t i = 0; i < colours; ++i) {
    // Spreads the entries evenly from 0 to 255: with 16 colours entry i is i * 255 / 15, so 0, 17,
    // 34 up to 255.
    const auto grey = static_cast<std::uint8_t>(i * 255 / (colours - 1));
    // Each entry's fourth, reserved byte stays zero.
    for (std::uint32_t c = 0; c < 3; ++c) bmp[kPaletteAt + i * 4 + c] = grey;
  }
  for (std::uint32_t i = 0; i < imageSize; ++i)
    bmp[pixelOffset + i] = static_cast<std::uint8_t>(i * 37);
  return bmp;
}

// A BMP of any form, laid out as a writer would: the headers, the masks where the form keeps
// them, the colour table, then the pixel bytes as given (file order: bottom row first unless
// the height is negative).
struct BmpSpec {
  std::uint32_t infoSize = bmp::kInfoHeaderSize;  // 12, 40, 52, 56, 108 or 124
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bitCount = 8;
  // Written only in headers other than the core one.
  std::uint32_t compression = bmp::kUncompressed;
  // Stored low byte first (blue, green, red), with three bytes per entry in the core header and
  // four otherwise.
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  // Placed inside the header from kMasksInHeaderFrom up, otherwise directly after it and counted
  // in the pixel offset.
  std::vector<std::uint32_t> masks;    // red, green, blue[, alpha]
  // Copied as given; their count is also written as the image size.
  std::vector<std::uint8_t> pixels;
};

// Builds a BmpSpec from positional arguments; defaults leave palette, masks and pixels empty.
inline BmpSpec Spec(std::uint32_t infoSize, std::int32_t width, std::int32_t height,
                    std::uint16_t bitCount, std::uint32_t compression = bmp::kUncompressed,
                    std::vector<std::uint32_t> palette = {}, std::vector<std::uint32_t> masks = {},
                    std::vector<std::uint8_t> pixels = {}) {
  return {
      infoSize,         width, height, bitCount, compression, std::move(palette), std::move(masks),
      std::move(pixels)};
}

inline std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec) {
  // The core header is recognised only by its exact size and has 16-bit width and height fields.
  const bool core = spec.infoSize == bmp::kCoreHeaderSize;
  const bool masksAfterHeader = !spec.masks.empty() && spec.infoSize < bmp::kMasksInHeaderFrom;
  const std::size_t entrySize = core ? 3 : 4;
  // The pixel offset counts, in order, the file header, the info header, any masks after it and
  // the palette entries.
  const auto offBits = static_cast<std::uint32_t>(bmp::kFileHeaderSize + spec.infoSize +
                                                  (masksAfterHeader ? 4 * spec.masks.size() : 0) +
                                                  entrySize * spec.palette.size());
  std::vector<std::uint8_t> out{'B', 'M'};
  AppendLittleEndian32(out, offBits + static_cast<std::uint32_t>(spec.pixels.size()));
  AppendLittleEndian32(out, 0);
  AppendLittleEndian32(out, offBits);
  AppendLittleEndian32(out, spec.infoSize);
  if (core) {
    // Width and height are cut to 16 bits here; a negative height keeps its two's-complement
    // pattern.
    AppendLittleEndian16(out, static_cast<std::uint16_t>(spec.width));
    AppendLittleEndian16(out, static_cast<std::uint16_t>(spec.height));
    AppendLittleEndian16(out, 1);
    AppendLittleEndian16(out, spec.bitCount);
  } else {
    // Signed values are stored as their bit pattern, so a height of -2 becomes 0xFFFFFFFE.
    for (const std::int32_t field : {spec.width, spec.height}) {
      AppendLittleEndian32(out, static_cast<std::uint32_t>(field));
    }
    AppendLittleEndian16(out, 1);
    AppendLittleEndian16(out, spec.bitCount);
    AppendLittleEndian32(out, spec.compression);
    AppendLittleEndian32(out, static_cast<std::uint32_t>(spec.pixels.size()));
    // Both resolution fields get the same value.
    for (const std::uint32_t field : {2835u, 2835u}) AppendLittleEndian32(out, field);
    // The colours-used field matches the palette given, followed by a zero important-colours
    // count.
    AppendLittleEndian32(out, static_cast<std::uint32_t>(spec.palette.size()));
    AppendLittleEndian32(out, 0);
    const std::size_t headerEnd = bmp::kFileHeaderSize + spec.infoSize;
    if (!masksAfterHeader) {
      // For headers large enough to hold masks, they follow the 40-byte fields.
      for (const std::uint32_t mask : spec.masks) AppendLittleEndian32(out, mask);
    }
    if (spec.infoSize > bmp::kColourSpaceOffset) {
      // Extends or cuts the header so the sRGB tag lands at kColourSpaceOffset, zero-filling any
      // gap after fewer masks than the header holds.
      out.resize(bmp::kFileHeaderSize + bmp::kColourSpaceOffset);
      AppendLittleEndian32(out, bmp::kColourSpaceSrgb);
    }
    // Zero-fills the rest of the header up to infoSize.
    out.resize(headerEnd);
    if (masksAfterHeader) {
      for (const std::uint32_t mask : spec.masks) AppendLittleEndian32(out, mask);
    }
  }
  for (const std::uint32_t colour : spec.palette) {
    out.insert(out.end(),
               {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                static_cast<std::uint8_t>(colour >> 16)});
    // Only non-core entries carry the fourth, reserved zero byte.
    if (!core) out.push_back(0);
  }
  out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
  return out;
}

// Pixel values, top row first, packed into rows in file order, each padded to 4 bytes.
inline std::vector<std::uint8_t> PackRows(const std::vector<std::vector<std::uint32_t>>& rows,
                                          std::uint16_t bitCount, bool topDown = false) {
  std::vector<std::uint8_t> packed;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Without topDown the last grid row is written first, as bottom-up files store it.
    const auto& row = rows[topDown ? r : rows.size() - 1 - r];
    // Padding is computed per row from that row's own length.
    std::vector<std::uint8_t> bytes((row.size() * bitCount + 31) / 32 * 4);
    for (std::size_t x = 0; x < row.size(); ++x) {
      if (bitCount >= 8) {
        // Deeper values go low byte first: 24-bit 0x112233 becomes 33 22 11.
        for (std::size_t b = 0; b < bitCount / 8u; ++b) {
          bytes[x * bitCount / 8 + b] = static_cast<std::uint8_t>(row[x] >> (8 * b));
        }
      } else {
        const std::size_t bit = x * bitCount;
        // Packs from the most significant bits: at 4 bits pixel 0 is shifted by 4 into the high
        // nibble and pixel 1 by 0 into the low one; at 1 bit pixel 0 takes bit 7.
        bytes[bit / 8] |= static_cast<std::uint8_t>(row[x] << (8 - bitCount - bit % 8));
      }
    }
    packed.insert(packed.end(), bytes.begin(), bytes.end());
  }
  return packed;
}

}  // namespace kavrel::testing
