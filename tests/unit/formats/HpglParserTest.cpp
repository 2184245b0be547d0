// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FailureOf.h"
#include "FileBytes.h"
#include "base/KavrelError.h"
#include "formats/hpgl/HpglFormat.h"

namespace kavrel::testing {
namespace {

using namespace std::literals;
using hpgl::Box;
using hpgl::Plot;
using hpgl::Point;
using hpgl::Stroke;

// Copies each character of the text as one byte, so escapes such as \x1b and high bytes such as
// \xC5 reach the parser unchanged.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Runs the parser on text. A refused plot comes out as an exception, which the refusal tests catch
// with FailureOf.
Plot Parse(std::string_view text) {
  return hpgl::ParseHpgl(Bytes(text));
}

// One stroke the parser should produce: the pen number it carries and its points, in drawing
// order.
struct Expected {
  int pen;
  std::vector<Point> points;
};

// Compares the stroke count, then each stroke's pen and point count, then its coordinates within
// 1e-6. A count mismatch stops the check, so the indexing that follows never runs past either
// vector. On failure the name is printed with the stroke and point index.
void ExpectStrokes(const Plot& plot, const std::vector<Expected>& expected,
                   const std::string& name) {
  ASSERT_EQ(plot.strokes.size(), expected.size()) << name;
  for (std::size_t s = 0; s < expected.size(); ++s) {
    const Stroke& stroke = plot.strokes[s];
    EXPECT_EQ(stroke.pen, expected[s].pen) << name << ", stroke " << s;
    ASSERT_EQ(stroke.points.size(), expected[s].points.size()) << name << ", stroke " << s;
    for (std::size_t i = 0; i < stroke.points.size(); ++i) {
      EXPECT_NEAR(stroke.points[i].x, expected[s].points[i].x, 1e-6)
          << name << " " << s << "/" << i;
      EXPECT_NEAR(stroke.points[i].y, expected[s].points[i].y, 1e-6)
          << name << " " << s << "/" << i;
    }
  }
}

// Bounding box of every point in the strokes, built by widening the box one point at a time.
Box Extent(const std::vector<Stroke>& strokes) {
  // Starts inverted, low at +1e300 and high at -1e300, so the first point sets both corners; with
  // no points the box stays inverted.
  Box box{{1e300, 1e300}, {-1e300, -1e300}};
  for (const Stroke& stroke : strokes) {
    for (const Point& p : stroke.points) {
      box = {{std::min(box.low.x, p.x), std::min(box.low.y, p.y)},
             {std::max(box.high.x, p.x), std::max(box.high.y, p.y)}};
    }
  }
  return box;
}

// True when inner lies within outer on both axes; the 1e-6 slack absorbs rounding from scaling and
// rotation.
bool Inside(const Box& inner, const Box& outer) {
  const double slack = 1e-6;
  return inner.low.x >= outer.low.x - slack && inner.low.y >= outer.low.y - slack &&
         inner.high.x <= outer.high.x + slack && inner.high.y <= outer.high.y + slack;
}

// A named plot and the strokes it must yield; the text is a view of a literal, so it stays valid
// for the whole test.
struct PlotCase {
  const char* name;
  std::string_view plot;
  std::vector<Expected> strokes;
};

// Each case starts from IN and checks every stroke's pen and points. Together they show that a
// stroke opens at the pen's position when it goes down and closes when the pen lifts or changes.
TEST(HpglParserTest, DrawsWhatThePenDraws) {
  // Coordinate of the middle point of a 90-degree arc of radius 100 drawn in 45-degree chords: cos
  // 45 degrees times 100.
  const double r = 100 / std::sqrt(2.0);
  // In "user units", SC maps 0..10 onto the IP area 0..1000 by 0..2000, so user (10,10) lands at
  // (1000,2000) and PR-5,0 moves back 500. With the isotropic flag on a 2000 by 1000 area, one
  // unit is 100 on both axes and the 1000-wide square sits centred, from x 500 to 1500. By factor,
  // SC0,2,0,3,2 gives 2 and 3 plotter units per user unit from P1 at 100,100, so (10,10) becomes
  // (120,130).
  const std::vector<PlotCase> cases{
      {"a square",
       "IN;SP1;PU0,0;PD100,0,100,100,0,100,0,0;",
       {{1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}}},
      {"relative moves",
       "IN;SP2;PU10,10;PR;PD50,0,0,50;PU;PA0,0;PD0,-20;",
       {{2, {{10, 10}, {60, 10}, {60, 60}}}, {2, {{0, 0}, {0, -20}}}}},
      {"lifting the pen starts a stroke",
       "IN;SP1;PA0,0;PD10,0;PU20,0;PD30,0;",
       {{1, {{0, 0}, {10, 0}}}, {1, {{20, 0}, {30, 0}}}}},
      {"a new pen starts a stroke",
       "IN;SP1;PD10,0;SP3;PD20,0;",
       {{1, {{0, 0}, {10, 0}}}, {3, {{10, 0}, {20, 0}}}}},
      {"no pen draws nothing", "IN;SP0;PD10,0;SP4;PD20,0;", {{4, {{10, 0}, {20, 0}}}}},
      {"no separators, ending inside a point",
       "IN;SP1;PU0,0PD10,0PD10,10,20",
       {{1, {{0, 0}, {10, 0}, {10, 10}}}}},
      {"lower case, blanks and line ends", "in\nsp1\npu 0 0\npd 5 5 ;\n", {{1, {{0, 0}, {5, 5}}}}},
      {"decimals and signs", "IN;SP1;PU-0.5,+2.25;PD.5,-1;", {{1, {{-0.5, 2.25}, {0.5, -1}}}}},
      {"user units",
       "IN;IP0,0,1000,2000;SC0,10,0,10;SP1;PU0,0;PD10,10;PR-5,0;",
       {{1, {{0, 0}, {1000, 2000}, {500, 2000}}}}},
      {"isotropic units centred",
       "IN;IP0,0,2000,1000;SC0,10,0,10,1;SP1;PU0,0;PD10,10;",
       {{1, {{500, 0}, {1500, 1000}}}}},
      {"units by factor",
       "IN;IP100,100;SC0,2,0,3,2;SP1;PU0,0;PD10,10;",
       {{1, {{100, 100}, {120, 130}}}}},
      {"scaling off again",
       "IN;IP0,0,1000,1000;SC0,10,0,10;SC;SP1;PU0,0;PD10,10;",
       {{1, {{0, 0}, {10, 10}}}}},
      {"the window clips",
       "IN;IW0,0,50,50;SP1;PU-10,25;PD100,25;PU60,0;PD70,0;",
       {{1, {{0, 25}, {50, 25}}}}},
      {"a quarter turn", "IN;RO90;SP1;PU0,0;PD100,0;", {{1, {{0, 0}, {0, 100}}}}},
      {"an arc from the pen",
       "IN;SP1;PU100,0;PD;AA0,0,90,45;",
       {{1, {{100, 0}, {r, r}, {0, 100}}}}},
      {"a relative arc, clockwise",
       "IN;SP1;PU0,100;PD;AR0,-100,-90,90;",
       {{1, {{0, 100}, {100, 0}}}}},
      {"a rectangle leaves the pen up",
       "IN;SP1;PU10,10;EA30,40;PA50,50;",
       {{1, {{10, 10}, {30, 10}, {30, 40}, {10, 40}, {10, 10}}}}},
      {"a relative filled rectangle as its outline",
       "IN;SP1;PU10,10;RR20,30;",
       {{1, {{10, 10}, {30, 10}, {30, 40}, {10, 40}, {10, 10}}}}},
      {"a wedge", "IN;SP1;PU0,0;EW100,0,90,90;", {{1, {{0, 0}, {100, 0}, {0, 100}, {0, 0}}}}},
      {"line type 0: dots at the points",
       "IN;SP1;LT0;PU0,0;PD10,0,20,0;",
       {{1, {{0, 0}}}, {1, {{10, 0}}}, {1, {{20, 0}}}}},
      {"encoded polyline, 7-bit", "IN;SP1;PE7<=__Ge__Ge;", {{1, {{0, 0}, {100, 0}, {100, 100}}}}},
      {"encoded polyline, 8-bit, pen and fraction",
       "IN;PE:\xC5<=\xBF\xBF>\xC1G\xC2\xBF;",
       {{3, {{0, 0}, {50, 0}}}}},
      {"device control and PCL around the plot",
       "\x1b.I81;;17:\x1b.N;19:\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1b"
       "E\x1b%-1B"
       "IN;SP1;PD\x1b.B10,0;\x1b%0A\x1b&l1O PD99,99;\x1b%1BPD10,10;",
       {{1, {{0, 0}, {10, 0}, {10, 10}}}}},
      {"unknown instructions and comments skipped",
       "IN;ZZ1,2,3;CO\"PD5,5;\";VS10;SP1;FS4;PD10,0;",
       {{1, {{0, 0}, {10, 0}}}}},
  };
  // In "no pen draws nothing", SP0 lets PD10,0 move without drawing, so pen 4's stroke starts at
  // 10,0. In the window case, IW0,0,50,50 cuts the line from -10 to 100 down to 0..50 and drops
  // the 60..70 line entirely.
  for (const PlotCase& c : cases) ExpectStrokes(Parse(c.plot), c.strokes, c.name);
}

// CI draws a closed circle around the current point and then leaves the pen at the centre in the
// up state, which the following PD stroke reveals by starting there.
TEST(HpglParserTest, CircleIsClosedAroundThePenInChordsOfItsAngle) {
  struct Case {
    std::string_view plot;
    std::size_t points;
  };
  // Point counts are chords plus one closing point. The default gives 72 chords of 5 degrees and
  // 45 gives 8. An angle of 0.01 yields 720, as if 0.5 degrees, and 500 yields two. A radius of
  // -100 still gives a circle of radius 100, here in four chords.
  for (const Case& c : {Case{"CI100;", 73}, Case{"CI100,45;", 9}, Case{"CI100,0.01;", 721},
                        Case{"CI100,500;", 3}, Case{"CI-100,90;", 5}}) {
    // PD500,450 after the circle makes a second stroke, whose first point shows where CI left the
    // pen.
    const Plot plot = Parse("IN;SP1;PU500,500;" + std::string(c.plot) + "PD500,450;");
    ASSERT_EQ(plot.strokes.size(), 2u) << c.plot;
    const std::vector<Point>& circle = plot.strokes[0].points;
    EXPECT_EQ(circle.size(), c.points) << c.plot;
    // Closed means the last point repeats the first exactly, not just within tolerance.
    EXPECT_EQ(circle.front(), circle.back()) << c.plot;
    for (const Point& p : circle) {
      EXPECT_NEAR(std::hypot(p.x - 500, p.y - 500), 100, 1e-6) << c.plot;
    }
    // The drawn box of a radius-100 circle at 500,500 stays within 400..600, and its 200-unit
    // width shows that points land on both x extremes.
    EXPECT_TRUE(Inside(plot.drawn, {{400, 400}, {600, 600}})) << c.plot;
    EXPECT_NEAR(plot.drawn.high.x - plot.drawn.low.x, 200, 1e-6) << c.plot;
    // The pen is back at the centre, and up.
    EXPECT_EQ(plot.strokes[1].points.front(), (Point{500, 500})) << c.plot;
  }
}

TEST(HpglParserTest, LineTypesBreakLinesIntoTheirDashes) {
  // P1 to P2 is 5000 units across its diagonal, so each percent of pattern is 50 units.
  const std::vector<PlotCase> cases{
      {"half on, half off",
       "LT2,10;PD1000,0;",
       {{1, {{0, 0}, {250, 0}}}, {1, {{500, 0}, {750, 0}}}}},
      {"the default length, 4 percent",
       "LT3;PD600,0;",
       {{1, {{0, 0}, {140, 0}}}, {1, {{200, 0}, {340, 0}}}, {1, {{400, 0}, {540, 0}}}}},
      {"a dash goes on round a corner",
       "LT2,10;PD100,0,100,400;",
       {{1, {{0, 0}, {100, 0}, {100, 150}}}}},
      {"length in millimetres",
       "LT2,2,1;PD160,0;",
       {{1, {{0, 0}, {40, 0}}}, {1, {{80, 0}, {120, 0}}}}},
      {"adaptive: whole patterns in each line",
       "LT-2,6;PD1000,0;",
       {{1, {{0, 0}, {500.0 / 3, 0}}},
        {1, {{1000.0 / 3, 0}, {500, 0}}},
        {1, {{2000.0 / 3, 0}, {2500.0 / 3, 0}}}}},
      {"dash and dot",
       "LT4,10;PD600,0;",
       {{1, {{0, 0}, {400, 0}}}, {1, {{450, 0}}}, {1, {{500, 0}, {600, 0}}}}},
      {"solid again", "LT2,10;LT;PD1000,0;", {{1, {{0, 0}, {1000, 0}}}}},
  };
  // For "half on, half off", LT2,10 is 10 percent, a 500-unit pattern, so 250 drawn and 250
  // skipped repeat along the 1000-unit line. LT3 at 4 percent is 200 units: a dash of 140 and a
  // gap of 60. In millimetres, 2 mm is 80 units, so the dashes are 40. Adaptive LT-2,6 stretches
  // the 300-unit pattern so that three whole patterns fill the line, each 1000/3 long. LT4,10
  // gives a 400 dash, a dot at 450, then the next pattern at 500.
  for (const PlotCase& c : cases) {
    ExpectStrokes(Parse("IN;IP0,0,3000,4000;SP1;PU0,0;" + std::string(c.plot)), c.strokes, c.name);
  }
  // An "I" is one stroke from the baseline to the cap height, unbroken by the pattern.
  const Plot label = Parse("IN;IP0,0,3000,4000;SP1;LT2,1;SI0.1,0.1;PU0,0;LBI\x03");
  ASSERT_EQ(label.strokes.size(), 1u);
  ASSERT_EQ(label.strokes[0].points.size(), 2u);
  EXPECT_NEAR(label.strokes[0].points[0].y, 40, 1e-6);
  EXPECT_NEAR(label.strokes[0].points[1].y, 0, 1e-6);
}

// One label test: the text after the common prefix, a box per character that its strokes must lie
// in, and the pen's position after the label.
struct LabelCase {
  const char* name;
  std::string_view plot;
  // The body each character's strokes must lie in, and where the pen ends.
  std::vector<Box> bodies;
  // Read from the first point of the last stroke, the one that PD;PR0,0 makes after the label.
  Point end;
};

// SI0.2,0.3 makes characters 80 units wide and 120 high; cells are 120 by 240.
TEST(HpglParserTest, LabelsLieInTheirCharacterCellsAndAdvance) {
  // For "centred on the pen", two 80-wide characters with a 40 gap span 200 units, so LO5 starts
  // them at 1000 - 100 = 900 and drops them by half the 120 height, to 940; the end is 900 plus
  // two cells of 120. For CP2,-1 the label starts two cells right, at 1240, and one line down, at
  // 1000 - 240 = 760.
  const std::vector<LabelCase> cases{
      {"left to right",
       "LBHA\x03",
       {{{1000, 1000}, {1080, 1120}}, {{1120, 1000}, {1200, 1120}}},
       {1240, 1000}},
      {"upwards",
       "DI0,1;LBHA\x03",
       {{{880, 1000}, {1000, 1080}}, {{880, 1120}, {1000, 1200}}},
       {1000, 1240}},
      {"a terminator of our own, not drawn",
       "DT*;LBHA*",
       {{{1000, 1000}, {1080, 1120}}, {{1120, 1000}, {1200, 1120}}},
       {1240, 1000}},
      {"a space and a backspace",
       "LBH \bA\x03",
       {{{1000, 1000}, {1080, 1120}}, {{1120, 1000}, {1200, 1120}}},
       {1240, 1000}},
      {"a new line",
       "LBH\r\nA\x03",
       {{{1000, 1000}, {1080, 1120}}, {{1000, 760}, {1080, 880}}},
       {1120, 760}},
      {"centred on the pen",
       "LO5;LBHH\x03",
       {{{900, 940}, {980, 1060}}, {{1020, 940}, {1100, 1060}}},
       {1140, 940}},
      {"moved by whole cells first", "CP2,-1;LBH\x03", {{{1240, 760}, {1320, 880}}}, {1360, 760}},
  };
  for (const LabelCase& c : cases) {
    // Every case ends the label with ;PD;PR0,0, so that a one-point stroke marks where the label
    // left the pen.
    const Plot plot = Parse("IN;SP1;SI0.2,0.3;PU1000,1000;" + std::string(c.plot) + ";PD;PR0,0;");
    // Each glyph of H and A is three strokes; the last stroke is the dot at the pen's end.
    ASSERT_EQ(plot.strokes.size(), 3 * c.bodies.size() + 1) << c.name;
    for (std::size_t i = 0; i < c.bodies.size(); ++i) {
      // Slices three strokes per character, relying on H and A each drawing exactly three.
      const std::vector<Stroke> glyph(
          plot.strokes.begin() + 3 * static_cast<std::ptrdiff_t>(i),
          plot.strokes.begin() + 3 * static_cast<std::ptrdiff_t>(i + 1));
      const Box extent = Extent(glyph);
      EXPECT_TRUE(Inside(extent, c.bodies[i])) << c.name << ", character " << i;
      // The glyph fills its body, not a corner of it.
      const Box& body = c.bodies[i];
      // Compares the ink's width plus height with 0.6 of the body's, so a glyph drawn too small or
      // squeezed into a corner fails even though it lies inside.
      EXPECT_GT(extent.high.x - extent.low.x + extent.high.y - extent.low.y,
                0.6 * (body.high.x - body.low.x + body.high.y - body.low.y))
          << c.name << ", character " << i;
    }
    EXPECT_NEAR(plot.strokes.back().points.front().x, c.end.x, 1e-6) << c.name;
    EXPECT_NEAR(plot.strokes.back().points.front().y, c.end.y, 1e-6) << c.name;
  }
  // A label the data ends is drawn as far as it goes.
  const Plot unended = Parse("IN;SP1;SI0.2,0.3;PU1000,1000;LBH");
  ASSERT_EQ(unended.strokes.size(), 3u);
  EXPECT_TRUE(Inside(unended.drawn, {{1000, 1000}, {1080, 1120}}));
}

// At 5 plotter units per font unit, the uprights at 5 and 75 are font columns 1 and 15, drawn from
// the cap height of 120 down to 0.
TEST(HpglParserTest, GlyphsAreTheSimplexStrokes) {
  // H: two uprights and a bar; the body's 16 font units across are 80 plotter units here.
  const Plot plot = Parse("IN;SP1;SI0.2,0.3;PU0,0;LBH\x03");
  ExpectStrokes(plot,
                {{1, {{5, 120}, {5, 0}}},
                 {1, {{75, 120}, {75, 0}}},
                 {1, {{5, 1320.0 / 21}, {75, 1320.0 / 21}}}},
                "H");
}

// Checks the default palette, colours set with PC and CR, pen widths, and how pen numbers past the
// pen count map.
TEST(HpglParserTest, PensKeepTheirColoursAndWidths) {
  const Plot conventional = Parse("IN;SP1;PD1,1;SP9;PD2,2;");
  ASSERT_EQ(conventional.pens.size(), 10u);
  // Pen 0 is white and pens 1 to 7 follow; pens 8 and 9 repeat the colours of pens 1 and 2. The
  // vector has 10 entries after SP9, one per pen up to the highest used.
  const std::vector<hpgl::Rgb> expected{{255, 255, 255}, {0, 0, 0},   {255, 0, 0},   {0, 255, 0},
                                        {255, 255, 0},   {0, 0, 255}, {255, 0, 255}, {0, 255, 255},
                                        {0, 0, 0},       {255, 0, 0}};
  EXPECT_EQ(conventional.pens, expected);

  // CR sets each channel's range to 0..100, so PC2,50,0,100 scales to 127.5, 0 and 255, expected
  // as 128, 0 and 255. PW0.7,2 sets only pen 2's width.
  const Plot named = Parse(
      "IN;NP4;PC1,255,128,0;CR0,100,0,100,0,100;PC2,50,0,100;PW0.5;SP1;PD1,1;PW0.7,2;SP2;PD2,2;"
      "SP6;PU3,3;PD4,4;");
  EXPECT_EQ(named.pens[1], (hpgl::Rgb{255, 128, 0}));
  EXPECT_EQ(named.pens[2], (hpgl::Rgb{128, 0, 255}));
  ASSERT_EQ(named.strokes.size(), 3u);
  EXPECT_EQ(named.strokes[0].widthMm, 0.5);
  EXPECT_EQ(named.strokes[1].widthMm, 0.7);
  // Four pens: pen 6 is pen 2.
  EXPECT_EQ(named.strokes[2].pen, 2);

  // Widths relative to the 5000-unit diagonal: 1 percent is 50 units, 1.25 mm.
  const Plot relative = Parse("IN;IP0,0,3000,4000;WU1;PW1;SP1;PD1,1;");
  // EXPECT_DOUBLE_EQ tolerates last-place rounding in the product of units and millimetres.
  EXPECT_DOUBLE_EQ(relative.strokes[0].widthMm, 1.25);
}

// p1 and p2 report the IP corners. The drawn box covers every stroke point, including the pen-up
// start at -5,7 that opens the stroke.
TEST(HpglParserTest, ReportsItsBounds) {
  const Plot plot = Parse("IN;IP100,200,300,400;SP1;PU-5,7;PD20,-30;");
  // hardClip does not follow the IP corners set in this plot.
  EXPECT_EQ(plot.hardClip, (Box{{0, 0}, {11040, 7721}}));
  EXPECT_EQ(plot.p1, (Point{100, 200}));
  EXPECT_EQ(plot.p2, (Point{300, 400}));
  EXPECT_EQ(plot.drawn, (Box{{-5, -30}, {20, 7}}));
}

// A plot file written by another program: the parser must recognise it and return the graticule,
// the trace and the labels, in that order.
TEST(HpglParserTest, ReadsAPlotMadeByAnotherDriver) {
  const std::vector<std::uint8_t> bytes =
      ReadFileBytes(KAVREL_SOURCE_DIR "/tests/data/hpgl/scope.hpgl");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(hpgl::IsHpgl(bytes));
  const Plot plot = hpgl::ParseHpgl(bytes);
  // The graticule, then the trace, then the labels' strokes.
  ASSERT_GT(plot.strokes.size(), 21u);
  for (std::size_t i = 0; i < 20; ++i) {
    const Stroke& line = plot.strokes[i];
    EXPECT_EQ(line.pen, 1);
    ASSERT_EQ(line.points.size(), 2u);
    // Each graticule line is vertical or horizontal, checked by exactly equal x or exactly equal
    // y.
    EXPECT_TRUE(line.points[0].x == line.points[1].x || line.points[0].y == line.points[1].y);
  }
  // The graticule's corners; the trace spans its full width but not its full height.
  EXPECT_EQ(Extent({plot.strokes.begin(), plot.strokes.begin() + 20}),
            (Box{{1016, 1016}, {3838, 3273}}));
  // The trace is one unbroken 101-point polyline in the graticule's pen.
  const Stroke& trace = plot.strokes[20];
  EXPECT_EQ(trace.pen, 1);
  EXPECT_EQ(trace.points.size(), 101u);
  EXPECT_EQ(Extent({trace}), (Box{{1016, 1298}, {3838, 2991}}));
  for (auto label = plot.strokes.begin() + 21; label != plot.strokes.end(); ++label) {
    EXPECT_EQ(label->pen, 2);
  }
  // Both labels sit below the graticule, from its left edge, within its width.
  const Box labels = Extent({plot.strokes.begin() + 21, plot.strokes.end()});
  // The label strokes, all in pen 2, sit in the 170-unit band under the graticule; a high.x past
  // 2709 shows they run well across it.
  EXPECT_TRUE(Inside(labels, {{1016, 846}, {3838, 1016}}));
  EXPECT_GT(labels.high.x, 2709);
  EXPECT_EQ(plot.drawn.high, (Point{3838, 3273}));
}

// Leading blanks, device-control escapes and PJL before the instructions, missing separators and
// lower case still count as HP-GL. Empty input, binary headers, PostScript and English words that
// begin with instruction letters do not.
TEST(HpglParserTest, TellsHpglFromOtherBytes) {
  struct Case {
    std::string_view bytes;
    bool hpgl;
  };
  for (const Case& c : {
           Case{"IN;SP1;PA0,0;PD100,100;", true},
           {"in;sp1;pu0,0;", true},
           {" \r\nDF;SP1;PU100 100;", true},
           {"SP1PU0,0PD10,10", true},
           {"IN;", true},
           {"\x1b.(\x1b.I81;;17:\x1b.N;19:IN;SP1;", true},
           {"\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1b"
            "E\x1b%-1BBP;IN;PW0.35;",
            true},
           {"IN;DT*;LBHello*", true},
           {"", false},
           {"BM6\x10\x00\x00\x00\x00\x00\x00\x36\x04"sv, false},
           {"%!PS-Adobe-3.0\n", false},
           {"\x0a\x05\x01\x08\x00\x00"sv, false},
           {"IN THE BEGINNING WAS THE WORD", false},
           {"PUT THE PEN DOWN", false},
           {"Hello, world", false},
           {"\x1b"
            "E\x1b*r1A\x1b*b2W\x00\xff\x1b*rB"sv,
            false},
           {"IN\x00\x01\xfe\xff"sv, false},
       }) {
    // Bytes builds a vector from the whole view, so the NULs inside the sv literals reach IsHpgl.
    EXPECT_EQ(hpgl::IsHpgl(Bytes(c.bytes)), c.hpgl) << '"' << c.bytes << '"';
  }
}

// A plot is refused when it holds no instruction at all, or when nothing it would draw survives:
// pen-up moves only, non-finite coordinates, a huge circle, a near-zero scale range that blows a
// one-unit circle up, or a coordinate near 1e26.
TEST(HpglParserTest, RefusesWhatDrawsNothing) {
  struct Case {
    std::string_view plot;
    const char* message;
  };
  for (const Case& c : {
           Case{"", "Error: Not a valid HP-GL image: no instructions"},
           {"\x00\xff\x10garbage"sv, "Error: Not a valid HP-GL image: no instructions"},
           {"IN;SP1;PU100,100;PA200,200;", "Error: Not a valid HP-GL image: nothing drawn"},
           {"IN;SP1;PAnan,inf;PDinf,-nan;", "Error: Not a valid HP-GL image: nothing drawn"},
           {"IN;SP1;CI1000000000000000000000000000000;",
            "Error: Not a valid HP-GL image: nothing drawn"},
           {"IN;SC0,0.000000000001,0,0.000000000001;SP1;CI1;",
            "Error: Not a valid HP-GL image: nothing drawn"},
           {"IN;SP1;PD99999999999999999999999999,1;",
            "Error: Not a valid HP-GL image: nothing drawn"},
       }) {
    // FailureOf returns the caught error's message, compared here with the full text including the
    // "Error: " prefix.
    EXPECT_EQ(FailureOf([&] { Parse(c.plot); }), c.message) << c.plot;
  }
}

// Hostile plots end in bounded time and memory: within the budget, or refused.
TEST(HpglParserTest, HostilePlotsStayBounded) {
  // 1.1 million groups of two points, 2.2 million points in all, are expected to exceed the point
  // budget.
  std::string manyPoints = "IN;SP1;PD";
  for (int i = 0; i < 1'100'000; ++i) manyPoints += "0,0,9,9,";
  EXPECT_EQ(FailureOf([&] { Parse(manyPoints); }),
            "Error: Not a valid HP-GL image: too many points");
  // A 0.5 mm pattern is 20 units, so a billion-unit line would hold fifty million patterns; it
  // must be refused rather than built.
  EXPECT_EQ(FailureOf([] { Parse("IN;SP1;LT2,0.5,1;PD1000000000,0;"); }),
            "Error: Not a valid HP-GL image: too many strokes");

  // A pattern finer than any pen is drawn solid rather than in a billion pieces.
  EXPECT_EQ(Parse("IN;IP0,0,0,0;SP1;LT2;PD1000000000,0;").strokes.size(), 1u);

  // A hundred thousand repeats of one point add nothing, and the output stays a single stroke.
  std::string samePoint = "IN;SP1;PD";
  for (int i = 0; i < 100'000; ++i) samePoint += "5,5,";
  EXPECT_EQ(Parse(samePoint).strokes.size(), 1u);

  // A PE run of 100,000 characters and an SI of ten thousand nines must still yield only finite
  // points.
  std::string endless = "IN;SP1;PD1,1;PE";
  endless += std::string(100'000, '?');
  endless += ";SI" + std::string(10'000, '9') + ",1;LBX";
  const Plot plot = Parse(endless);
  // The check runs over whatever strokes come out, however many there are.
  for (const Stroke& stroke : plot.strokes) {
    for (const Point& p : stroke.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

}  // namespace
}  // namespace kavrel::testing
