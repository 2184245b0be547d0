// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

#include "BmpFixture.h"

namespace kavrel::testing {

// One small bitmap of each form a BMP file takes, with what it holds.
using Grid = std::vector<std::vector<std::uint32_t>>;  // top row first

// One named test case: the spec to build, with the stored values and the colours a reader should
// get from them.
struct Form {
  const char* name;
  BmpSpec spec;
  Grid values;   // as the file stores them: palette indices or whole pixels
  Grid colours;  // 0xRRGGBB
};

inline std::vector<std::uint32_t> GreyPalette(std::uint32_t entries) {
  std::vector<std::uint32_t> palette;
  palette.reserve(entries);
  for (std::uint32_t i = 0; i < entries; ++i)
    palette.push_back(i * 255 / (entries - 1) * 0x010101u);
  return palette;
}

inline Form WithPixels(Form form) {
  // Replaces any pixels in the spec with the packed values; a negative height means the rows are
  // packed top row first.
  form.spec.pixels = PackRows(form.values, form.spec.bitCount, form.spec.height < 0);
  return form;
}

inline std::vector<Form> EveryForm() {
  // Index 5 in this palette is 0x555555 and index 9 is 0x999999, as the 4-bit core-header form
  // expects.
  const auto grey16 = GreyPalette(16);
  const auto grey256 = GreyPalette(256);
  // In the 5-6-5 form, 0x8410 holds red 16 of 31, green 32 of 63 and blue 16 of 31, expected as
  // 0x84, 0x82 and 0x84; in the alpha form the low byte is alpha and is not part of the expected
  // colours.
  return {
      WithPixels({"1-bit",
                  Spec(40, 3, 2, 1, 0, {0x000000, 0xFFFFFF}),
                  {{0, 1, 1}, {1, 0, 1}},
                  {{0x000000, 0xFFFFFF, 0xFFFFFF}, {0xFFFFFF, 0x000000, 0xFFFFFF}}}),
      WithPixels({"4-bit core header",
                  Spec(12, 3, 2, 4, 0, grey16),
                  {{0, 5, 15}, {9, 1, 2}},
                  {{0x000000, 0x555555, 0xFFFFFF}, {0x999999, 0x111111, 0x222222}}}),
      WithPixels({"8-bit top-down",
                  Spec(40, 3, -2, 8, 0, grey256),
                  {{0, 128, 255}, {7, 8, 9}},
                  {{0x000000, 0x808080, 0xFFFFFF}, {0x070707, 0x080808, 0x090909}}}),
      WithPixels({"16-bit 5-5-5",
                  Spec(40, 2, 2, 16),
                  {{0x7C00, 0x03E0}, {0x001F, 0x7FFF}},
                  {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}}}),
      WithPixels({"16-bit 5-6-5 bit fields",
                  Spec(40, 2, 2, 16, bmp::kBitFields, {}, {0xF800, 0x07E0, 0x001F}),
                  {{0xF800, 0x07E0}, {0x001F, 0x8410}},
                  {{0xFF0000, 0x00FF00}, {0x0000FF, 0x848284}}}),
      WithPixels({"24-bit core header",
                  Spec(12, 2, 1, 24),
                  {{0x112233, 0xFFFFFF}},
                  {{0x112233, 0xFFFFFF}}}),
      WithPixels({"24-bit",
                  Spec(40, 3, 1, 24),
                  {{0x112233, 0xFFFFFF, 0}},
                  {{0x112233, 0xFFFFFF, 0x000000}}}),
      WithPixels({"32-bit V4 top-down",
                  Spec(108, 1, -2, 32),
                  {{0x00ABCDEF}, {0x00010203}},
                  {{0xABCDEF}, {0x010203}}}),
      WithPixels(
          {"32-bit V5 bit fields with alpha",
           Spec(124, 2, 1, 32, bmp::kBitFields, {}, {0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF}),
           {{0x11223380, 0x445566FF}},
           {{0x112233, 0x445566}}}),
  };
}

// Run-length encoded bitmaps that set every pixel: encoded runs, absolute runs (one padded),
// ends of line and of bitmap.
inline std::vector<Form> RunLengthForms() {
  // In RLE8 the bottom row comes first: 0,3 copies 1,2,3 plus one pad byte, 1,4 adds one 4, 0,0
  // ends the line, 4,9 gives four 9s and 0,1 ends the bitmap; in RLE4, 4,0x12 alternates 1,2 and
  // 0,4 copies the nibbles 3,4,5,6.
  return {
      {"RLE8",
       Spec(40, 4, 2, 8, bmp::kRunLength8, GreyPalette(256), {},
            {0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 4, 9, 0, 1}),
       {{9, 9, 9, 9}, {1, 2, 3, 4}},
       {{0x090909, 0x090909, 0x090909, 0x090909}, {0x010101, 0x020202, 0x030303, 0x040404}}},
      {"RLE4",
       Spec(40, 4, 2, 4, bmp::kRunLength4, GreyPalette(16), {},
            {4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 1}),
       {{3, 4, 5, 6}, {1, 2, 1, 2}},
       {{0x333333, 0x444444, 0x555555, 0x666666}, {0x111111, 0x222222, 0x111111, 0x222222}}},
  };
}

}  // namespace kavrel::testing
