// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kavrel::testing {

inline void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

// A small, valid bottom-up BMP with a grey palette and a pixel pattern.
inline std::vector<std::uint8_t> MakeBmp(std::uint32_t width, std::uint32_t height,
                                         std::uint16_t bitCount) {
  const std::uint32_t rowBytes = (width * bitCount + 31) / 32 * 4;
  const std::uint32_t colours = bitCount <= 8 ? 1u << bitCount : 0;
  const std::uint32_t pixelOffset = 14 + 40 + colours * 4;
  const std::uint32_t imageSize = rowBytes * height;
  std::vector<std::uint8_t> bmp(pixelOffset + imageSize);
  bmp[0] = 'B';
  bmp[1] = 'M';
  Put32(bmp, 2, pixelOffset + imageSize);
  Put32(bmp, 10, pixelOffset);
  Put32(bmp, 14, 40);
  Put32(bmp, 18, width);
  Put32(bmp, 22, height);
  bmp[26] = 1;
  bmp[28] = static_cast<std::uint8_t>(bitCount);
  Put32(bmp, 34, imageSize);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const auto grey = static_cast<std::uint8_t>(i * 255 / (colours - 1));
    for (std::uint32_t c = 0; c < 3; ++c) bmp[54 + i * 4 + c] = grey;
  }
  for (std::uint32_t i = 0; i < imageSize; ++i)
    bmp[pixelOffset + i] = static_cast<std::uint8_t>(i * 37);
  return bmp;
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace kavrel::testing
