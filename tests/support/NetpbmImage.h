// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "formats/bmp/Rgb32Image.h"

namespace kavrel::testing {

// A reference picture as the fixture scripts write it: a PBM (P4) or a PPM (P6) of 8-bit
// samples. Empty when the file is neither.
inline bmp::Rgb32Image ReadNetpbm(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  // Reading starts just past the two-byte magic number.
  std::size_t at = 2;
  // Skips whitespace and '#' comments to the end of their line, then reads decimal digits; no
  // digit gives 0. For "P6\n# x\n3 2\n255\n" successive calls give 3, 2 and 255.
  const auto number = [&bytes, &at]() {
    while (at < bytes.size() && (std::isspace(bytes[at]) != 0 || bytes[at] == '#')) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else {
        ++at;
      }
    }
    std::int32_t value = 0;
    while (at < bytes.size() && std::isdigit(bytes[at]) != 0)
      value = value * 10 + (bytes[at++] - '0');
    return value;
  };
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '4' && bytes[1] != '6')) return {};
  const bool bitmap = bytes[1] == '4';
  // Braced initialisers are evaluated in order, so the width is read before the height.
  bmp::Rgb32Image image{number(), number(), {}};
  // Only P6 has a maximum sample value; P4 goes straight to the pixels.
  if (!bitmap && number() != 255) return {};
  // Steps over the single whitespace byte that ends the header.
  ++at;
  const auto width = static_cast<std::size_t>(image.Width);
  // P4 rows are padded to whole bytes: width 10 takes 2 bytes per row, while P6 at width 10 takes
  // 30.
  const std::size_t rowBytes = bitmap ? (width + 7) / 8 : width * 3;
  if (bytes.size() - at < rowBytes * static_cast<std::size_t>(image.Height)) return {};
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.Height); ++y) {
    const std::uint8_t* row = &bytes[at + y * rowBytes];
    for (std::size_t x = 0; x < width; ++x) {
      if (bitmap) {
        // The most significant bit is the leftmost pixel and a set bit is black; x 9 reads bit 6
        // of the row's second byte.
        const bool black = ((row[x / 8] >> (7 - x % 8)) & 1) != 0;
        image.Pixels.push_back(black ? bmp::MakeRgb(0, 0, 0) : bmp::MakeRgb(255, 255, 255));
      } else {
        image.Pixels.push_back(bmp::MakeRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
      }
    }
  }
  return image;
}

}  // namespace kavrel::testing
