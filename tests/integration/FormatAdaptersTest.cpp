// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FailureOf.h"
#include "FileBytes.h"
#include "Ghostscript.h"
#include "NetpbmImage.h"
#include "PictureMatch.h"
#include "TemporaryFolder.h"
#include "TiffBuilder.h"
#include "base/KavrelError.h"
#include "formats/hpgl/HpglFormat.h"
#include "platform/plot/QtPlotCanvas.h"
#include "platform/postscript/GhostscriptRenderer.h"
#include "platform/tiff/LibTiffDecoder.h"
#include "recognition/PlotPicture.h"
#include "recognition/Recogniser.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kData = KAVREL_SOURCE_DIR "/tests/data/";

Bytes Text(const std::string& text) {
  return {text.begin(), text.end()};
}

// The real decoders, renderer and canvas behind the recogniser, as the program has them.
class FormatAdaptersTest : public ::testing::Test {
 protected:
  bmp::Bitmap Decode(const Bytes& bytes) {
    return recogniser.Decode(Recogniser::Recognise(bytes), bytes);
  }

  TemporaryFolder folder;
  LibTiffDecoder tiff;
  GhostscriptRenderer ghostscript;
  QtPlotCanvas canvas;
  Recogniser recogniser{tiff, ghostscript, canvas, kDefaultPlotWidth};
};

TEST_F(FormatAdaptersTest, TiffsFromImageMagickArePixelForPixelTheirSourceAtTheirOwnDepth) {
  struct Case {
    const char* file;
    const char* reference;
    std::uint16_t bitCount;
    std::int32_t pixelsPerMetre;  // 0: the file gives none
  };
  const Case cases[] = {
      {"palette-4bit.tif", "picture.ppm", 4, 5906},
      {"palette-4bit-packbits.tif", "picture.ppm", 4, 5906},
      {"palette-4bit-lzw.tif", "picture.ppm", 4, 5906},
      {"rgb-packbits.tif", "picture.ppm", 24, 0},
      {"rgb-lzw-big-endian.tif", "picture.ppm", 24, 0},
      {"rgb-tiled.tif", "picture.ppm", 24, 0},
      {"grey-8bit-lzw.tif", "grey.ppm", 8, 0},
      {"mono-1bit-packbits.tif", "mono.pbm", 1, 0},
      {"mono-1bit-tiled-big-endian.tif", "mono.pbm", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const bmp::Bitmap picture = Decode(ReadFileBytes(kData + "tiff/" + c.file));
    EXPECT_EQ(picture.BitCount(), c.bitCount);
    EXPECT_EQ(PixelsDiffering(picture, ReadNetpbm(kData + "tiff/" + c.reference)), 0);
    EXPECT_EQ(picture.Form().XPelsPerMeter, c.pixelsPerMetre);
  }
}

// What the core's check would refuse reaches the library here unchecked: it must still refuse
// without a crash or a buffer by the size the header claims (the sanitizers watch).
TEST_F(FormatAdaptersTest, LibtiffRefusesHostileFilesOnItsOwnToo) {
  const auto with = [](const std::vector<std::pair<std::uint16_t, std::uint32_t>>& changes) {
    std::vector<TiffEntry> entries = BilevelEntries();
    for (const auto& [tag, value] : changes) {
      std::erase_if(entries, [tag](const TiffEntry& e) { return e.tag == tag; });
      entries.push_back({tag, 4, {value}});
    }
    std::ranges::sort(entries, {}, &TiffEntry::tag);
    return BuildTiff(false, entries, kBilevelPixels);
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"a tile size of zero", with({{322, 0}, {323, 0}, {324, 8}, {325, 4}})},
      {"the largest size", with({{256, 0xFFFFFFFF}, {257, 0xFFFFFFFF}})},
      {"a size just past the limit", with({{256, 2049}, {257, 2048}})},
      {"pixels beyond the end", with({{273, 1000000}})},
      {"an unknown compression", with({{259, 0x7777}})},
      {"the header alone", Bytes{'I', 'I', 42, 0, 8, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string failure =
        FailureOf([&] { tiff.DecodeTiff(c.bytes, bmp::Bitmap::kMaxRgbBytes / 4); });
    EXPECT_TRUE(failure.starts_with("Error: Not a valid TIFF image: ")) << failure;
    EXPECT_EQ(failure.find("hardcopy:"), std::string::npos) << "libtiff's name for the file";
  }

  const Bytes asBuilt = BuildTiff(false, BilevelEntries(), kBilevelPixels);
  EXPECT_EQ(FailureOf([&] { tiff.DecodeTiff(asBuilt, 32); }), "") << "as built, it is fine";
  EXPECT_EQ(FailureOf([&] { tiff.DecodeTiff(asBuilt, 31); }),
            "Error: Not a valid TIFF image: image too large");
  // A strip that claims four gigabytes is read for the bytes there are, never into a buffer of
  // the size claimed.
  EXPECT_EQ(FailureOf([&] { tiff.DecodeTiff(with({{279, 0xFFFFFFF0}}), 32); }), "");
}

// The EPS files are written at build time by Ghostscript's eps2write from the sources beside
// them; the references are those sources rendered by Ghostscript directly. eps2write rounds
// colours to the next level at times; apart from that, the edges of the text and the trace
// differ by the odd pixel.
TEST_F(FormatAdaptersTest, EpsFromEps2writeIsItsSourceAsGhostscriptRendersIt) {
  struct Case {
    const char* name;
    std::uint16_t bitCount;
    double mostDiffering;  // share of the pixels
  };
  const Case cases[] = {
      {"mono", 1, 0.0},
      {"screen", 24, 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bmp::Bitmap picture =
        Decode(ReadFileBytes(std::string(KAVREL_EPS_FIXTURES "/") + c.name + ".eps"));
    const bmp::Rgb32Image reference = RenderedByGhostscript(
        kData + "eps/" + c.name + ".ps", folder / "reference.ppm", 72, "-dEPSCrop");
    ASSERT_GT(reference.Width, 0);
    EXPECT_EQ(picture.BitCount(), c.bitCount) << "black and white stays 1-bit";
    EXPECT_LE(static_cast<double>(PixelsDiffering(picture, reference, 1)),
              c.mostDiffering * reference.Width * reference.Height);
  }
}

// A PostScript job is a program: it is given its page and nothing else.
TEST_F(FormatAdaptersTest, GhostscriptJobsReachNoFileAndAreStoppedAtTheirLimits) {
  // One limit at a time, the other beyond reach, so that each case meets the limit it is about
  // however busy the machine.
  GhostscriptRenderer shortOfTime({std::chrono::milliseconds(500), std::uint64_t{1} << 30});
  GhostscriptRenderer shortOfMemory({std::chrono::seconds(120), std::uint64_t{256} << 20});
  const std::string planted = folder / "planted.txt";
  const std::string prefix = "Error: Not a valid PostScript image: ";
  struct Case {
    const char* what;
    std::string program;
    std::string failure;  // empty: any refusal
    GhostscriptRenderer* renderer = nullptr;
  };
  const Case cases[] = {
      {"a loop without end", "%!PS\n{} loop\n", "the program ran longer than 500 ms", &shortOfTime},
      {"a file read", "%!PS\n(/etc/passwd) (r) file\n", "/invalidfileaccess in --file--"},
      {"a file written", "%!PS\n(" + planted + ") (w) file (x) writestring showpage\n",
       "/invalidfileaccess in --file--"},
      {"a pipe to a shell", "%!PS\n(%pipe%touch " + planted + ") (w) file\n",
       "/invalidfileaccess in --file--"},
      {"memory without end", "%!PS\n[ 300 { 10000000 string } repeat ] pop showpage\n",
       "/VMerror in --string--"},
      {"a page of ten billion pixels",
       "%!PS\n<< /PageSize [100000 100000] >> setpagedevice 0 0 moveto 9 9 lineto stroke "
       "showpage\n",
       ""},
      {"no page", "%!PS\n", "the program printed no page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes program = Text(c.program);
    const std::string failure = FailureOf([&] {
      GhostscriptRenderer& renderer = c.renderer != nullptr ? *c.renderer : shortOfMemory;
      renderer.RenderFirstPage({program, false, 72, bmp::Bitmap::kMaxRgbBytes / 4});
    });
    EXPECT_TRUE(failure.starts_with(prefix)) << failure;
    if (!c.failure.empty()) {
      EXPECT_EQ(failure, prefix + c.failure);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(planted));

  GhostscriptRenderer missing({std::chrono::seconds(5)}, "kavrel-no-such-interpreter");
  const Bytes page = Text("%!PS\nshowpage\n");
  EXPECT_EQ(FailureOf([&] {
              missing.RenderFirstPage({page, false, 72, 1000});
            }),
            prefix + "Ghostscript (gs) is not installed");
}

TEST_F(FormatAdaptersTest, PlotsAreDrawnAntiAliasedInTheirPensColours) {
  canvas.Start(40, 20);
  const CanvasPoint diagonal[] = {{2, 2}, {38, 17}};
  canvas.Stroke(diagonal, bmp::MakeRgb(0, 0, 0), 1.5);
  const CanvasPoint level[] = {{2, 10.5}, {38, 10.5}};
  canvas.Stroke(level, bmp::MakeRgb(255, 0, 0), 3);
  const CanvasPoint dot[] = {{5.5, 16.5}};
  canvas.Stroke(dot, bmp::MakeRgb(0, 0, 255), 3);
  const bmp::Rgb32Image image = canvas.Finish();
  ASSERT_EQ(image.Width, 40);
  int partial = 0;
  for (const bmp::Rgb pixel : image.Pixels) {
    const auto green = (pixel >> 8) & 0xFF;
    partial +=
        (pixel & 0xFFFFFF) == ((green << 16) | (green << 8) | green) && green > 0 && green < 255;
  }
  EXPECT_GT(partial, 10) << "greys along the diagonal's edges";
  EXPECT_EQ(image.At(30, 10), bmp::MakeRgb(255, 0, 0));
  EXPECT_EQ(image.At(5, 16), bmp::MakeRgb(0, 0, 255));
  EXPECT_EQ(image.At(20, 3), bmp::MakeRgb(255, 255, 255));
}

// pstoedit made scope.hpgl from scope.ps: at the plot's scale Ghostscript's rendering of the
// source and our drawing of the plot cover the same places, give or take a line's width. The
// labels differ in font, and pstoedit draws every line 0.35 mm wide where the source has
// 0.5 pt.
TEST_F(FormatAdaptersTest, APlotFromPstoeditCoversWhatItsSourceCovers) {
  const Bytes hpgl = ReadFileBytes(kData + "hpgl/scope.hpgl");
  const hpgl::Plot plot = hpgl::ParseHpgl(hpgl);
  const bmp::Bitmap picture = Decode(hpgl);
  EXPECT_EQ(picture.Width(), kDefaultPlotWidth);
  const bmp::Rgb32Image drawing = picture.ToRgb32();

  // The plot's own scale and placing, as the picture's resolution and margin say.
  const double scale = picture.Form().XPelsPerMeter / 40000.0;
  const double margin = (1 + 0.35 / 2) * 40;
  const double unitsPerPoint = 1016.0 / 72;
  // The page's lower left corner, as far as the plot reaches.
  const std::string size = "-g" +
                           std::to_string(std::lround((plot.drawn.high.x + margin) * scale)) + "x" +
                           std::to_string(std::lround((plot.drawn.high.y + margin) * scale));
  const bmp::Rgb32Image source = RenderedByGhostscript(
      kData + "hpgl/scope.ps", folder / "scope.ppm", scale * unitsPerPoint * 72, size);
  ASSERT_GT(source.Width, 0);
  const int left = static_cast<int>(std::lround((plot.drawn.low.x - margin) * scale));
  const int top =
      source.Height - static_cast<int>(std::lround((plot.drawn.high.y + margin) * scale));
  // All but 3% of the ink within 3 pixels of the other's (0.3% and 1.1% as made; a plot
  // misplaced by 8 pixels strays by 44%).
  EXPECT_LT(InkAstray(drawing, source, 3, left, top), 0.03);
  EXPECT_LT(InkAstray(source, drawing, 3, -left, -top), 0.03);
}

}  // namespace
}  // namespace kavrel::testing
