// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FailureOf.h"
#include "FileBytes.h"
#include "base/KavrelError.h"
#include "formats/pcl/PclDecoder.h"

namespace kavrel::testing {
namespace {

using namespace std::string_literals;

using Bytes = std::vector<std::uint8_t>;

// Directory set at build time through KAVREL_SOURCE_DIR; the trailing slash lets names be appended
// directly.
const std::string kFixtures = KAVREL_SOURCE_DIR "/tests/data/pcl/";
// Colours are 0xRRGGBB. The tests mask bitmap colours with 0xFFFFFF before comparing them with
// this value.
constexpr bmp::Rgb kWhite = 0xFFFFFF;

Bytes Fixture(const std::string& name) {
  return ReadFileBytes(kFixtures + name);
}

// A job written as text, '~' standing for ESC.
Bytes Job(const std::string& text) {
  // Every '~' becomes 0x1B, so a job built here cannot hold a literal tilde byte.
  Bytes bytes(text.begin(), text.end());
  std::ranges::replace(bytes, '~', 0x1B);
  return bytes;
}

// A literal keeps the zero bytes inside it.
template <std::size_t N>
Bytes Job(const char (&text)[N]) {
  // N counts the terminating NUL, so taking N - 1 bytes keeps the zeros inside the literal, which
  // a C-string constructor would stop at.
  return Job(std::string(text, N - 1));
}

// A PBM (P4) or PPM (P6) file as Ghostscript and ImageMagick write it.
struct Reference {
  // Filled by ReadReference from the header; Pixels holds Width * Height colours, row by row from
  // the top.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<bmp::Rgb> Pixels;

  bmp::Rgb At(std::int32_t x, std::int32_t y) const {
    // Anything outside the image counts as white, so the shifted comparison in the Ghostscript
    // test may read past the reference's edges.
    if (x < 0 || y < 0 || x >= Width || y >= Height) return kWhite;
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(x)];
  }
};

// Reads the next whitespace-separated token. For any token starting with '#' it drops the rest of
// that line and reads again, so header comments are skipped.
std::string NextField(std::istringstream& in) {
  std::string field;
  while (in >> field && field[0] == '#') std::getline(in, field);
  return field;
}

// Parses a binary P4 or P6 header (magic, width, height and, for P6, a maximum value that is read
// and not used), then the pixel data.
Reference ReadReference(const std::string& name) {
  const Bytes file = Fixture(name);
  std::istringstream in(std::string(file.begin(), file.end()));
  const std::string kind = NextField(in);
  Reference image{std::stoi(NextField(in)), std::stoi(NextField(in)), {}};
  if (kind == "P6") NextField(in);
  // The data starts one byte past the header's last token, skipping the single whitespace byte
  // that follows it.
  auto at = static_cast<std::size_t>(in.tellg()) + 1;
  // P4 rows are padded to whole bytes: a 12-pixel row takes 2 bytes.
  const auto rowBytes = static_cast<std::size_t>(image.Width + 7) / 8;
  for (std::int32_t y = 0; y < image.Height; ++y) {
    for (std::int32_t x = 0; x < image.Width; ++x) {
      if (kind == "P4") {
        // Bits run most significant first, and a set bit is black.
        const bool black = (file.at(at + static_cast<std::size_t>(x / 8)) >> (7 - x % 8)) & 1;
        image.Pixels.push_back(black ? 0 : kWhite);
      } else {
        // P6 stores red, green and blue bytes, assembled here into 0xRRGGBB.
        image.Pixels.push_back(bmp::Rgb{file.at(at)} << 16 | bmp::Rgb{file.at(at + 1)} << 8 |
                               file.at(at + 2));
        at += 3;
      }
    }
    // P4 advances by a whole row only after the row is done, because the bit reads index from the
    // row's start.
    if (kind == "P4") at += rowBytes;
  }
  return image;
}

// Smallest rectangle holding every non-white pixel, in pixels from the top-left corner.
struct InkBox {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

InkBox InkBoxOf(std::int32_t width, std::int32_t height,
                const std::function<bmp::Rgb(std::int32_t, std::int32_t)>& colourAt) {
  // Starts empty, with left and top at the far edges and right and bottom at -1; with no ink, the
  // width and height come out non-positive.
  std::int32_t left = width, top = height, right = -1, bottom = -1;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // Only the low 24 bits count, so any value in the top byte is ignored.
      if ((colourAt(x, y) & 0xFFFFFF) == kWhite) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// Rows of a picture: '.' white, '#' black, and R G B C M Y for the pure colours.
bmp::Rgb ColourOf(char pixel) {
  // Any character not listed, '.' included, maps to white.
  switch (pixel) {
    case '#':
      return 0x000000;
    case 'R':
      return 0xFF0000;
    case 'G':
      return 0x00FF00;
    case 'B':
      return 0x0000FF;
    case 'C':
      return 0x00FFFF;
    case 'M':
      return 0xFF00FF;
    case 'Y':
      return 0xFFFF00;
    default:
      return kWhite;
  }
}

// Turns each bitmap row back into characters and compares whole rows, so a failure shows the row
// as decoded; a colour that no character makes prints as '?'.
void ExpectPicture(const bmp::Bitmap& bitmap, const std::vector<std::string>& rows) {
  ASSERT_EQ(bitmap.Height(), static_cast<std::int32_t>(rows.size()));
  // Sizes are checked with ASSERT first, so the pixel loop never reads outside the bitmap; rows
  // must hold at least one row.
  ASSERT_EQ(bitmap.Width(), static_cast<std::int32_t>(rows[0].size()));
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    std::string seen;
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      const bmp::Rgb colour = bitmap.ColourAt(x, y) & 0xFFFFFF;
      const std::string known = ".#RGBCMY";
      const auto found =
          std::ranges::find_if(known, [colour](char pixel) { return ColourOf(pixel) == colour; });
      seen += found == known.end() ? '?' : *found;
    }
    EXPECT_EQ(seen, rows[static_cast<std::size_t>(y)]) << "row " << y;
  }
}

// Each job was printed through a Ghostscript driver. Its decode must match the reference render
// pixel for pixel once the two are aligned on their ink.
TEST(PclDecoderTest, DrawsGhostscriptJobsAsGhostscriptDrawsThePage) {
  struct Case {
    const char* job;
    const char* reference;
    std::uint16_t bitCount;
    std::int32_t pelsPerMetre;
  };
  // 2953 and 11811 pixels a metre are 75 and 300 dots an inch. Colour jobs decode to 4 bits a
  // pixel and mono ones to 1, and jobs compressed differently share one reference.
  const Case cases[] = {
      {"mono-ljet4.pcl", "mono-75.pbm", 1, 2953},
      {"mono-deskjet.pcl", "mono-300.pbm", 1, 11811},
      {"colour-cdj550.pcl", "colour-300.ppm", 4, 11811},
      {"colour-cdj500.pcl", "colour-300.ppm", 4, 11811},
      {"colour-djet500c.pcl", "colour-300.ppm", 4, 11811},
      {"modes-0-pcl3.pcl", "modes-300.pbm", 1, 11811},
      {"modes-1-pcl3.pcl", "modes-300.pbm", 1, 11811},
      {"modes-2-pcl3.pcl", "modes-300.pbm", 1, 11811},
      {"modes-3-pcl3.pcl", "modes-300.pbm", 1, 11811},
      {"modes-9-pcl3.pcl", "modes-300.pbm", 1, 11811},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const bmp::Bitmap bitmap = pcl::DecodePcl(Fixture(c.job));
    const Reference reference = ReadReference(c.reference);
    EXPECT_EQ(bitmap.BitCount(), c.bitCount);
    EXPECT_EQ(bitmap.Form().XPelsPerMeter, c.pelsPerMetre);
    EXPECT_EQ(bitmap.Form().YPelsPerMeter, c.pelsPerMetre);
    // The job holds the printable area only: the drawing is found by its ink in both.
    const InkBox drawn = InkBoxOf(bitmap.Width(), bitmap.Height(),
                                  [&bitmap](auto x, auto y) { return bitmap.ColourAt(x, y); });
    const InkBox expected = InkBoxOf(reference.Width, reference.Height,
                                     [&reference](auto x, auto y) { return reference.At(x, y); });
    // Equal ink sizes are required before the pixel loop, which maps bitmap pixels into the
    // reference by the offset between the two boxes' corners.
    ASSERT_EQ(drawn.Width, expected.Width);
    ASSERT_EQ(drawn.Height, expected.Height);
    int different = 0;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
      for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
        // If the bitmap's ink starts at 10,20 and the reference's at 100,150, bitmap pixel 10,20
        // is compared with reference pixel 100,150; pixels that fall outside the reference compare
        // with white.
        const bmp::Rgb want =
            reference.At(x - drawn.Left + expected.Left, y - drawn.Top + expected.Top);
        if ((bitmap.ColourAt(x, y) & 0xFFFFFF) != want) ++different;
      }
    }
    EXPECT_EQ(different, 0);
  }
}

// Each case is a job built with Job and the exact picture it must decode to, one string per row.
TEST(PclDecoderTest, DecodesEachCompressionMode) {
  struct Case {
    const char* name;
    Bytes job;
    std::vector<std::string> picture;
  };
  // 264 white pixels are 33 whole bytes, the offset that the continued delta command skips.
  const std::string wide(264, '.');
  // In the first mode-3 case, command \x00 replaces one byte at offset 0 with \xAA, and \x01
  // replaces the byte one past that replacement's end with \x00. This gives "#.#.#.#.", untouched
  // black, then white; the empty W row then repeats that row.
  const Case cases[] = {
      {"0: unencoded, a short row ends in white, no start command",
       Job("~E~*b0M~*b2W\xF0\x0F~*b1W\x81"),
       {"####........####", "#......#........"}},
      {"1: run-length pairs",
       Job("~*r1A~*b1M~*b4W\x02\xC3\x00\xFF~*rB"),
       {"##....####....####....##########"}},
      {"2: PackBits literal, repeat and no-op",
       Job("~*r1A~*b2M~*b6W\x01\xF0\x0F\x80\xFE\xAA~*rB"),
       {"####........####" + std::string("#.#.#.#.#.#.#.#.#.#.#.#.")}},
      {"3: delta row over the row before, each offset from the last replacement's end",
       Job("~*r1A~*b0M~*b3W\xFF\xFF\xFF~*b3M~*b4W\x00\xAA\x01\x00~*b0W~*rB"),
       {"########################", "#.#.#.#.########........", "#.#.#.#.########........"}},
      {"3: an offset continued in the next byte",
       Job("~*r1A~*b3M~*b3W\x1F\x02\x80~*rB"),
       {wide + "#......."}},
      {"9: replacement with offset and count continued, then an empty row repeats it",
       Job("~*r1A~*b9M~*b12W\x7F\x01\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF~*b0W~*rB"),
       {std::string(128, '.') + std::string(72, '#'),
        std::string(128, '.') + std::string(72, '#')}},
      {"9: a run with offset and count continued",
       Job("~*r1A~*b9M~*b4W\xFF\x00\x02\x0F~*rB"),
       {std::string(24, '.') +
        [] {
          std::string runs;
          for (int i = 0; i < 35; ++i) runs += "....####";
          return runs;
        }()}},
      {"combined escapes with data between the parameters",
       Job("~*r1A~*b0m1w\xFF"
           "2M~*b2W\x00\x0F~*rB"),
       {"########", "....####"}},
  };
  // In mode 1, the pair \x02\xC3 repeats its byte three times ("##....##" thrice), and \x00\xFF
  // adds one black byte, 32 pixels in all. In mode 2, \x80 does nothing and \xFE repeats \xAA
  // three times. In mode 9's run, an offset of 3 continues with \x00 to stay 3, and a count of 31
  // continues with \x02 to 33, plus two: 35 repeats of \x0F after 24 white pixels.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPicture(pcl::DecodePcl(c.job), c.picture);
  }
}

// Cases covering where rows and blocks land: vertical offsets, raster width and height limits,
// deltas outside the row, cursor moves and pages.
TEST(PclDecoderTest, PlacesRowsAndBlocks) {
  struct Case {
    const char* name;
    Bytes job;
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"a y offset leaves blank rows and clears the delta seed",
       Job("~*r1A~*b3M~*b2W\x00\xFF~*b2Y~*b2W\x01\xF0~*rB"),
       {"########........", "................", "................", "........####...."}},
      {"raster width clips the row, raster height the rows",
       Job("~*r12S~*r2T~*r1A~*b0M~*b2W\xFF\xFF~*b1W\xFF~*b1W\xFF~*rB"),
       {"############", "########...."}},
      {"a delta past the row's end is dropped",
       Job("~*r8S~*r1A~*b3M~*b3W\x20\xF0\xFF~*b2W\x05\xFF~*rB"),
       {"####....", "####...."}},
      {"deltas beyond an empty row write nothing",
       Job("~*r8S~*b3M~*b2W\x05\xFF~*b9M~*b2W\x28\xAA"),
       {"........", "........"}},
      {"blocks at absolute and relative cursor positions",
       Job("~*t75R~*p0x0Y~*r1A~*b1W\xFF~*rB~*p+32x+8Y~*r1A~*b1W\xFF~*rB"),
       {"########........", "................", "................", "........########"}},
      {"start mode 0 ignores the cursor's column, decipoints move it",
       Job("~*r1A~*b1W\xF0~*rB~&a120H~*r0A~*b1W\x0F~*rB~*r1A~*b1W\xFF~*rB"),
       {"####................", "....####............", "............########"}},
      {"a second page is not drawn",
       Job("~E~*r1A~*b1W\xFF~*rB~E~*r1A~*b1W\x0F~*rB\f~*b1W\x0F"),
       {"########"}},
      {"job control, text and unknown escapes with their data are passed over",
       Job("~%-12345X@PJL ENTER LANGUAGE=PCL\r\n~E~&l0O~(s3W~~~Text~&k1W~*o1Q~*b1W\xFF"),
       {"########"}},
  };
  // In the y-offset case, the two skipped rows reset the delta seed to white, so \x01\xF0 writes
  // its byte at byte 1 of a blank row, not over the first row's black. Under ~*r12S a two-byte
  // black row shows only 12 pixels, and ~*r2T keeps two of the three rows sent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPicture(pcl::DecodePcl(c.job), c.picture);
  }
}

// In multi-plane rows, each V transfer is one plane and the W ends the row; how the planes combine
// depends on the count and sign set by ~*r#U or by ~*g#W.
TEST(PclDecoderTest, DrawsPlanesInTheirColours) {
  struct Case {
    const char* name;
    Bytes job;
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {"-3 planes: cyan, magenta, yellow; a row that ends early repeats in a delta mode and "
       "clears in the others",
       Job("~*r-3U~*r1A~*b3M~*b2V\x00\xFF~*b2V\x00\xFF~*b2W\x00\xF0~*bW~*b2M~*b2W\x00\x0F~*rB"),
       {"####BBBB", "####BBBB", "....CCCC"}},
      {"3 planes: red, green, blue light on black",
       Job("~*r3U~*r1A~*b0M~*b1V\xF0~*b1V\x3C~*b1W\x0F~*rB"),
       {"RRYYCCBB"}},
      {"-4 planes: black, cyan, magenta, yellow",
       Job("~*r-4U~*r1A~*b0M~*b1V\xC0~*b1V\x30~*b1V\x0C~*b1W\x03~*rB"),
       {"##CCMMYY"}},
      {"configured: three inks at one resolution are cyan, magenta and yellow",
       Job("~*g20W\x02\x03\x01\x2C\x01\x2C\x00\x02\x01\x2C\x01\x2C\x00\x02\x01\x2C\x01\x2C"
           "\x00\x02~*r1A~*b0M~*b1V\xC0~*b1V\x40~*b1W\x40~*rB"),
       {"C#......"}},
  };
  // For red, green and blue, planes \xF0, \x3C and \x0F light pixels 0-1 red only, 2-3 red and
  // green (yellow), 4-5 green and blue (cyan), and 6-7 blue. In the -3 case, the row sent in mode
  // 2 carries only its cyan plane and the other planes clear, leaving "....CCCC".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPicture(pcl::DecodePcl(c.job), c.picture);
  }
}

// A configured layout of four inks with different resolutions and level counts, decoded into one
// bitmap at the finest resolution.
TEST(PclDecoderTest, ConfiguresInksOfSeveralResolutionsAndLevels) {
  // Black at 600 dpi in two levels, the inks at 300 dpi in four: two black rows, then the
  // low and high plane of each ink.
  const Bytes job =
      Job("~*g26W\x02\x04\x02\x58\x02\x58\x00\x02\x01\x2C\x01\x2C\x00\x04\x01\x2C\x01\x2C\x00\x04"
          "\x01\x2C\x01\x2C\x00\x04~*r1A~*b0M~*b1V\x80~*b1V\x40~*b1V\x90~*b1V\x50~*bV~*bV~*bV~*bW"
          "~*rB");
  const bmp::Bitmap bitmap = pcl::DecodePcl(job);
  // 23622 pixels a metre is 600 dots an inch, black's resolution.
  EXPECT_EQ(bitmap.Form().XPelsPerMeter, 23622);
  ASSERT_EQ(bitmap.Width(), 16);
  ASSERT_EQ(bitmap.Height(), 2);
  // Black covers one pixel of 600 dpi, each ink pixel two by two of them.
  EXPECT_EQ(bitmap.ColourAt(0, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(bitmap.ColourAt(1, 1) & 0xFFFFFF, 0x000000u);
  // Both pixels lie in the same 2 by 2 ink cell, so they must match.
  EXPECT_EQ(bitmap.ColourAt(1, 0), bitmap.ColourAt(0, 1));
  EXPECT_EQ(bitmap.ColourAt(4, 0) & 0xFFFFFF, kWhite);
  EXPECT_EQ(bitmap.ColourAt(8, 1) & 0xFFFFFF, kWhite);
  // Cyan at level 3 of 3 (both planes) is full cyan; levels 1 and 2 are lighter, in order.
  const bmp::Rgb low = bitmap.ColourAt(1, 0) & 0xFFFFFF;
  const bmp::Rgb middle = bitmap.ColourAt(2, 1) & 0xFFFFFF;
  EXPECT_EQ(bitmap.ColourAt(7, 1) & 0xFFFFFF, 0x00FFFFu);
  EXPECT_EQ(middle & 0x00FFFF, 0x00FFFFu);
  EXPECT_EQ(low & 0x00FFFF, 0x00FFFFu);
  EXPECT_LT(0u, middle >> 16);
  EXPECT_LT(middle >> 16, low >> 16);
  EXPECT_LT(low >> 16, 0xFFu);
  // Eight bits a pixel for this mixture of levels, as the next test also expects.
  EXPECT_EQ(bitmap.BitCount(), 8);
}

// The output bit depth is the smallest that holds every colour the plane layout can make: 1 bit
// for one plane, 4 for eight CMY colours, 8 for inks in two and four levels, and 24 for sixteen
// levels each.
TEST(PclDecoderTest, KeepsTheFewestBitsThatHoldTheColoursThePlanesMake) {
  const std::string fourInks = "~*g26W\x02\x04"s + "\x00\x4B\x00\x4B\x00\x02"s +
                               "\x00\x4B\x00\x4B\x00\x04"s + "\x00\x4B\x00\x4B\x00\x04"s +
                               "\x00\x4B\x00\x4B\x00\x04"s;
  // The same ink description, but with sixteen levels for every ink.
  std::string sixteenLevels = "~*g26W\x02\x04"s;
  for (int ink = 0; ink < 4; ++ink) sixteenLevels += "\x00\x4B\x00\x4B\x00\x10"s;
  struct Case {
    const char* name;
    Bytes job;
    std::uint16_t bitCount;
  };
  const Case cases[] = {
      {"one plane", Job("~*b1W\x80~*b1W\x40"), 1},
      {"cyan, magenta, yellow", Job("~*r-3U~*b1V\xC0~*b1V\x80~*b1W\x80"), 4},
      {"black in two levels, the inks in four",
       Job(fourInks + "~*b1V\x80~*b1V\x40~*b1V\x40~*bV~*bV~*bV~*bW"), 8},
      {"four inks in sixteen levels",
       Job(sixteenLevels + "~*b1V\x80~*b1V\x80~*b1V\x80~*b1V\x80~*b1V\x40~*b1V\x40~*b1V\x40"
                           "~*b1V\x40~*bV~*bV~*bV~*bV~*bV~*bV~*bV~*bW"),
       24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bmp::Bitmap bitmap = pcl::DecodePcl(c.job);
    EXPECT_EQ(bitmap.BitCount(), c.bitCount);
    EXPECT_EQ(bitmap.ColourAt(0, 0) & 0xFFFFFF, 0x000000u);
    // Pixel 1 of the last row is expected cyan in the multi-plane cases and black in the one-plane
    // case.
    EXPECT_EQ(bitmap.ColourAt(1, bitmap.Height() - 1) & 0xFFFFFF,
              c.bitCount == 1 ? 0x000000u : 0x00FFFFu);
    EXPECT_EQ(bitmap.ColourAt(7, 0) & 0xFFFFFF, kWhite);
  }
}

// Sixteen planes a row, four inks of sixteen levels, each plane 4 kB of run-length data, every
// row unlike the one before: a third of the largest area, and more bytes than a page may hold.
std::string ManyInkedRows() {
  std::string job = "~*g26W\x02\x04";
  for (int ink = 0; ink < 4; ++ink) job += "\x00\x4B\x00\x4B\x00\x10"s;
  job += "~*r1A~*b1M";
  for (int row = 0; row < 1100; ++row) {
    std::string plane;
    // Each pair repeats its byte over its count, and 16 pairs make one plane's data. Alternating
    // \xFF and \xAA by row keeps each row unlike the one before, so no row can be repeated from
    // its predecessor.
    for (int run = 0; run < 16; ++run) plane += {'\xFF', row % 2 == 0 ? '\xFF' : '\xAA'};
    job += "~*b";
    // Fifteen planes with lower-case v and a sixteenth with W, combined in one escape, make one
    // row of sixteen planes.
    for (int slot = 0; slot < 15; ++slot) job += "32v" + plane;
    job += "32W" + plane;
  }
  return job;
}

// Each refused job must give the shared prefix followed by exactly its reason.
TEST(PclDecoderTest, RefusesWhatItCannotDraw) {
  const std::string notPcl = "Error: Not a valid PCL image: ";
  struct Case {
    const char* name;
    Bytes job;
    std::string reason;
  };
  // Rows without data count as no raster. A raster width of a billion, rows or blocks far apart,
  // and the many inked rows each exceed the image limit.
  const Case cases[] = {
      {"nothing", {}, "no raster graphics"},
      {"text and settings only", Job("~E~&l0OHello\f"), "no raster graphics"},
      {"rows of nothing", Job("~*r1A~*b0W~*bW~*rB"), "no raster graphics"},
      {"a transfer cut short", Job("~*b10W\x01\x02"), "data cut short"},
      {"an unknown command's count beyond the end", Job("~*b1W\xFF~(s100W\x01"), "data cut short"},
      {"an offset past every row the limit allows",
       Job("~*b3M~*b33003W\x1F"s + std::string(33000, '\xFF') + "\x00\xFF"s), "no raster graphics"},
      {"compression mode 5", Job("~*b5M~*b1W\x00"), "compression mode 5"},
      {"a raster width past the limit", Job("~*r1000000000S~*b1W\xFF"), "image too large"},
      {"more rows than a page may hold", Job(ManyInkedRows()), "image too large"},
      {"rows too far apart", Job("~*b1W\xFF~*b100000000Y~*b1W\xFF"), "image too large"},
      {"blocks too far apart", Job("~*r1A~*b1W\xFF~*rB~*p1000000000x1000000000Y~*r1A~*b1W\xFF~*rB"),
       "image too large"},
      {"blocks of different resolutions", Job("~*t75R~*b1W\xFF~*rB~*t300R~*b1W\xFF~*rB"),
       "raster blocks of different resolutions"},
      {"configured with one level", Job("~*g8W\x02\x01\x00\x4B\x00\x4B\x00\x01~*b1W\xFF"),
       "unsupported raster configuration"},
      {"configured in an unknown format", Job("~*g8W\x03\x01\x00\x4B\x00\x4B\x00\x02"),
       "unsupported raster configuration"},
      {"configured resolutions that do not divide",
       Job("~*g26W\x02\x04\x00\xC8\x00\xC8\x00\x02"s + "\x00\x4B\x00\x4B\x00\x02"s +
           "\x00\x4B\x00\x4B\x00\x02"s + "\x00\x4B\x00\x4B\x00\x02"s + "~*b1W\xFF"s),
       "unsupported raster configuration"},
      {"configured with a count that lies", Job("~*g9W\x02\x01\x00\x4B\x00\x4B\x00\x02\x00"),
       "unsupported raster configuration"},
  };
  for (const Case& c : cases) {
    // The lambda captures the case by reference; FailureOf yields the error text, empty when the
    // decode succeeds.
    EXPECT_EQ(FailureOf([&c] { pcl::DecodePcl(c.job); }), notPcl + c.reason) << c.name;
  }
}

// Cutting a real job at every length must either decode or fail with the PCL error prefix; any
// other message fails the check.
TEST(PclDecoderTest, EveryCutOfAJobDecodesOrIsRefused) {
  for (const char* name : {"mono-ljet4.pcl", "colour-cdj550.pcl"}) {
    const Bytes job = Fixture(name);
    for (std::size_t size = 0; size < job.size(); ++size) {
      // The size runs from 0 to one byte short of the whole job, so the empty job is included.
      const Bytes cut(job.begin(), job.begin() + static_cast<std::ptrdiff_t>(size));
      const std::string failure = FailureOf([&cut] { pcl::DecodePcl(cut); });
      EXPECT_TRUE(failure.empty() || failure.starts_with("Error: Not a valid PCL image: "))
          << name << " cut at " << size << ": " << failure;
    }
  }
}

TEST(PclDecoderTest, TellsRasterJobsFromOtherBytes) {
  // PJL job control with spaces around '=' placed before a DeskJet job; IsPcl must look past it.
  Bytes behindJobControl = Job("~%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE = PCL\n");
  const Bytes deskjet = Fixture("mono-deskjet.pcl");
  behindJobControl.insert(behindJobControl.end(), deskjet.begin(), deskjet.end());
  struct Case {
    const char* name;
    Bytes bytes;
    bool pcl;
  };
  const Case cases[] = {
      {"LaserJet 4", Fixture("mono-ljet4.pcl"), true},
      {"DeskJet 550C", Fixture("colour-cdj550.pcl"), true},
      {"DeskJet 500C", Fixture("colour-djet500c.pcl"), true},
      {"behind PJL", behindJobControl, true},
      {"nothing", {}, false},
      {"a BMP",
       ReadFileBytes(KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/tds-mono-640x480.bmp"), false},
      {"PostScript", Fixture("mono.ps"), false},
      {"PCL text without raster", Job("~E~&l0OHello\f~E"), false},
      {"PJL alone", Job("~%-12345X@PJL INFO STATUS\r\n"), false},
      {"a raster transfer not at the start", Job("Hello~*b1W\xFF"), false},
  };
  // The BMP sample and the PostScript file must be rejected, as must PCL text without raster, PJL
  // alone and a raster transfer after leading text.
  for (const Case& c : cases) EXPECT_EQ(pcl::IsPcl(c.bytes), c.pcl) << c.name;
}

}  // namespace
}  // namespace kavrel::testing
