// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

#include "FileBytes.h"
#include "base/LittleEndian.h"
#include "formats/bmp/BmpLayout.h"

namespace kavrel::testing {

// A small, valid bottom-up BMP with a grey palette and a pixel pattern.
inline std::vector<std::uint8_t> MakeBmp(std::uint32_t width, std::uint32_t height,
                                         std::uint16_t bitCount) {
  const std::uint32_t rowBytes = (width * bitCount + 31) / 32 * 4;
  const std::uint32_t colours = bitCount <= 8 ? 1u << bitCount : 0;
  constexpr std::uint32_t kPaletteAt = bmp::kFileHeaderSize + bmp::kInfoHeaderSize;
  const std::uint32_t pixelOffset = kPaletteAt + colours * 4;
  const std::uint32_t imageSize = rowBytes * height;
  std::vector<std::uint8_t> bmp(pixelOffset + imageSize);
  bmp[0] = 'B';
  bmp[1] = 'M';
  WriteLittleEndian32(bmp, bmp::kFileSizeField, pixelOffset + imageSize);
  WriteLittleEndian32(bmp, bmp::kPixelOffsetField, pixelOffset);
  WriteLittleEndian32(bmp, bmp::kInfoSizeField, bmp::kInfoHeaderSize);
  WriteLittleEndian32(bmp, bmp::kWidthField, width);
  WriteLittleEndian32(bmp, bmp::kHeightField, height);
  bmp[bmp::kPlanesField] = 1;
  bmp[bmp::kBitCountField] = static_cast<std::uint8_t>(bitCount);
  WriteLittleEndian32(bmp, bmp::kImageSizeField, imageSize);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const auto grey = static_cast<std::uint8_t>(i * 255 / (colours - 1));
    for (std::uint32_t c = 0; c < 3; ++c) bmp[kPaletteAt + i * 4 + c] = grey;
  }
  for (std::uint32_t i = 0; i < imageSize; ++i)
    bmp[pixelOffset + i] = static_cast<std::uint8_t>(i * 37);
  return bmp;
}

}  // namespace kavrel::testing
