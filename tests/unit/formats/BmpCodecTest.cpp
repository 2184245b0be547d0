// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BmpFixture.h"
#include "FileBytes.h"
#include "base/EKavrel.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpEncoder.h"

namespace kavrel::testing {
namespace {

using Grid = std::vector<std::vector<std::uint32_t>>;  // top row first

struct Form {
  const char* name;
  BmpSpec spec;
  Grid values;   // as the file stores them: palette indices or whole pixels
  Grid colours;  // 0xRRGGBB
};

std::vector<std::uint32_t> GreyPalette(std::uint32_t entries) {
  std::vector<std::uint32_t> palette;
  for (std::uint32_t i = 0; i < entries; ++i)
    palette.push_back(i * 255 / (entries - 1) * 0x010101u);
  return palette;
}

Form WithPixels(Form form) {
  form.spec.pixels = PackRows(form.values, form.spec.bitCount, form.spec.height < 0);
  return form;
}

std::vector<Form> EveryForm() {
  const auto grey16 = GreyPalette(16);
  const auto grey256 = GreyPalette(256);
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
      WithPixels({"8-bit, 3 of 256 colours",
                  Spec(40, 2, 1, 8, 0, {0xFF0000, 0x00FF00, 0x0000FF}),
                  {{2, 7}},
                  {{0x0000FF, 0x000000}}}),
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

void ExpectPixels(const bmp::Bitmap& bitmap, const Grid& values, const Grid& colours) {
  ASSERT_EQ(bitmap.Height(), static_cast<std::int32_t>(colours.size()));
  ASSERT_EQ(bitmap.Width(), static_cast<std::int32_t>(colours[0].size()));
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      const auto row = static_cast<std::size_t>(y);
      const auto column = static_cast<std::size_t>(x);
      EXPECT_EQ(bitmap.PixelValue(x, y), values[row][column]) << x << "," << y;
      EXPECT_EQ(bitmap.ColourAt(x, y) & 0xFFFFFF, colours[row][column]) << x << "," << y;
    }
  }
}

std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
    return "";
  } catch (const EKavrel& failure) {
    return failure.what();
  }
}

std::vector<std::uint8_t> Sample(const char* name) {
  return ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" + name);
}

TEST(BmpCodecTest, DecodesEveryFormKeepingDepthAndPalette) {
  for (const Form& form : EveryForm()) {
    SCOPED_TRACE(form.name);
    const bmp::Bitmap bitmap = bmp::DecodeBmp(BuildBmp(form.spec));
    EXPECT_EQ(bitmap.BitCount(), form.spec.bitCount);
    ASSERT_EQ(bitmap.Palette().size(), form.spec.palette.size());
    for (std::size_t i = 0; i < form.spec.palette.size(); ++i) {
      EXPECT_EQ(bitmap.Palette()[i].Colour() & 0xFFFFFF, form.spec.palette[i]);
    }
    ExpectPixels(bitmap, form.values, form.colours);
  }
}

TEST(BmpCodecTest, ExpandsRunLengthPixels) {
  const auto grey = GreyPalette(256);
  struct Case {
    const char* name;
    BmpSpec spec;
    Grid values;
  };
  const Case cases[] = {
      {"RLE8: absolute run, delta, end of line, a run cut at the edge, end of bitmap",
       Spec(40, 4, 3, 8, bmp::kRunLength8, grey, {},
            {0, 3, 1, 2, 3, 0, 0, 2, 0, 1, 1, 6, 0, 0, 6, 9, 0, 1, 9, 9}),
       {{9, 9, 9, 9}, {0, 0, 0, 6}, {1, 2, 3, 0}}},
      {"RLE4: alternating run, then an absolute run where the data ends",
       Spec(40, 4, 2, 4, bmp::kRunLength4, GreyPalette(16), {}, {3, 0x12, 0, 0, 0, 3, 0x34, 0x50}),
       {{3, 4, 5, 0}, {1, 2, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bmp::Bitmap bitmap = bmp::DecodeBmp(BuildBmp(c.spec));
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
      for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
        EXPECT_EQ(bitmap.PixelValue(x, y),
                  c.values[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
            << x << "," << y;
      }
    }
  }
}

TEST(BmpCodecTest, PixelDataEndingEarlyLeavesTheRestZero) {
  BmpSpec spec = Spec(40, 2, 3, 8, 0, GreyPalette(256));
  spec.pixels = PackRows({{1, 2}, {7, 8}, {5, 6}}, 8);
  spec.pixels.resize(5);  // the bottom row and one pixel of the next
  const bmp::Bitmap bitmap = bmp::DecodeBmp(BuildBmp(spec));
  ExpectPixels(bitmap, {{0, 0}, {7, 0}, {5, 6}}, {{0, 0}, {0x070707, 0}, {0x050505, 0x060606}});
}

TEST(BmpCodecTest, WritesBackInTheFormItCameIn) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  for (const Form& form : EveryForm()) files.emplace_back(form.name, BuildBmp(form.spec));
  files.emplace_back("RLE8",
                     BuildBmp(Spec(40, 2, 1, 8, bmp::kRunLength8, GreyPalette(256), {}, {2, 7})));
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    const bmp::Bitmap bitmap = bmp::DecodeBmp(file);
    const std::vector<std::uint8_t> written = bmp::EncodeBmp(bitmap);
    EXPECT_EQ(written.size(), *ReadLittleEndian32(written, bmp::kFileSizeField));
    EXPECT_EQ(ReadLittleEndian32(written, bmp::kInfoSizeField),
              ReadLittleEndian32(file, bmp::kInfoSizeField));
    const bmp::Bitmap again = bmp::DecodeBmp(written);
    EXPECT_EQ(again.BitCount(), bitmap.BitCount());
    EXPECT_EQ(again.Palette(), bitmap.Palette());
    EXPECT_EQ(again.Masks(), bitmap.Masks());
    EXPECT_EQ(again.Form(), bitmap.Form());
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
      EXPECT_TRUE(std::ranges::equal(again.Row(y), bitmap.Row(y))) << "row " << y;
    }
  }
  for (const char* sample : {"tds-mono-640x480.bmp", "tds-colour-640x480.bmp"}) {
    EXPECT_EQ(bmp::EncodeBmp(bmp::DecodeBmp(Sample(sample))), Sample(sample)) << sample;
  }
}

TEST(BmpCodecTest, RefusesHostileHeaders) {
  const auto valid =
      BuildBmp(Spec(40, 2, 2, 8, 0, GreyPalette(256), {}, std::vector<std::uint8_t>(8)));
  const auto edited = [&valid](std::size_t offset, std::uint32_t value, std::size_t width = 4) {
    auto file = valid;
    for (std::size_t i = 0; i < width; ++i)
      file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return file;
  };
  const auto cut = [&valid](std::size_t size) {
    return std::vector<std::uint8_t>(valid.begin(),
                                     valid.begin() + static_cast<std::ptrdiff_t>(size));
  };
  const auto truecolour = [](std::int32_t width, std::int32_t height, std::uint16_t bitCount) {
    return BuildBmp(Spec(40, width, height, bitCount));
  };
  constexpr const char* kNotValid = "Bitmap image is not valid";
  constexpr const char* kReadError = "Stream read error";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* message;
  };
  const Case cases[] = {
      {"nothing", {}, kReadError},
      {"the signature alone", {'B', 'M'}, kReadError},
      {"no BM", edited(0, 'M' | 'B' << 8, 2), kNotValid},
      {"file header alone", cut(14), kReadError},
      {"cut inside the information header", cut(40), kReadError},
      {"cut inside the colour table", cut(54 + 4 * 255), kReadError},
      {"header size 20", edited(bmp::kInfoSizeField, 20), kNotValid},
      {"header size 4 GB", edited(bmp::kInfoSizeField, 0xFFFFFFFF), kReadError},
      {"2 planes", edited(bmp::kPlanesField, 2, 2), kNotValid},
      {"0 bits", edited(bmp::kBitCountField, 0, 2), kNotValid},
      {"2 bits", edited(bmp::kBitCountField, 2, 2), kNotValid},
      {"64 bits", edited(bmp::kBitCountField, 64, 2), kNotValid},
      {"RLE4 on 8 bits", edited(bmp::kCompressionField, bmp::kRunLength4), kNotValid},
      {"bit fields on 8 bits", edited(bmp::kCompressionField, bmp::kBitFields), kNotValid},
      {"JPEG", edited(bmp::kCompressionField, 4), kNotValid},
      {"top-down RLE8",
       BuildBmp(Spec(40, 2, -2, 8, bmp::kRunLength8, GreyPalette(256), {}, {0, 1})), kNotValid},
      {"bit-field masks cut", BuildBmp(Spec(40, 1, 1, 16, bmp::kBitFields, {}, {0xF800})),
       kReadError},
      {"core header with 16 bits", BuildBmp(Spec(12, 1, 1, 16, 0, {}, {}, {0, 0, 0, 0})),
       kNotValid},
      {"width 0", edited(bmp::kWidthField, 0), kNotValid},
      {"negative width", edited(bmp::kWidthField, 0xFFFFFFFE), kNotValid},
      {"height 0", edited(bmp::kHeightField, 0), kNotValid},
      {"height -2^31", edited(bmp::kHeightField, 0x80000000), kNotValid},
      {"100000 x 100000", truecolour(100000, 100000, 24), kNotValid},
      {"8192 x 8192 at 1 bit: 256 MB as 32-bit RGB",
       BuildBmp(Spec(40, 8192, 8192, 1, 0, {0, 0xFFFFFF})), kNotValid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { bmp::DecodeBmp(c.file); }), c.message) << c.name;
  }
}

TEST(BmpCodecTest, TakesBackOnlyTheColoursThatChanged) {
  // White twice in the palette: a white pixel keeps its own index.
  BmpSpec spec = Spec(40, 4, 1, 4, 0, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x808080});
  spec.pixels = PackRows({{2, 1, 3, 0}}, 4);
  bmp::Bitmap bitmap = bmp::DecodeBmp(BuildBmp(spec));
  bmp::Rgb32Image image = bitmap.ToRgb32();
  image.At(2, 0) = bmp::MakeRgb(0x70, 0x70, 0x70);
  image.At(3, 0) = bmp::MakeRgb(0xFF, 0xFF, 0xFF);
  bitmap.TakeChangedColours(image);
  EXPECT_EQ(bitmap.PixelValue(0, 0), 2u) << "unchanged white keeps its index";
  EXPECT_EQ(bitmap.PixelValue(1, 0), 1u);
  EXPECT_EQ(bitmap.PixelValue(2, 0), 3u) << "the nearest colour";
  EXPECT_EQ(bitmap.PixelValue(3, 0), 1u) << "the first entry of the colour";

  bmp::Bitmap direct = bmp::DecodeBmp(BuildBmp(Spec(40, 1, 1, 16, 0, {}, {}, {0, 0, 0, 0})));
  image = direct.ToRgb32();
  image.At(0, 0) = bmp::MakeRgb(0xFF, 0xFF, 0xFF);
  direct.TakeChangedColours(image);
  EXPECT_EQ(direct.PixelValue(0, 0), 0x7FFFu);
}

TEST(BmpCodecTest, BitmapItsFormCannotHoldIsNotWritten) {
  bmp::HeaderForm core;
  core.InfoSize = bmp::kCoreHeaderSize;
  const bmp::Bitmap bitmap(2, 2, 32, {}, bmp::ChannelMasks::Default(32), core);
  EXPECT_EQ(FailureOf([&] { bmp::EncodeBmp(bitmap); }), "Bitmap image is not valid");
}

}  // namespace
}  // namespace kavrel::testing
