// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FailureOf.h"
#include "FakeParts.h"
#include "FileBytes.h"
#include "TiffBuilder.h"
#include "base/KavrelError.h"
#include "base/LittleEndian.h"
#include "recognition/Recogniser.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the path from KAVREL_SOURCE_DIR and "/", two adjacent string literals that join at
// compile time, so every fixture path is given relative to the source tree's root.
Bytes Fixture(const std::string& path) {
  return ReadFileBytes(std::string(KAVREL_SOURCE_DIR "/") + path);
}

// Copies each character as one byte, so an escape such as "\xff" becomes the byte 0xFF; a
// std::string made from a literal ends at its first zero byte, which is why streams holding zeros
// go through Raw instead.
Bytes Text(const std::string& text) {
  return {text.begin(), text.end()};
}

// A literal with the zero bytes inside it.
template <std::size_t N>
Bytes Raw(const char (&text)[N]) {
  // N counts the literal's terminating zero, so N - 1 drops only that one; zeros written inside
  // the literal stay, e.g. Raw("\x1bK\x02\x00") is four bytes, the last of them 0.
  return {text, text + N - 1};
}

// Each test gets fresh fakes, so what one test records in images.limits or postScript.jobs never
// shows in another.
class RecogniserTest : public ::testing::Test {
 protected:
  FakeImageDecoder images;
  FakePostScriptRenderer postScript;
  FakePlotCanvas canvas;
  // Members are built in declaration order, so the three fakes exist before the recogniser that is
  // given them; 300 is the width HP-GL plots are drawn at, as PlotsAreDrawnAtThePlotWidth checks.
  Recogniser recogniser{images, postScript, canvas, 300};
};

// Recognise is static and judges the bytes alone; the samples cover both PCX depths, both TIFF
// byte orders and several PCL and ESC/P printer dialects.
TEST_F(RecogniserTest, TellsEachFormatFromSamplesOfIndependentEncoders) {
  struct Case {
    const char* path;
    HardcopyFormat format;
  };
  const Case cases[] = {
      {"tools/virtual-scope/samples/tds-mono-640x480.bmp", HardcopyFormat::Bmp},
      {"tests/data/pcx/mono-1bit.pcx", HardcopyFormat::Pcx},
      {"tests/data/pcx/truecolour-24bit.pcx", HardcopyFormat::Pcx},
      {"tests/data/tiff/palette-4bit.tif", HardcopyFormat::Tiff},
      {"tests/data/tiff/rgb-lzw-big-endian.tif", HardcopyFormat::Tiff},
      {"tests/data/pcl/mono-ljet4.pcl", HardcopyFormat::Pcl},
      {"tests/data/pcl/mono-deskjet.pcl", HardcopyFormat::Pcl},
      {"tests/data/pcl/colour-cdj550.pcl", HardcopyFormat::Pcl},
      {"tests/data/pcl/modes-9-pcl3.pcl", HardcopyFormat::Pcl},
      {"tests/data/escp/epson-60x72.escp", HardcopyFormat::Escp},
      {"tests/data/escp/eps9high-60x216.escp", HardcopyFormat::Escp},
      {"tests/data/escp/epsonc-60x72.escp", HardcopyFormat::Escp},
      {"tests/data/escp/stcolor-180.escp", HardcopyFormat::Escp},
      {"tests/data/hpgl/scope.hpgl", HardcopyFormat::Hpgl},
      {"tests/data/eps/screen.ps", HardcopyFormat::PostScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Bytes bytes = Fixture(c.path);
    // An empty result stops the case before Recognise, which refuses an empty stream (the
    // "nothing" case below), so an unreadable fixture is not reported as a recognition failure.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(Recogniser::Recognise(bytes), c.format);
  }
}

TEST_F(RecogniserTest, TellsHandWrittenStreamsAndRefusesAnythingElseAsBefore) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<HardcopyFormat> format;
  };
  // Literals are split after "\x1b" because a hex escape takes every hex digit that follows:
  // "\x1bE" would be one escape, not ESC then 'E'. PJL in front of PostScript is passed over,
  // while PJL or PCL that carry no picture are refused.
  const Case cases[] = {
      {"HP-GL", Text("IN;SP1;PU100,100;PD200,200;"), HardcopyFormat::Hpgl},
      {"HP-GL/2 after PCL's switch", Text("\x1b%0BIN;SP1;PD100,100;PU;"), HardcopyFormat::Hpgl},
      {"PostScript after PJL", Text("\x1b%-12345X@PJL ENTER LANGUAGE=POSTSCRIPT\r\n%!\nshowpage"),
       HardcopyFormat::PostScript},
      {"PCL raster",
       Text("\x1b"
            "E\x1b*t75R\x1b*r1A\x1b*b1W\xff\x1b*rB\x1b"
            "E"),
       HardcopyFormat::Pcl},
      {"ESC/P bit image", Raw("\x1b@\x1bK\x02\x00\xff\x81\r\n"), HardcopyFormat::Escp},
      {"TIFF, big-endian", BuildTiff(true, BilevelEntries(), kBilevelPixels), HardcopyFormat::Tiff},
      {"GIF", Raw("GIF89a\x01\x00\x01\x00"), std::nullopt},
      {"text", Text("Hello, scope\r\n"), std::nullopt},
      {"PJL alone", Text("\x1b%-12345X@PJL JOB\r\n"), std::nullopt},
      {"PCL without raster",
       Text("\x1b"
            "E\x1b&l0O\x1b"
            "E"),
       std::nullopt},
      {"nothing", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case without a format must throw, and every refusal, whatever the lookalike, carries the
    // one message "Error: Not a valid bitmap".
    if (c.format) {
      EXPECT_EQ(Recogniser::Recognise(c.bytes), *c.format);
    } else {
      EXPECT_EQ(FailureOf([&] { Recogniser::Recognise(c.bytes); }), "Error: Not a valid bitmap");
    }
  }
}

// The fake decoder's picture is 16 by 2 at 1 bit with a two-entry palette; 3937 pixels a metre is
// 100 dots an inch (3937 / 39.37), and the bitmap keeps that resolution.
TEST_F(RecogniserTest, TiffsAreCheckedBeforeTheDecoderSeesThemAndHeldToTheBitmapsLimit) {
  images.picture = PackedImage{
      16, 2, PixelLayout::Indexed, 1, {0xFFFFFFFF, 0xFF000000}, 2, kBilevelPixels, 3937, 3937};
  const bmp::Bitmap bitmap =
      recogniser.Decode(HardcopyFormat::Tiff, BuildTiff(false, BilevelEntries(), kBilevelPixels));
  EXPECT_EQ(bitmap.BitCount(), 1);
  EXPECT_EQ(bitmap.ColourAt(0, 0), bmp::MakeRgb(0, 0, 0));
  EXPECT_EQ(bitmap.ColourAt(4, 0), bmp::MakeRgb(255, 255, 255));
  EXPECT_EQ(bitmap.Form().XPelsPerMeter, 3937);
  ASSERT_EQ(images.limits.size(), 1u);
  // The decoder is told the same pixel limit the renderer gets below, kMaxRgbBytes / 4, that is
  // the pixel count at four bytes a pixel.
  EXPECT_EQ(images.limits[0], bmp::Bitmap::kMaxRgbBytes / 4);

  // TIFF tags 322 and 323 are TileWidth and TileLength; type 3 is SHORT, and a value of 0 makes
  // tiles of no size.
  std::vector<TiffEntry> zeroTiles = BilevelEntries();
  zeroTiles.push_back({322, 3, {0}});
  zeroTiles.push_back({323, 3, {0}});
  EXPECT_EQ(FailureOf([&] {
              recogniser.Decode(HardcopyFormat::Tiff, BuildTiff(false, zeroTiles, kBilevelPixels));
            }),
            "Error: Not a valid TIFF image: tiles of an impossible size");
  // Still one recorded limit: the tiled TIFF was refused before the fake decoder was called for
  // it.
  EXPECT_EQ(images.limits.size(), 1u) << "never handed to the decoder";
}

// Each picture's own fields contradict one another; all are refused with "Bitmap image is not
// valid", without the "Error:" prefix the format checks use.
TEST_F(RecogniserTest, PicturesFromTheDecoderThatDisagreeWithThemselvesAreRefused) {
  const Bytes tiff = BuildTiff(false, BilevelEntries(), kBilevelPixels);
  struct Case {
    const char* what;
    PackedImage image;
  };
  // Worked numbers: 16 pixels at 1 bit need a 2-byte row, not 1; 16 RGB pixels need 48 bytes a
  // row, so 3 rows need 144, not 96; a 1-bit index allows 2 palette entries, not 3.
  const Case cases[] = {
      {"rows shorter than the width", {16, 2, PixelLayout::Indexed, 1, {0, 0}, 1, Bytes(4), 0, 0}},
      {"fewer rows than the height", {16, 3, PixelLayout::Rgb, 8, {}, 48, Bytes(96), 0, 0}},
      {"an index depth of 3 bits", {16, 2, PixelLayout::Indexed, 3, {0, 0}, 6, Bytes(12), 0, 0}},
      {"a palette larger than its depth",
       {16, 2, PixelLayout::Indexed, 1, {0, 0, 0}, 2, Bytes(4), 0, 0}},
      {"no size", {0, 0, PixelLayout::Rgb, 8, {}, 0, {}, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    images.picture = c.image;
    EXPECT_EQ(FailureOf([&] { recogniser.Decode(HardcopyFormat::Tiff, tiff); }),
              "Bitmap image is not valid");
  }
  // The byte 0x30 holds the 2-bit indices 0, 3, 0, 0 from the high bits down, so pixel 1 takes
  // entry 3, 0xFFFF0000, which is red; a bitmap has no 2-bit depth, so the result is 4-bit.
  images.picture =
      PackedImage{2, 1, PixelLayout::Indexed, 2, {1, 2, 3, 0xFFFF0000}, 1, {0x30}, 0, 0};
  const bmp::Bitmap fourBits = recogniser.Decode(HardcopyFormat::Tiff, tiff);
  EXPECT_EQ(fourBits.BitCount(), 4) << "2 bits as a bitmap has them";
  EXPECT_EQ(fourBits.ColourAt(1, 0), bmp::MakeRgb(255, 0, 0));
  // Alpha 0x80 over white: 255 - 128 = 127 on each channel.
  images.picture = PackedImage{1, 1, PixelLayout::RgbAlpha, 8, {}, 4, {0, 0, 0, 0x80}, 0, 0};
  EXPECT_EQ(recogniser.Decode(HardcopyFormat::Tiff, tiff).ColourAt(0, 0),
            bmp::MakeRgb(127, 127, 127))
      << "half transparent black over white paper";
}

// The bytes before "%!" (here 0x04, CR and LF) are cut off before the renderer sees the job; the
// EPSF header makes it encapsulated, and the fake's reply is a 16 by 2 PBM page.
TEST_F(RecogniserTest, PostScriptGoesToTheRendererWithoutWhatCameBeforeIt) {
  const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 16 2\nshowpage\n";
  postScript.page = Text("P4\n16 2\n");
  postScript.page.insert(postScript.page.end(), kBilevelPixels.begin(), kBilevelPixels.end());
  const bmp::Bitmap page = recogniser.Decode(HardcopyFormat::PostScript, Text("\x04\r\n" + eps));
  EXPECT_EQ(page.BitCount(), 1) << "black and white stays 1-bit";
  EXPECT_EQ(page.Width(), 16);
  // 72 dots an inch is 72 / 0.0254 = 2834.6 pixels a metre, rounded to 2835.
  EXPECT_EQ(page.Form().XPelsPerMeter, 2835) << "72 dots per inch";
  ASSERT_EQ(postScript.jobs.size(), 1u);
  EXPECT_EQ(postScript.jobs[0].first, Text(eps));
  EXPECT_TRUE(postScript.jobs[0].second.Encapsulated);
  EXPECT_EQ(postScript.jobs[0].second.DotsPerInch, 72);
  EXPECT_EQ(postScript.jobs[0].second.MostPixels, bmp::Bitmap::kMaxRgbBytes / 4);

  // With the fake giving back no page at all, Decode throws the PostScript refusal.
  postScript.page.clear();
  EXPECT_EQ(FailureOf([&] { recogniser.Decode(HardcopyFormat::PostScript, Text("%!\n")); }),
            "Error: Not a valid PostScript image: refused");
}

// The plot comes out 300 wide, the number the fixture's recogniser was built with.
TEST_F(RecogniserTest, PlotsAreDrawnAtThePlotWidth) {
  const bmp::Bitmap plot =
      recogniser.Decode(HardcopyFormat::Hpgl, Fixture("tests/data/hpgl/scope.hpgl"));
  EXPECT_EQ(plot.Width(), 300);
  EXPECT_FALSE(canvas.strokes.empty());
}

// Each hostile stream must end either in a refusal in its format's own words or in a picture of a
// stated width; none may take the process down.
TEST_F(RecogniserTest, HostileStreamsOfEveryFormatAreRefusedInTheirOwnWords) {
  // The loop builds about 40 MB of text: ten million points alternating between 1,1 and 2,2 under
  // one PD.
  std::string manyPoints = "IN;SP1;PD";
  // Reserving the full length up front lets the string grow once instead of many times.
  manyPoints.reserve(10'000'000 * 4 + 16);
  for (int i = 0; i < 10'000'000; ++i) manyPoints += i % 2 == 0 ? "1,1," : "2,2,";
  Bytes cutPcx = Fixture("tests/data/pcx/palette-8bit.pcx");
  // Half a PCX file keeps its header but ends inside the picture data.
  cutPcx.resize(cutPcx.size() / 2);
  // ESC * with mode 0x27 and the column count 0xFFFF little-endian asks for 65535 columns; in this
  // mode each column is three bytes, so 3 * 65535 bytes of data follow.
  Bytes wideEscp = Raw("\x1b@\x1b*\x27\xff\xff");
  wideEscp.resize(wideEscp.size() + std::size_t{3} * 65535, 0xFF);
  struct Case {
    const char* what;
    HardcopyFormat format;
    Bytes bytes;
    std::string failure;  // its start; empty: the picture is decoded, this wide
    std::int32_t width;
  };
  // Coordinates at both ends of int32 must end in "nothing drawn" rather than overflow; the PCL
  // case sets a row of 4 pixels with run-length compression whose runs ask for more than the row
  // holds, and it still decodes at width 4.
  const Case cases[] = {
      {"a PD with ten million points", HardcopyFormat::Hpgl, Text(manyPoints),
       "Error: Not a valid HP-GL image: too many points", 0},
      {"coordinates at the 32-bit limits", HardcopyFormat::Hpgl,
       Text("IN;SP1;PA-2147483648,-2147483648;PD2147483647,2147483647;"),
       "Error: Not a valid HP-GL image: nothing drawn", 0},
      {"a PCX cut short", HardcopyFormat::Pcx, cutPcx, "Error: Not a valid PCX image: ", 0},
      {"a run past the row", HardcopyFormat::Pcl,
       Raw("\x1b"
           "E\x1b*r4S\x1b*r1A\x1b*b1M\x1b*b4W\xff\x00\xff\x00\x1b*rB"),
       "", 4},
  };
  // A bit image far wider than any page is drawn as far as a bitmap holds it, or refused.
  try {
    // Either outcome passes: a picture no larger than the pixel limit, or the "image too large"
    // refusal.
    const bmp::Bitmap wide = recogniser.Decode(HardcopyFormat::Escp, wideEscp);
    EXPECT_LE(std::uint64_t(wide.Width()) * std::uint64_t(wide.Height()),
              bmp::Bitmap::kMaxRgbBytes / 4);
  } catch (const KavrelError& failure) {
    EXPECT_STREQ(failure.what(), "Error: Not a valid ESC/P image: image too large");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::int32_t width = 0;
    const std::string failure =
        FailureOf([&] { width = recogniser.Decode(c.format, c.bytes).Width(); });
    if (c.failure.empty()) {
      EXPECT_EQ(failure, "");
      EXPECT_EQ(width, c.width);
    } else {
      // Only the start of the message is fixed; the rest, such as the PCX reason, is printed if
      // the check fails.
      EXPECT_TRUE(failure.starts_with(c.failure)) << failure;
    }
  }
}

}  // namespace
}  // namespace kavrel::testing
