// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "NetpbmImage.h"
#include "base/KavrelError.h"
#include "formats/pcx/PcxDecoder.h"

namespace kavrel::testing {
namespace {

// Reads a stored sample from tests/data/pcx under the source tree, the same directory the Netpbm
// references come from.
std::vector<std::uint8_t> Fixture(const std::string& name) {
  return ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tests/data/pcx/" + name);
}

// A PCX file laid out field by field; the pixel data goes after the header as given.
struct PcxFields {
  // The defaults describe a one-pixel, one-bit, single-plane picture. Edges are inclusive, so xMax
  // = 4 with xMin = 0 gives five pixels a row. bytesPerLine counts the bytes of one plane's line.
  std::uint8_t bitsPerPixel = 1;
  std::uint8_t planes = 1;
  std::uint16_t xMin = 0;
  std::uint16_t yMin = 0;
  std::uint16_t xMax = 0;
  std::uint16_t yMax = 0;
  std::uint16_t bytesPerLine = 2;
  // Sixteen entries of three bytes fill header bytes 16 to 63; a seventeenth would run into the
  // bytes that planes and bytesPerLine are written to.
  std::vector<std::uint32_t> palette{};  // 0xRRGGBB, at most 16
  std::vector<std::uint8_t> data{};
  // These three default to a header the decoder accepts, so the refusal test can spoil one of them
  // at a time.
  std::uint8_t manufacturer = 0x0A;
  std::uint8_t version = 5;
  std::uint8_t encoding = 1;
};

// Writes value little-endian, low byte first: 96 becomes 0x60 then 0x00.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Lays out the 128-byte header and appends data unchanged, so data must already be run-length
// encoded. Header bytes not set here stay zero, and the caller appends the 256-colour palette of
// 8-bit files.
std::vector<std::uint8_t> BuildPcx(const PcxFields& fields) {
  std::vector<std::uint8_t> bytes(128);
  bytes[0] = fields.manufacturer;
  bytes[1] = fields.version;
  bytes[2] = fields.encoding;
  bytes[3] = fields.bitsPerPixel;
  Put16(bytes, 4, fields.xMin);
  Put16(bytes, 6, fields.yMin);
  Put16(bytes, 8, fields.xMax);
  Put16(bytes, 10, fields.yMax);
  // Both resolutions are fixed at 96, since the built cases check pixels and palettes, not
  // resolution.
  Put16(bytes, 12, 96);
  Put16(bytes, 14, 96);
  for (std::size_t i = 0; i < fields.palette.size(); ++i) {
    bytes[16 + 3 * i] = static_cast<std::uint8_t>(fields.palette[i] >> 16);
    bytes[17 + 3 * i] = static_cast<std::uint8_t>(fields.palette[i] >> 8);
    bytes[18 + 3 * i] = static_cast<std::uint8_t>(fields.palette[i]);
  }
  bytes[65] = fields.planes;
  Put16(bytes, 66, fields.bytesPerLine);
  // Pixel data starts right at byte 128.
  bytes.insert(bytes.end(), fields.data.begin(), fields.data.end());
  return bytes;
}

// Returns the empty string when decoding succeeds and the error's text when it throws KavrelError;
// any other exception leaves the test.
std::string FailureOf(const std::vector<std::uint8_t>& bytes) {
  try {
    pcx::DecodePcx(bytes);
    return "";
  } catch (const KavrelError& failure) {
    return failure.what();
  }
}

// ASSERT_EQ here ends only this helper, at the first mismatch, and puts that pixel's x,y into the
// message.
void ExpectSamePicture(const bmp::Bitmap& bitmap, const bmp::Rgb32Image& reference) {
  ASSERT_EQ(bitmap.Width(), reference.Width);
  ASSERT_EQ(bitmap.Height(), reference.Height);
  for (std::int32_t y = 0; y < reference.Height; ++y) {
    for (std::int32_t x = 0; x < reference.Width; ++x) {
      ASSERT_EQ(bitmap.ColourAt(x, y), reference.At(x, y)) << x << "," << y;
    }
  }
}

// Each sample is checked three ways: for the bit count the decoder picks, for its resolution in
// pixels a metre, and pixel by pixel against a Netpbm file of the same picture.
TEST(PcxDecoderTest, DecodesWhatOtherEncodersWroteAtTheirOwnDepth) {
  struct Case {
    const char* file;
    const char* reference;
    std::uint16_t bitCount;
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
  };
  // 72 dpi is 2835 pixels a metre, 150 dpi 5906, 100 dpi 3937.
  const Case cases[] = {
      {"mono-1bit.pcx", "mono-1bit.pbm", 1, 2835, 2835},
      {"planes-4bit.pcx", "planes-4bit.ppm", 4, 2835, 2835},
      {"palette-8bit.pcx", "picture.ppm", 8, 5906, 3937},
      {"truecolour-24bit.pcx", "picture.ppm", 24, 5906, 3937},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::uint8_t> file = Fixture(c.file);
    // A sample that reads as no bytes fails here, before IsPcx and DecodePcx are asked about it.
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(pcx::IsPcx(file));
    const bmp::Bitmap bitmap = pcx::DecodePcx(file);
    EXPECT_EQ(bitmap.BitCount(), c.bitCount);
    EXPECT_EQ(bitmap.Form().XPelsPerMeter, c.xPelsPerMeter);
    EXPECT_EQ(bitmap.Form().YPelsPerMeter, c.yPelsPerMeter);
    const bmp::Rgb32Image reference =
        ReadNetpbm(std::string(KAVREL_SOURCE_DIR) + "/tests/data/pcx/" + c.reference);
    // A reference of no width would make ExpectSamePicture compare nothing and pass.
    ASSERT_GT(reference.Width, 0);
    ExpectSamePicture(bitmap, reference);
  }
}

TEST(PcxDecoderTest, DecodesEveryLayoutOfBitsAndPlanes) {
  using Rows = std::vector<std::vector<std::uint32_t>>;
  struct Case {
    const char* name;
    PcxFields fields;
    std::uint16_t bitCount;
    Rows indices;
    // The palette's first entries, 0xRRGGBB.
    std::vector<std::uint32_t> colours;
  };
  const std::vector<std::uint32_t> eight = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA,
                                            0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA};
  // A byte from 0xC0 up is 0xC0 plus a count for the next byte. So 0xC4 0xF0 writes four 0xF0
  // bytes, filling both two-byte lines, and 0xC9 0x81 writes nine bytes where two are needed,
  // dropping the rest. In the 8-bit case, 0xC0 0x11 writes nothing, 0xC1 0xC5 writes one 0xC5, and
  // the final 0x0C is the mark before the palette.
  const Case cases[] = {
      {"2 bits in 1 plane",
       {.bitsPerPixel = 2,
        .xMax = 4,
        .palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
        .data = {0x1B, 0x80}},
       4,
       {{0, 1, 2, 3, 2}},
       {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}},
      {"1 bit in 3 planes, one plane's line after another",
       {.planes = 3, .xMax = 3, .palette = eight, .data = {0xA0, 0, 0x60, 0, 0x30, 0}},
       4,
       {{1, 2, 7, 4}},
       eight},
      {"a window away from the origin",
       {.xMin = 3, .yMin = 10, .xMax = 5, .yMax = 11, .data = {0xA0, 0, 0x40, 0}},
       1,
       {{1, 0, 1}, {0, 1, 0}},
       {0x000000, 0xFFFFFF}},
      {"a run that goes on into the next line",
       {.xMax = 11, .yMax = 1, .data = {0xC4, 0xF0}},
       1,
       {{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}},
       {0x000000, 0xFFFFFF}},
      {"a run past the last line",
       {.xMax = 7, .data = {0xC9, 0x81}},
       1,
       {{1, 0, 0, 0, 0, 0, 0, 1}},
       {0x000000, 0xFFFFFF}},
      {"values from 0xC0 up as runs of one, and a run of none",
       {.bitsPerPixel = 8, .xMax = 1, .data = {0xC0, 0x11, 0xC1, 0xC5, 0x07, 0x0C}},
       8,
       {{0xC5, 0x07}},
       {0x000000, 0x010101, 0x020202}},
      {"monochrome in the instrument's colours",
       {.xMax = 3, .palette = {0x000080, 0xFFFF00}, .data = {0x50, 0}},
       1,
       {{0, 1, 0, 1}},
       {0x000080, 0xFFFF00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> file = BuildPcx(c.fields);
    // Only 8-bit cases get a palette after the data; without it the decoder reports the 256-colour
    // palette missing, as the refusal test shows.
    if (c.fields.bitsPerPixel == 8) {
      // After the pixel data and its mark, the 256-colour palette: entry i is grey i.
      for (int i = 0; i < 256; ++i) file.insert(file.end(), 3, static_cast<std::uint8_t>(i));
    }
    EXPECT_TRUE(pcx::IsPcx(file));
    const bmp::Bitmap bitmap = pcx::DecodePcx(file);
    EXPECT_EQ(bitmap.BitCount(), c.bitCount);
    // Only the first entries listed in colours are compared, since the bitmap's palette may be
    // longer.
    ASSERT_GE(bitmap.Palette().size(), c.colours.size());
    for (std::size_t i = 0; i < c.colours.size(); ++i) {
      // Only the low 24 bits, 0xRRGGBB, are compared.
      EXPECT_EQ(bitmap.Palette()[i].Colour() & 0xFFFFFF, c.colours[i]) << i;
    }
    ASSERT_EQ(bitmap.Height(), static_cast<std::int32_t>(c.indices.size()));
    // Width comes from the first row, so every row of indices in a case must be the same length.
    ASSERT_EQ(bitmap.Width(), static_cast<std::int32_t>(c.indices[0].size()));
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
      for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
        EXPECT_EQ(bitmap.PixelValue(x, y),
                  c.indices[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
            << x << "," << y;
      }
    }
  }
}

// The header palette is left zeroed, and data 0x40 gives pixel 0 index 0 and pixel 1 index 1. The
// expected black and white show that such a palette is not used as it stands.
TEST(PcxDecoderTest, MonochromeWithoutAPaletteIsBlackOnWhite) {
  const bmp::Bitmap bitmap = pcx::DecodePcx(BuildPcx({.xMax = 1, .data = {0x40, 0}}));
  EXPECT_EQ(bitmap.ColourAt(0, 0), bmp::MakeRgb(0, 0, 0));
  EXPECT_EQ(bitmap.ColourAt(1, 0), bmp::MakeRgb(255, 255, 255));
}

TEST(PcxDecoderTest, RefusesWhatIsNoImageItCanRead) {
  // Each edited file starts from a valid one-line picture of eight pixels and changes a single
  // header byte.
  const auto edited = [](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> file = BuildPcx({.xMax = 7, .data = {0xFF, 0}});
    file[at] = value;
    return file;
  };
  const std::vector<std::uint8_t> mono = Fixture("mono-1bit.pcx");
  std::vector<std::uint8_t> paletteUnmarked = Fixture("palette-8bit.pcx");
  // The byte 769 from the end sits just before the 768 palette bytes, where the 0x0C mark belongs;
  // 0x0D there is not the mark.
  paletteUnmarked[paletteUnmarked.size() - 769] = 0x0D;
  // Each pair 0xFF 0x00 is a run of 63 zero bytes. The 8192 lines of 1024 bytes need 8192 / 8 *
  // 8192 / 63 such pairs, that is twice as many bytes, and the 64 extra bytes cover the rounding.
  // The data could fill the window, so only the size can be refused.
  std::vector<std::uint8_t> fillable(8192 / 8 * 8192 * 2 / 63 + 64);
  for (std::size_t i = 0; i < fillable.size(); i += 2) fillable[i] = 0xFF;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* reason;
    bool isPcx;
  };
  // Cases with isPcx true fail only after the header checks, on the pixel data or the size, and
  // IsPcx is expected to accept them. The 65536 by 65536 window with two bytes of data is expected
  // to be refused as cut short, not as too large.
  const Case cases[] = {
      {"nothing", {}, "header cut short", false},
      {"a header one byte short", std::vector<std::uint8_t>(127, 0x0A), "header cut short", false},
      {"no ZSoft mark", edited(0, 0x0B), "no ZSoft mark", false},
      {"version 1", edited(1, 1), "unknown version", false},
      {"version 6", edited(1, 6), "unknown version", false},
      {"no run-length encoding", edited(2, 0), "not run-length encoded", false},
      {"3 bits", edited(3, 3), "unknown bits and planes", false},
      {"1 bit in 5 planes", edited(65, 5), "unknown bits and planes", false},
      {"8 bits in 2 planes", BuildPcx({.bitsPerPixel = 8, .planes = 2, .xMax = 1}),
       "unknown bits and planes", false},
      {"the right edge left of the left one", BuildPcx({.xMin = 9, .xMax = 8}), "empty window",
       false},
      {"lines shorter than the window", BuildPcx({.xMax = 8, .bytesPerLine = 1}),
       "lines shorter than the window", false},
      {"a window of 65536 by 65536 on two bytes",
       BuildPcx({.xMax = 0xFFFF, .yMax = 0xFFFF, .bytesPerLine = 8192, .data = {0xFF, 0}}),
       "pixel data cut short", true},
      {"a window of 8192 by 8192 that runs could fill",
       BuildPcx({.xMax = 8191, .yMax = 8191, .bytesPerLine = 1024, .data = fillable}),
       "image too large", true},
      {"data ending in a run's count", BuildPcx({.xMax = 15, .data = {0x01, 0xC1}}),
       "pixel data cut short", true},
      {"a fixture without its last byte",
       {mono.begin(), mono.end() - 1},
       "pixel data cut short",
       true},
      {"8 bits with no mark before the palette", paletteUnmarked, "256-colour palette missing",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every refusal text is the fixed prefix followed by the reason.
    EXPECT_EQ(FailureOf(c.file), std::string("Error: Not a valid PCX image: ") + c.reason);
    EXPECT_EQ(pcx::IsPcx(c.file), c.isPcx);
  }
}

// A BMP, an ESC/P sample and a Netpbm file must not pass as PCX.
TEST(PcxDecoderTest, TellsPcxFromOtherFormats) {
  const auto sample = [](const char* path) {
    return ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/" + path);
  };
  EXPECT_FALSE(pcx::IsPcx(sample("tools/virtual-scope/samples/tds-mono-640x480.bmp")));
  EXPECT_FALSE(pcx::IsPcx(sample("tests/data/escp/epson-60x72.escp")));
  EXPECT_FALSE(pcx::IsPcx(sample("tests/data/pcx/mono-1bit.pbm")));
}

}  // namespace
}  // namespace kavrel::testing
