// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "BmpForms.h"
#include "FailureOf.h"
#include "FileBytes.h"
#include "base/KavrelError.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpEncoder.h"

namespace kavrel::testing {
namespace {

// Tests the BMP decoder and encoder together. Files are built from Form specs (header size,
// dimensions, depth, compression, palette, masks, pixel bytes), decoded into bmp::Bitmap, and
// checked pixel by pixel against both the raw value and the colour it resolves to. They are then
// encoded and decoded again to confirm that the header form, palette, masks and rows come through
// unchanged. Other tests cover headers that must be refused with a given message, the pixel-count
// limit, mapping edited RGB colours back into the bitmap, and refusing to encode a bitmap its
// header form cannot describe. Grid rows run top-down, row 0 being y 0.
void ExpectPixels(const bmp::Bitmap& bitmap, const Grid& values, const Grid& colours) {
  // ASSERT ends the check before the loops can index the grids out of range.
  ASSERT_EQ(bitmap.Height(), static_cast<std::int32_t>(colours.size()));
  ASSERT_EQ(bitmap.Width(), static_cast<std::int32_t>(colours[0].size()));
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      const auto row = static_cast<std::size_t>(y);
      const auto column = static_cast<std::size_t>(x);
      EXPECT_EQ(bitmap.PixelValue(x, y), values[row][column]) << x << "," << y;
      // Only the low 24 bits are compared, so whatever the decoder puts in the top byte does not
      // matter.
      EXPECT_EQ(bitmap.ColourAt(x, y) & 0xFFFFFF, colours[row][column]) << x << "," << y;
    }
  }
}

std::vector<std::uint8_t> Sample(const char* name) {
  return ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" + name);
}

// Gathers every form the decoder must read: the shared forms, the run-length forms, and four more
// that fix behaviour where decoders disagree.
std::vector<Form> AllForms() {
  std::vector<Form> forms = EveryForm();
  std::ranges::move(RunLengthForms(), std::back_inserter(forms));
  // Where decoders differ: an index beyond a short palette shows black, pixels a delta skips
  // or the data never reaches are 0, and a run beyond the right edge is cut there.
  // A header of 52 bytes carries its masks itself, though no alpha mask yet.
  forms.push_back(WithPixels({"16-bit 5-6-5 bit fields in a 52-byte header",
                              Spec(52, 2, 2, 16, bmp::kBitFields, {}, {0xF800, 0x07E0, 0x001F}),
                              {{0xF800, 0x07E0}, {0x001F, 0x8410}},
                              {{0xFF0000, 0x00FF00}, {0x0000FF, 0x848284}}}));
  // Index 7 lies beyond the three-entry palette, so it shows black while its raw value stays 7.
  forms.push_back(WithPixels({"8-bit, 3 of 256 colours",
                              Spec(40, 2, 1, 8, 0, {0xFF0000, 0x00FF00, 0x0000FF}),
                              {{2, 7}},
                              {{0x0000FF, 0x000000}}}));
  // Traced: 2,5 paints two 5s on the bottom row. 0,2,1,1 moves one right and one row up, to x 3.
  // 1,6 paints a 6 there. The data then ends and every other pixel stays 0.
  forms.push_back(
      {"RLE8: a delta, then the data ends",
       Spec(40, 4, 3, 8, bmp::kRunLength8, GreyPalette(256), {}, {2, 5, 0, 2, 1, 1, 1, 6}),
       {{0, 0, 0, 0}, {0, 0, 0, 6}, {5, 5, 0, 0}},
       {{0, 0, 0, 0}, {0, 0, 0, 0x060606}, {0x050505, 0x050505, 0, 0}}});
  // 3,9 asks for three 9s on a bottom row only 2 wide, so the third is cut. 0,0 ends the line, 1,5
  // puts a 5 at the start of the top row, and 0,1 ends the bitmap.
  forms.push_back(
      {"RLE8: a run cut at the right edge",
       Spec(40, 2, 2, 8, bmp::kRunLength8, GreyPalette(256), {}, {3, 9, 0, 0, 1, 5, 0, 1}),
       {{5, 0}, {9, 9}},
       {{0x050505, 0}, {0x090909, 0x090909}}});
  return forms;
}

TEST(BmpCodecTest, DecodesEveryFormKeepingDepthAndPalette) {
  for (const Form& form : AllForms()) {
    SCOPED_TRACE(form.name);
    const bmp::Bitmap bitmap = bmp::DecodeBmp(BuildBmp(form.spec));
    // Decoding keeps the file's own depth and palette instead of widening everything to 32 bits,
    // which is what lets the encoder write the same form back.
    EXPECT_EQ(bitmap.BitCount(), form.spec.bitCount);
    ASSERT_EQ(bitmap.Palette().size(), form.spec.palette.size());
    for (std::size_t i = 0; i < form.spec.palette.size(); ++i) {
      EXPECT_EQ(bitmap.Palette()[i].Colour() & 0xFFFFFF, form.spec.palette[i]);
    }
    ExpectPixels(bitmap, form.values, form.colours);
  }
}

TEST(BmpCodecTest, PixelDataEndingEarlyLeavesTheRestZero) {
  BmpSpec spec = Spec(40, 2, 3, 8, 0, GreyPalette(256));
  spec.pixels = PackRows({{1, 2}, {7, 8}, {5, 6}}, 8);
  spec.pixels.resize(5);  // the bottom row and one pixel of the next
  const bmp::Bitmap bitmap = bmp::DecodeBmp(BuildBmp(spec));
  // Rows are stored bottom-up and padded to 4 bytes. The five bytes fill the bottom row (5, 6) and
  // the first pixel of the middle row (7), and the rest stays 0.
  ExpectPixels(bitmap, {{0, 0}, {7, 0}, {5, 6}}, {{0, 0}, {0x070707, 0}, {0x050505, 0x060606}});
}

TEST(BmpCodecTest, WritesBackInTheFormItCameIn) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  for (const Form& form : AllForms()) files.emplace_back(form.name, BuildBmp(form.spec));
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    const bmp::Bitmap bitmap = bmp::DecodeBmp(file);
    const std::vector<std::uint8_t> written = bmp::EncodeBmp(bitmap);
    // The file-size field the encoder writes must equal the number of bytes actually written.
    EXPECT_EQ(written.size(), *ReadLittleEndian32(written, bmp::kFileSizeField));
    // The information header keeps its size, so each form is written back as the same header kind.
    EXPECT_EQ(ReadLittleEndian32(written, bmp::kInfoSizeField),
              ReadLittleEndian32(file, bmp::kInfoSizeField));
    const bmp::Bitmap again = bmp::DecodeBmp(written);
    EXPECT_EQ(again.BitCount(), bitmap.BitCount());
    EXPECT_EQ(again.Palette(), bitmap.Palette());
    EXPECT_EQ(again.Masks(), bitmap.Masks());
    EXPECT_EQ(again.Form(), bitmap.Form());
    // Raw rows are compared rather than colours, so an encoder that changed indices while keeping
    // the look would still fail.
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
      EXPECT_TRUE(std::ranges::equal(again.Row(y), bitmap.Row(y))) << "row " << y;
    }
  }
  // The two sample files must come back byte for byte, so encoding reproduces every header field
  // and padding byte they hold.
  for (const char* sample : {"tds-mono-640x480.bmp", "tds-colour-640x480.bmp"}) {
    EXPECT_EQ(bmp::EncodeBmp(bmp::DecodeBmp(Sample(sample))), Sample(sample)) << sample;
  }
}

TEST(BmpCodecTest, RefusesHostileHeaders) {
  const auto valid =
      BuildBmp(Spec(40, 2, 2, 8, 0, GreyPalette(256), {}, std::vector<std::uint8_t>(8)));
  // edited copies the valid 2 x 2 8-bit file and overwrites width bytes at offset, lowest byte
  // first.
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
  // Running out of bytes, including a header size of 4 GB, gives the read-error message; fields
  // that can be read but not accepted give the not-valid one. Cutting at 54 + 4 * 255 leaves the
  // table one entry short. Size is judged as 32-bit RGB whatever the depth: 4096 x 1025 x 4 is
  // 16793600 bytes, just over 16 MiB, so even a 1-bit file is refused.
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
      {"a header claiming 8192 x 8191 at 32 bits", truecolour(8192, 8191, 32), kNotValid},
      {"4096 x 1025 at 1 bit: beyond 16 MiB as 32-bit RGB",
       BuildBmp(Spec(40, 4096, 1025, 1, 0, {0, 0xFFFFFF})), kNotValid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { bmp::DecodeBmp(c.file); }), c.message) << c.name;
  }
}

// The largest screen an instrument sends, 2048 x 2048 at 32 bits, is 16 MiB of pixels: every
// picture of that many pixels or fewer is taken, whatever its depth.
TEST(BmpCodecTest, ThePictureOfTheLargestScreenIsTaken) {
  // 4096 x 1024 x 4 bytes is exactly 16 MiB, so the limit includes its bound; one more row is
  // refused in RefusesHostileHeaders.
  const bmp::Bitmap largest = bmp::DecodeBmp(BuildBmp(Spec(40, 4096, 1024, 1, 0, {0, 0xFFFFFF})));
  EXPECT_EQ(largest.Width(), 4096);
  EXPECT_EQ(largest.Height(), 1024);
}

TEST(BmpCodecTest, TakesBackOnlyTheColoursThatChanged) {
  // White twice in the palette: a white pixel keeps its own index.
  BmpSpec spec = Spec(40, 4, 1, 4, 0, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x808080});
  // The pixels hold indices 2 (the second white), 1 (white), 3 (grey) and 0 (black).
  spec.pixels = PackRows({{2, 1, 3, 0}}, 4);
  bmp::Bitmap bitmap = bmp::DecodeBmp(BuildBmp(spec));
  bmp::Rgb32Image image = bitmap.ToRgb32();
  // 0x707070 is in no entry, so it maps to the nearest, the 0x808080 grey at index 3.
  image.At(2, 0) = bmp::MakeRgb(0x70, 0x70, 0x70);
  // Black turned white takes index 1, the first entry with that colour, not the second white at
  // index 2.
  image.At(3, 0) = bmp::MakeRgb(0xFF, 0xFF, 0xFF);
  bitmap.TakeChangedColours(image);
  EXPECT_EQ(bitmap.PixelValue(0, 0), 2u) << "unchanged white keeps its index";
  EXPECT_EQ(bitmap.PixelValue(1, 0), 1u);
  EXPECT_EQ(bitmap.PixelValue(2, 0), 3u) << "the nearest colour";
  EXPECT_EQ(bitmap.PixelValue(3, 0), 1u) << "the first entry of the colour";

  // A 16-bit file with no masks: white becomes 0x7FFF, three full five-bit channels with the top
  // bit clear.
  bmp::Bitmap direct = bmp::DecodeBmp(BuildBmp(Spec(40, 1, 1, 16, 0, {}, {}, {0, 0, 0, 0})));
  image = direct.ToRgb32();
  image.At(0, 0) = bmp::MakeRgb(0xFF, 0xFF, 0xFF);
  direct.TakeChangedColours(image);
  EXPECT_EQ(direct.PixelValue(0, 0), 0x7FFFu);
}

TEST(BmpCodecTest, BitmapItsFormCannotHoldIsNotWritten) {
  bmp::HeaderForm core;
  core.InfoSize = bmp::kCoreHeaderSize;
  // A 12-byte core header cannot carry a 32-bit depth, so encoding fails with the same message the
  // decoder gives for an invalid bitmap.
  const bmp::Bitmap bitmap(2, 2, 32, {}, bmp::ChannelMasks::Default(32), core);
  EXPECT_EQ(FailureOf([&] { bmp::EncodeBmp(bitmap); }), "Bitmap image is not valid");
}

}  // namespace
}  // namespace kavrel::testing
