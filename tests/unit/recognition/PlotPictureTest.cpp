// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "FakeParts.h"
#include "formats/hpgl/HpglFormat.h"
#include "recognition/PlotPicture.h"

namespace kavrel::testing {
namespace {

// Hands the text's bytes to the parser as a span, without copying.
hpgl::Plot PlotOf(const std::string& text) {
  return hpgl::ParseHpgl(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A millimetre of paper is 40 plotter units; the pens' default width is 0.35 mm.
TEST(PlotPictureTest, ThePlotFillsTheWidthWithAMillimetreOfPaperAroundIt) {
  FakePlotCanvas canvas;
  const hpgl::Plot plot =
      PlotOf("IN;SP1;PU1000,1000;PD5000,1000,5000,3000;SP2;PU3000,2000;PD3000,2000;");
  const bmp::Bitmap picture = DrawPlot(plot, canvas, 1000);
  // 4000 units drawn, 40 + 7 units of paper and half a pen either side.
  const double scale = 1000.0 / (4000 + 2 * 47);
  EXPECT_EQ(picture.Width(), 1000);
  // 2094 units times the scale is about 511.5, rounded up to 512.
  EXPECT_EQ(picture.Height(), static_cast<int>(std::ceil((2000 + 2 * 47) * scale)));
  ASSERT_EQ(canvas.strokes.size(), 2u);
  const auto& line = canvas.strokes[0];
  ASSERT_EQ(line.points.size(), 3u);
  EXPECT_NEAR(line.points[0].X, 47 * scale, 1e-9);
  // The plot's lowest y, 1000, lands at the bottom margin of the picture.
  EXPECT_NEAR(line.points[0].Y, (2000 + 47) * scale, 1e-9) << "y runs down the picture";
  EXPECT_NEAR(line.points[2].X, (4000 + 47) * scale, 1e-9);
  EXPECT_NEAR(line.points[2].Y, 47 * scale, 1e-9);
  // The pen width is scaled like the coordinates.
  EXPECT_NEAR(line.width, 0.35 * 40 * scale, 1e-9);
  EXPECT_EQ(line.colour, bmp::MakeRgb(0, 0, 0));
  EXPECT_EQ(canvas.strokes[1].colour, bmp::MakeRgb(255, 0, 0)) << "pen 2 is red";
  EXPECT_EQ(canvas.strokes[1].points.size(), 1u) << "a dot";
  // 40 units a millimetre is 40000 a metre, so pixels per metre is the scale times 40000.
  EXPECT_EQ(picture.Form().XPelsPerMeter, std::lround(scale * 40000));
  EXPECT_EQ(picture.BitCount(), 8) << "few colours are indexed";
}

TEST(PlotPictureTest, PlotsOfAnyExtentStayWithinTheBitmapsLimit) {
  struct Case {
    const char* plot;
    std::int32_t width;
  };
  // Extents reach about two billion units in x, in y or in both, and one case is a single point.
  const Case cases[] = {
      {"IN;SP1;PA0,0;PD0,1000000000;", 4096},
      {"IN;SP1;PA0,0;PD1000000000,1;", 4096},
      {"IN;SP1;PA-1073741824,-1073741824;PD1073741824,1073741824;", 1024},
      {"IN;SP1;PA5,5;PD5,5;", 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot);
    FakePlotCanvas canvas;
    const bmp::Bitmap picture = DrawPlot(PlotOf(c.plot), canvas, c.width);
    // At four bytes a pixel the product stays within the bitmap limit, and 64-bit arithmetic keeps
    // the check itself from overflowing.
    EXPECT_LE(std::uint64_t(picture.Width()) * std::uint64_t(picture.Height()),
              bmp::Bitmap::kMaxRgbBytes / 4);
    EXPECT_LE(picture.Width(), c.width);
    for (const auto& stroke : canvas.strokes) {
      EXPECT_GE(stroke.width, 1.0) << "never thinner than a pixel";
      for (const CanvasPoint& p : stroke.points) {
        // Points may touch the right and bottom edges but never pass them.
        EXPECT_TRUE(p.X >= 0 && p.X <= picture.Width() && p.Y >= 0 && p.Y <= picture.Height());
      }
    }
  }
}

// Hands back a picture of as many colours as asked, whatever was drawn.
class ColourfulCanvas final : public PlotCanvas {
 public:
  explicit ColourfulCanvas(std::uint32_t colours) : colours_(colours) {}
  void Start(std::int32_t width, std::int32_t height) override {
    image_ = {width, height, {}};
    for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i) {
      // Pixel i gets (i mod colours) times 97 as its opaque RGB, so colours must not be zero.
      image_.Pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(i % colours_ * 97));
    }
  }
  void Stroke(std::span<const CanvasPoint> /*points*/, bmp::Rgb /*colour*/,
              double /*width*/) override {}
  bmp::Rgb32Image Finish() override { return image_; }

 private:
  std::uint32_t colours_;
  bmp::Rgb32Image image_;
};

TEST(PlotPictureTest, SmoothEdgesKeepSixteenLevelsAChannelWhereThatKeepsThePictureIndexed) {
  const hpgl::Plot plot = PlotOf("IN;SP1;PA0,0;PD4000,3000;");
  struct Case {
    std::uint32_t colours;
    std::uint16_t bitCount;
    bool coarser;
  };
  // 256 colours fit a palette as they are. 600 stay 8-bit once each channel is rounded to sixteen
  // levels, and 60000 give 24 bits, rounded all the same.
  for (const Case c : {Case{256, 8, false}, Case{600, 8, true}, Case{60000, 24, true}}) {
    SCOPED_TRACE(c.colours);
    ColourfulCanvas canvas(c.colours);
    const bmp::Bitmap picture = DrawPlot(plot, canvas, 400);
    EXPECT_EQ(picture.BitCount(), c.bitCount);
    // 97 * 300 is 0x0071AC: its blue and green are between the sixteen levels.
    const bmp::Rgb colour = picture.ColourAt(300 % picture.Width(), 300 / picture.Width());
    if (c.colours > 300) {
      // Rounding moves each channel to the nearest multiple of 0x11, so 0x71 becomes 0x77 and 0xAC
      // becomes 0xAA.
      EXPECT_EQ(colour, c.coarser ? bmp::MakeRgb(0, 0x77, 0xAA) : bmp::MakeRgb(0, 0x71, 0xAC));
    }
  }
}

}  // namespace
}  // namespace kavrel::testing
