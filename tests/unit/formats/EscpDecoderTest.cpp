// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "NetpbmImage.h"
#include "base/KavrelError.h"
#include "formats/escp/EscpDecoder.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Tests the decoder that turns a dot-matrix printer stream into a bitmap, and IsEscp, which tells
// such streams from other files. Small streams are assembled from byte values with Join, Repeat
// and operator+, decoded, and compared dot by dot with a Page of white plus listed dots. Recorded
// driver streams are compared with reference images after Inked crops the output to its non-white
// area. Further tests cover the depth and palette chosen, form feeds, the cap on page height, and
// the message each unprintable stream gives.
constexpr int kEsc = 0x1B;

Bytes Join(std::initializer_list<int> values) {
  Bytes bytes;
  // Each value is cut to its low byte, so ESC, characters and data bytes mix freely in one list.
  for (const int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

Bytes Repeat(const Bytes& piece, std::size_t times) {
  Bytes bytes;
  for (std::size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

// a is taken by value and grown in place, so a chain such as x + y + z moves one buffer along
// instead of copying at each step.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Data(const std::string& name) {
  return std::string(KAVREL_SOURCE_DIR) + "/tests/data/" + name;
}

// Gives the decoder's message, or an empty string when the stream decodes, so refusals can be
// compared as plain strings.
std::string FailureOf(const Bytes& bytes) {
  try {
    escp::DecodeEscp(bytes);
    return "";
  } catch (const KavrelError& failure) {
    return failure.what();
  }
}

// A page of white with a few dots, each '#' for black or the first letter of its colour.
struct Dot {
  std::int32_t x;
  std::int32_t y;
  // '#' or one of R G B C M Y, the keys ExpectPage looks up; any other letter makes at() throw and
  // fails the test.
  char colour;
};

struct Page {
  std::int32_t width;
  std::int32_t height;
  std::vector<Dot> dots;
};

void ExpectPage(const bmp::Bitmap& bitmap, const Page& page) {
  const std::map<char, bmp::Rgb> colours = {
      {'#', bmp::MakeRgb(0, 0, 0)},     {'R', bmp::MakeRgb(255, 0, 0)},
      {'G', bmp::MakeRgb(0, 255, 0)},   {'B', bmp::MakeRgb(0, 0, 255)},
      {'C', bmp::MakeRgb(0, 255, 255)}, {'M', bmp::MakeRgb(255, 0, 255)},
      {'Y', bmp::MakeRgb(255, 255, 0)}};
  ASSERT_EQ(bitmap.Width(), page.width);
  ASSERT_EQ(bitmap.Height(), page.height);
  // The expected image starts all white and only the listed dots are painted, so every pixel not
  // listed must come out white.
  bmp::Rgb32Image expected{page.width, page.height, {}};
  expected.Pixels.assign(
      static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height),
      bmp::MakeRgb(255, 255, 255));
  for (const Dot& dot : page.dots) expected.At(dot.x, dot.y) = colours.at(dot.colour);
  for (std::int32_t y = 0; y < page.height; ++y) {
    for (std::int32_t x = 0; x < page.width; ++x) {
      EXPECT_EQ(bitmap.ColourAt(x, y), expected.At(x, y)) << x << "," << y;
    }
  }
}

// The smallest part of the image that holds every pixel that is not white.
bmp::Rgb32Image Inked(const bmp::Rgb32Image& image) {
  const bmp::Rgb white = bmp::MakeRgb(255, 255, 255);
  // The box starts inverted (left past right, top past bottom), so an all-white image gives a 0 x
  // 0 result through the max with 0 below.
  std::int32_t left = image.Width, top = image.Height, right = -1, bottom = -1;
  for (std::int32_t y = 0; y < image.Height; ++y) {
    for (std::int32_t x = 0; x < image.Width; ++x) {
      if (image.At(x, y) == white) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  bmp::Rgb32Image inked{std::max(right - left + 1, 0), std::max(bottom - top + 1, 0), {}};
  for (std::int32_t y = top; y <= bottom; ++y) {
    for (std::int32_t x = left; x <= right; ++x) inked.Pixels.push_back(image.At(x, y));
  }
  return inked;
}

TEST(EscpDecoderTest, PrintsWhatGhostscriptsPrinterDevicesSent) {
  struct Case {
    const char* stream;
    const char* reference;
    std::uint16_t bitCount;
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
  };
  // 60, 72, 180 and 216 dpi are 2362, 2835, 7087 and 8504 pixels a metre.
  const Case cases[] = {
      {"epson-60x72.escp", "epson-60x72.pbm", 1, 2362, 2835},
      {"eps9high-60x216.escp", "eps9high-60x216.pbm", 1, 2362, 8504},
      {"epsonc-60x72.escp", "epsonc-60x72.ppm", 4, 2362, 2835},
      {"lq850-180x180.escp", "lq850-180x180.pbm", 1, 7087, 7087},
      {"stcolor-180.escp", "stcolor-180.pbm", 1, 7087, 7087},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    const Bytes stream = ReadFileBytes(Data("escp/") + c.stream);
    ASSERT_FALSE(stream.empty());
    // Each recorded stream must be recognised as well as decoded.
    EXPECT_TRUE(escp::IsEscp(stream));
    const bmp::Bitmap bitmap = escp::DecodeEscp(stream);
    EXPECT_EQ(bitmap.BitCount(), c.bitCount);
    // The vertical and horizontal resolution of the driver's graphics mode are carried into the
    // header as pixels per metre.
    EXPECT_EQ(bitmap.Form().XPelsPerMeter, c.xPelsPerMeter);
    EXPECT_EQ(bitmap.Form().YPelsPerMeter, c.yPelsPerMeter);
    // The references are trimmed to what is not white.
    const bmp::Rgb32Image reference = ReadNetpbm(Data("escp/") + c.reference);
    // Cropping to ink makes the comparison ignore margins and paper length, which the references
    // do not keep.
    const bmp::Rgb32Image inked = Inked(bitmap.ToRgb32());
    ASSERT_GT(reference.Width, 0);
    ASSERT_EQ(inked.Width, reference.Width);
    ASSERT_EQ(inked.Height, reference.Height);
    for (std::int32_t y = 0; y < reference.Height; ++y) {
      for (std::int32_t x = 0; x < reference.Width; ++x) {
        ASSERT_EQ(inked.At(x, y), reference.At(x, y)) << x << "," << y;
      }
    }
  }
}

// The page is as large as the bands printed, blank dots and all.
TEST(EscpDecoderTest, PlacesEveryDotWhereTheCommandsPutIt) {
  // ESC K takes a column count of n1 + 256 * n2 and one byte a column, with 0x80 the top dot and
  // 0x01 the bottom. ESC * 39 takes three bytes a column, so 0x80 in the first byte is row 0 and
  // 0x01 in the third is row 23.
  struct Case {
    const char* name;
    Bytes stream;
    Page page;
  };
  // In the ESC ^ case, ESC ^ with one column swallows the two bytes ESC K. ESC ( X with a length
  // of 3 swallows ESC K 1. Only the last ESC K, a full column, prints.
  const Page column8 = {1,
                        8,
                        {{0, 0, '#'},
                         {0, 1, '#'},
                         {0, 2, '#'},
                         {0, 3, '#'},
                         {0, 4, '#'},
                         {0, 5, '#'},
                         {0, 6, '#'},
                         {0, 7, '#'}}};
  const Page column24 = {1, 24, {{0, 0, '#'}, {0, 23, '#'}}};
  // ESC J 1 is a third of an 8-dot row, so rows fall on a grid three times finer. The first band's
  // 0xC0 dots land on rows 0 and 3, the second band starts at row 1, and the page is 7 * 3 + 1 + 1
  // = 23 rows. With 24-dot graphics the same feed is one row, giving 25.
  const Case cases[] = {
      {"ESC K: columns of 8 dots, the top one the high bit",
       Join({kEsc, 'K', 2, 0, 0x80, 0x01}),
       {2, 8, {{0, 0, '#'}, {1, 7, '#'}}}},
      {"ESC * 39: columns of 24 dots in three bytes", Join({kEsc, '*', 39, 1, 0, 0x80, 0, 0x01}),
       column24},
      {"ESC ? gives ESC L another density",
       Join({kEsc, '?', 'L', 39, kEsc, 'L', 1, 0, 0x80, 0, 0x01}), column24},
      {"ESC ^ and ESC ( pass over their data",
       Join({kEsc, '^', 0,    1,   0, kEsc, 'K', kEsc, '(', 'X',
             3,    0,   kEsc, 'K', 1, kEsc, 'K', 1,    0,   0xFF}),
       column8},
      {"text prints nothing and does not move the head",
       Join({'A', 'B', kEsc, 'K', 1, 0, 0x81, 'C', kEsc, 'K', 1, 0, 0x81}),
       {2, 8, {{0, 0, '#'}, {1, 0, '#'}, {0, 7, '#'}, {1, 7, '#'}}}},
      {"LF feeds the spacing of ESC 3 and returns to the left margin",
       Join({kEsc, '3', 24, kEsc, 'K', 1, 0, 0x81, '\n', kEsc, 'K', 2, 0, 0x81, 0x80}),
       {2, 16, {{0, 0, '#'}, {0, 7, '#'}, {0, 8, '#'}, {1, 8, '#'}, {0, 15, '#'}}}},
      {"ESC J 1 puts a pass between the rows of the one before",
       Join({kEsc, 'K', 1, 0, 0xC0, '\r', kEsc, 'J', 1, kEsc, 'K', 1, 0, 0x80}),
       {1, 23, {{0, 0, '#'}, {0, 1, '#'}, {0, 3, '#'}}}},
      {"24-dot graphics make ESC J count in 1/180 inch",
       Join({kEsc, '*', 39, 1, 0, 0x80, 0, 0, '\r', kEsc, 'J', 1, kEsc, '*', 39, 1, 0, 0x80, 0, 0}),
       {1, 25, {{0, 0, '#'}, {0, 1, '#'}}}},
      {"ESC j feeds the paper back",
       Join({kEsc, 'K', 1, 0, 0x01, '\r', kEsc, 'j', 24, kEsc, 'K', 1, 0, 0x01}),
       {1, 16, {{0, 7, '#'}, {0, 15, '#'}}}},
      {"ESC $ moves the head to a place, ESC \\ by a distance either way",
       Join({kEsc, 'K', 1, 0, 0x80, kEsc, '$',  3, 0, kEsc, 'K', 1, 0, 0x80, kEsc, '\\', 0xFC, 0xFF,
             kEsc, 'K', 1, 0, 0x80, kEsc, '\\', 4, 0, kEsc, 'K', 1, 0, 0x80}),
       {6, 8, {{0, 0, '#'}, {2, 0, '#'}, {3, 0, '#'}, {5, 0, '#'}}}},
      {"HT moves to the stops ESC D sets, in characters of 1/10 inch",
       Join({kEsc, 'K', 1, 0, 0x80, kEsc, 'D', 2, 0, '\t', kEsc, 'K', 1, 0, 0x80}),
       {13, 8, {{0, 0, '#'}, {12, 0, '#'}}}},
      {"after ESC M the characters are 1/12 inch",
       Join({kEsc, 'M', kEsc, 'K', 1, 0, 0x80, kEsc, 'D', 2, 0, '\t', kEsc, 'K', 1, 0, 0x80}),
       {11, 8, {{0, 0, '#'}, {10, 0, '#'}}}},
      {"dots at 60 dpi beside dots at 120 dpi keep to the finer grid",
       Join({kEsc, 'K', 2, 0, 0x80, 0x80, kEsc, 'L', 2, 0, 0x80, 0x80}),
       {6, 8, {{0, 0, '#'}, {2, 0, '#'}, {4, 0, '#'}, {5, 0, '#'}}}},
      {"ESC . prints rows of bytes, here in runs",
       Join({kEsc, '.', 1, 20, 20, 2, 10, 0, 1, 0xFF, 0xC0, 0xFF, 0x81}),
       {10,
        2,
        {{0, 0, '#'},
         {1, 0, '#'},
         {2, 0, '#'},
         {3, 0, '#'},
         {4, 0, '#'},
         {5, 0, '#'},
         {6, 0, '#'},
         {7, 0, '#'},
         {8, 0, '#'},
         {9, 0, '#'},
         {0, 1, '#'},
         {7, 1, '#'},
         {8, 1, '#'}}}},
      {"ESC ( U sets the unit ESC ( v moves in",
       Join({kEsc, '(', 'U', 1, 0, 10, kEsc, '.',  0,   10, 10, 1,  1, 0, 0x80, '\r',
             kEsc, '(', 'v', 2, 0, 2,  0,    kEsc, '.', 0,  10, 10, 1, 1, 0,    0x80}),
       {1, 3, {{0, 0, '#'}, {0, 2, '#'}}}},
      {"colours print over one another",
       Join({kEsc, 'r', 1,    kEsc, 'K',  2,    0,    0x80, 0x80, '\r', kEsc, 'r',  4,    kEsc, 'K',
             1,    0,   0x80, kEsc, 'r',  2,    kEsc, 'K',  1,    0,    0xC0, '\r', kEsc, 'r',  0,
             kEsc, 'K', 1,    0,    0x20, kEsc, 'r',  6,    kEsc, 'K',  1,    0,    0x10}),
       {2, 8, {{0, 0, 'R'}, {1, 0, 'B'}, {1, 1, 'C'}, {0, 2, '#'}, {1, 3, 'G'}}}},
  };
  for (const Case& c : cases) {
    // A tab stop at character 2 is 2/10 inch, 12 columns at 60 dpi, so the second dot is at x 12.
    // At 1/12 inch it is 2/12 inch, 10 columns. 60 dpi dots beside 120 dpi ones are spaced two
    // columns apart on the finer grid.
    SCOPED_TRACE(c.name);
    // Every case that begins with ESC is recognised, while the one that begins with text is not,
    // even though it decodes.
    EXPECT_EQ(escp::IsEscp(c.stream), c.stream[0] == kEsc);
    // In the ESC . case each row is 2 bytes for 10 dots. Counter 1 copies the next two bytes
    // literally, filling row 0 with ten dots. 0xFF, read as -1, repeats 0x81 twice, so row 1 has
    // dots at 0, 7 and 8, and the bit beyond the 10-dot width is dropped. In the colour case, inks
    // add on a dot: 1 then 4 gives red, 1 then 2 gives blue, 2 alone cyan, 0 black and 6 green.
    ExpectPage(escp::DecodeEscp(c.stream), c.page);
  }
}

TEST(EscpDecoderTest, BlackAloneMakesOneBitAndColourAPaletteOfTheInks) {
  // A stream using only ink 0 stays at 1 bit.
  EXPECT_EQ(escp::DecodeEscp(Join({kEsc, 'r', 0, kEsc, 'K', 1, 0, 1})).BitCount(), 1);
  // Any other ink, here 5, switches to 4 bits with a palette of all eight mixes. White is index 0,
  // so blank paper is pixel value 0.
  const bmp::Bitmap colour = escp::DecodeEscp(Join({kEsc, 'r', 5, kEsc, 'K', 1, 0, 1}));
  EXPECT_EQ(colour.BitCount(), 4);
  std::vector<bmp::Rgb> palette;
  for (const bmp::PaletteEntry& entry : colour.Palette()) palette.push_back(entry.Colour());
  const std::vector<bmp::Rgb> inks = {bmp::MakeRgb(255, 255, 255), bmp::MakeRgb(255, 255, 0),
                                      bmp::MakeRgb(255, 0, 255),   bmp::MakeRgb(255, 0, 0),
                                      bmp::MakeRgb(0, 255, 255),   bmp::MakeRgb(0, 255, 0),
                                      bmp::MakeRgb(0, 0, 255),     bmp::MakeRgb(0, 0, 0)};
  EXPECT_EQ(palette, inks);
}

TEST(EscpDecoderTest, FormFeedStartsTheNextPageElevenInchesDown) {
  const bmp::Bitmap bitmap =
      escp::DecodeEscp(Join({kEsc, 'K', 1, 0, 0x80, '\f', kEsc, 'K', 1, 0, 0x80}));
  // Eleven inches at 72 rows an inch is 792 rows, so the second band starts at row 792 and the
  // page is 800 rows, the gap between the bands blank.
  ASSERT_EQ(bitmap.Height(), 11 * 72 + 8);
  EXPECT_EQ(bitmap.PixelValue(0, 0), 1u);
  EXPECT_EQ(bitmap.PixelValue(0, 1), 0u);
  EXPECT_EQ(bitmap.PixelValue(0, 11 * 72), 1u);
}

// 4096 dots across at 3600 dpi, one row, in runs of 128 bytes of 0xFF.
Bytes WideRaster() {
  // ESC . 1 at 1/3600 inch with 16 * 256 = 4096 dots needs 512 bytes a row. 0x81, read as -127,
  // repeats 0xFF 128 times, and four pairs fill the row.
  return Join({kEsc, '.', 1, 1, 1, 1, 0, 16}) + Repeat(Join({0x81, 0xFF}), 4);
}

TEST(EscpDecoderTest, KeepsTheTopOfAPageTooTallForABitmap) {
  // Rows of 1/3600 inch; the second raster more rows below the first than an int holds.
  const Bytes stream = Join({kEsc, '(', 'U', 1, 0, 1}) + WideRaster() + Join({'\r'}) +
                       Repeat(Join({kEsc, '(', 'v', 2, 0, 0xFF, 0x7F}), 65540) + WideRaster();
  const bmp::Bitmap bitmap = escp::DecodeEscp(stream);
  EXPECT_EQ(bitmap.Width(), 4096);
  // A bitmap holds at most 4 Mi pixels.
  ASSERT_EQ(bitmap.Height(), 4 * 1024 * 1024 / 4096);
  // The first raster's last dot survives at the top of the capped page, while the second raster
  // falls beyond the cap, so the rows checked below stay blank.
  EXPECT_EQ(bitmap.PixelValue(4095, 0), 1u);
  for (const std::int32_t y : {1, bitmap.Height() / 2, bitmap.Height() - 1}) {
    EXPECT_EQ(bitmap.PixelValue(0, y), 0u) << y;
  }
}

TEST(EscpDecoderTest, RefusesStreamsItCannotPrint) {
  // A single dot: one row, one dot wide, at 1/3600 inch.
  const Bytes dot = Join({kEsc, '.', 0, 1, 1, 1, 1, 0, 0x80});
  // Far enough right, in steps of 32767 dots of 1/3600 inch, that no bitmap is that wide.
  const Bytes tooWide =
      Join({kEsc, '(', 'U', 1, 0, 1}) + dot + Repeat(Join({kEsc, '\\', 0xFF, 0x7F}), 2050) + dot;
  struct Case {
    const char* name;
    Bytes stream;
    const char* reason;
  };
  // Streams that parse but leave no dots, including images of zero columns and a raster of density
  // 0, give "no bit-image graphics". Bytes that run out inside a command, including an ESC (
  // claiming 65535 bytes and an ESC D list never ended by NUL, give "command cut short".
  const Case cases[] = {
      {"nothing", {}, "no bit-image graphics"},
      {"text alone", Join({kEsc, '@', 'H', 'i', '\r', '\n'}), "no bit-image graphics"},
      {"bit images of no columns", Join({kEsc, 'K', 0, 0, kEsc, '*', 39, 0, 0}),
       "no bit-image graphics"},
      {"a raster at a density of nothing", Join({kEsc, '.', 0, 0, 10, 1, 8, 0, 0xFF}),
       "no bit-image graphics"},
      {"a lone ESC", Join({kEsc}), "command cut short"},
      {"ESC K with fewer columns than it counts", Join({kEsc, 'K', 10, 0, 0xFF, 0xFF}),
       "command cut short"},
      {"ESC * in a mode no printer has", Join({kEsc, '*', 9, 1, 0, 0xFF}),
       "unknown bit-image mode"},
      {"ESC . in compression 2", Join({kEsc, '.', 2, 10, 10, 1, 8, 0, 0xFF}),
       "unknown raster compression"},
      {"ESC . whose runs end early", Join({kEsc, '.', 1, 10, 10, 8, 64, 0, 0xFF, 0}),
       "command cut short"},
      {"ESC ( claiming 65535 bytes", Join({kEsc, '(', 'X', 0xFF, 0xFF, 0}), "command cut short"},
      {"ESC D without its NUL", Join({kEsc, 'D', 5, 6}), "command cut short"},
      {"a page too wide for a bitmap", tooWide, "image too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FailureOf(c.stream), std::string("Error: Not a valid ESC/P image: ") + c.reason);
    // Only the too-wide stream is still recognised; every other refused stream also fails
    // recognition.
    EXPECT_EQ(escp::IsEscp(c.stream), std::string(c.reason) == "image too large");
  }
}

TEST(EscpDecoderTest, TellsEscpFromOtherFormats) {
  const Bytes graphics = Join({kEsc, 'K', 1, 0, 0xFF});
  // NUL, CR, LF and FF before the first graphics command do not stop recognition, but printable
  // text does.
  EXPECT_TRUE(escp::IsEscp(Join({0, '\r', '\n', '\f'}) + graphics));
  EXPECT_FALSE(escp::IsEscp(Join({'T', 'i', 't', 'l', 'e', '\r', '\n'}) + graphics));
  // PCL raster: ESC * with letters where ESC/P has a density.
  EXPECT_FALSE(escp::IsEscp(Join({kEsc, 'E', kEsc, '*', 't',  '3', '0', '0', 'R', kEsc,
                                  '*',  'r', '1',  'A', kEsc, '*', 'b', '1', 'W', 0xFF})));
  // Files of other formats, here a PCX image and a sample BMP, are not taken for printer streams.
  EXPECT_FALSE(escp::IsEscp(ReadFileBytes(Data("pcx/mono-1bit.pcx"))));
  EXPECT_FALSE(escp::IsEscp(ReadFileBytes(std::string(KAVREL_SOURCE_DIR) +
                                          "/tools/virtual-scope/samples/tds-mono-640x480.bmp")));
}

}  // namespace
}  // namespace kavrel::testing
