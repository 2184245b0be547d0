// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>

#include "BmpFixture.h"
#include "StampFakes.h"
#include "formats/bmp/BmpDecoder.h"
#include "stamp/CompileStamp.h"

namespace kavrel::testing {
namespace {

// The stamp is enabled with only the markup set, so position and font size keep their defaults.
CompiledStamp Compiled(std::string_view markup) {
  StampSettings settings;
  settings.Enabled = true;
  settings.Markup = markup;
  return CompileStamp(settings);
}

bmp::Bitmap Hardcopy(std::uint32_t width = 640) {
  return bmp::DecodeBmp(MakeBmp(width, 120, 8));
}

// Only the text of each drawn line is kept; positions are checked separately where they matter.
std::vector<std::string> DrawnTexts(const BlockTextPainter& painter) {
  std::vector<std::string> texts;
  texts.reserve(painter.lines.size());
  for (const auto& line : painter.lines) texts.push_back(line.text);
  return texts;
}

TEST(MessageStampTest, MarkupDrawsTextDateAndTime) {
  struct Case {
    const char* markup;
    std::vector<std::string> lines;
  };
  // ~d and ~t give the fixture's date and time, ~n starts a new line and ~~ gives one tilde; a
  // tilde before any other character, including capitals, gives that character, and % has no
  // special meaning.
  const Case cases[] = {
      {"~d ~t", {"07/03/2026 14:05:09"}},
      {"Taken ~t~non ~d", {"Taken 14:05:09", "on 07/03/2026"}},
      {"100% ~~ok", {"100% ~ok"}},
      {"%1:s %0:s", {"%1:s %0:s"}},
      {"~x~", {"x"}},
      {"~D", {"D"}},
      {"~T~N", {"TN"}},
  };
  for (const Case& c : cases) {
    StampWorld world;
    world.stamp = Compiled(c.markup);
    bmp::Bitmap bitmap = Hardcopy();
    world.Draw(bitmap);
    EXPECT_EQ(DrawnTexts(world.painter), c.lines) << c.markup;
  }
}

// A disabled stamp compiles as inactive but keeps its position and font size, even off the bitmap;
// markup that produces no text, whether empty or a lone ~, is inactive too.
TEST(MessageStampTest, StampThatLeavesNothingIsInactiveAndStillTakesItsPlace) {
  StampSettings off;
  off.PosX = 1000;
  off.PosY = -5;
  off.FontSize = 24;
  const CompiledStamp compiled = CompileStamp(off);
  EXPECT_FALSE(compiled.IsActive());
  EXPECT_EQ(compiled.X, 1000);
  EXPECT_EQ(compiled.Y, -5);
  EXPECT_EQ(compiled.FontSize, 24);

  for (const char* markup : {"", "~"}) {
    StampWorld world;
    world.stamp = Compiled(markup);
    EXPECT_FALSE(world.stamp.IsActive()) << '"' << markup << '"';
    bmp::Bitmap bitmap = Hardcopy();
    EXPECT_EQ(world.Draw(bitmap), "");
    EXPECT_TRUE(world.painter.lines.empty());
  }
}

TEST(MessageStampTest, LinesWrapBetweenWordsAtTheRightEdgeAndRunDown) {
  StampWorld world;
  StampSettings settings;
  settings.Enabled = true;
  // With a font size of 12 a character is 6 pixels wide, so 60 pixels hold ten characters, and
  // each line sits 12 rows below the one before it.
  settings.PosX = 40;  // 60 pixels to the right edge: ten characters
  settings.PosY = 10;
  settings.FontSize = 12;
  settings.Markup = "aaaa bbbb cccc abcdefghijklmnop d~n~nend";
  world.stamp = CompileStamp(settings);
  bmp::Bitmap bitmap = Hardcopy(100);
  EXPECT_EQ(world.Draw(bitmap), "aaaa bbbb cccc abcdefghijklmnop d\n\nend") << "the text drawn";
  // A word wider than the room, such as abcdefghijklmnop, is kept whole on its own line rather
  // than split, and ~n~n leaves an empty line.
  const std::vector<BlockTextPainter::Line> expected{
      {40, 10, "aaaa bbbb"}, {40, 22, "cccc"}, {40, 34, "abcdefghijklmnop"},
      {40, 46, "d"},         {40, 58, ""},     {40, 70, "end"},
  };
  EXPECT_EQ(world.painter.lines, expected);
  EXPECT_EQ(bitmap.ColourAt(40, 10), bmp::MakeRgb(255, 255, 255)) << "the cells reach the bitmap";
  EXPECT_EQ(bitmap.ColourAt(40, 16), bmp::MakeRgb(0, 0, 0));

  // At X = 100 no room is left on a 100-pixel bitmap, so nothing is drawn and the returned text is
  // empty.
  world.stamp.X = 100;
  EXPECT_EQ(world.Draw(bitmap), "") << "a stamp beyond the right edge draws nothing";
}

TEST(MessageStampTest, ALineThatExactlyFillsTheRoomStaysWhole) {
  StampWorld world;
  world.stamp = Compiled("aaaa bbbbb cc");
  // "aaaa bbbbb" is ten characters, exactly 60 pixels, and stays on one line; only "cc" wraps.
  world.stamp.X = 40;  // 60 pixels to the right edge: "aaaa bbbbb" exactly
  world.stamp.FontSize = 12;
  bmp::Bitmap bitmap = Hardcopy(100);
  world.Draw(bitmap);
  EXPECT_EQ(DrawnTexts(world.painter), (std::vector<std::string>{"aaaa bbbbb", "cc"}));
}

TEST(MessageStampTest, StampAboveTheTopShowsTheLowerPartOfItsFirstLine) {
  StampWorld world;
  world.stamp = Compiled("abc");
  world.stamp.X = 10;
  // Y = −6 with font 12 puts the line's rows 6 to 11 on bitmap rows 0 to 5, so row 0 shows its
  // middle, row 5 its lowest row, and row 6 keeps the colour it had.
  world.stamp.Y = -6;
  world.stamp.FontSize = 12;
  bmp::Bitmap bitmap = Hardcopy();
  const bmp::Bitmap before = bitmap;
  EXPECT_EQ(world.Draw(bitmap), "abc");
  EXPECT_EQ(bitmap.ColourAt(10, 0), bmp::MakeRgb(0, 0, 0)) << "the middle of the first line";
  EXPECT_EQ(bitmap.ColourAt(10, 5), bmp::MakeRgb(255, 255, 255)) << "its lowest row";
  EXPECT_EQ(bitmap.ColourAt(10, 6), before.ColourAt(10, 6)) << "nothing below it";
}

TEST(MessageStampTest, DateAndTimeFollowTheRegionalSettings) {
  LocaleFormats us;
  us.ShortDatePattern = "M/d/yy";
  us.TwentyFourHour = false;
  us.HourLeadingZero = false;
  LocaleFormats designatorFirst = us;
  designatorFirst.ShortDatePattern = "yyyy-MM-dd";
  designatorFirst.DesignatorFirst = true;
  designatorFirst.HourLeadingZero = true;
  designatorFirst.TimeSeparator = ".";
  designatorFirst.AmDesignator = "vorm.";
  designatorFirst.PmDesignator = "nachm.";
  LocaleFormats names;
  // In the date pattern, text between single quotes is copied as it is, and a doubled quote gives
  // one quote character, which yields "at'".
  names.ShortDatePattern = "dddd, d MMM yy 'at'''";
  names.ShortMonthNames[2] = "Mar";
  names.DayNames[6] = "Saturday";
  struct Case {
    const char* name;
    LocaleFormats formats;
    LocalDateTime now;
    std::string text;
  };
  const LocalDateTime afternoon{2026, 3, 7, 6, 14, 5, 9};
  const LocalDateTime midnight{2026, 3, 7, 6, 0, 30, 0};
  const Case cases[] = {
      {"day-month-year, 24-hour", LocaleFormats{}, afternoon, "07/03/2026 14:05:09"},
      {"12-hour, AM/PM after", us, afternoon, "3/7/26 2:05:09 PM"},
      {"12-hour after midnight", us, midnight, "3/7/26 12:30:00 AM"},
      {"designator first", designatorFirst, afternoon, "2026-03-07 nachm. 02.05.09"},
      {"names and quoted text", names, afternoon, "Saturday, 7 Mar 26 at' 14:05:09"},
  };
  for (const Case& c : cases) {
    BlockTextPainter painter;
    const CompiledStamp stamp = Compiled("~d ~t");
    MessageStamp messageStamp(c.formats, painter);
    bmp::Bitmap bitmap = Hardcopy();
    messageStamp.Draw(stamp, bitmap, c.now);
    EXPECT_EQ(DrawnTexts(painter), std::vector{c.text}) << c.name;
  }
}

TEST(MessageStampTest, MarkupIsCutToTheRecordOnACharacterBoundary) {
  const std::string a253(253, 'a');
  struct Case {
    std::string text;
    std::size_t kept;
  };
  // The markup is cut to at most 255 bytes without splitting a UTF-8 character: 253 a's, an a and
  // the two-byte é would end at byte 256, so the é is dropped and 254 bytes are kept, while the
  // three-byte € after 253 a's is dropped whole, keeping 253.
  const Case cases[] = {
      {std::string(256, 'a'), 255},
      {a253 + "a\xC3\xA9", 254},     // é would end at byte 256: left out whole
      {a253 + "\xC3\xA9", 255},      // é ends at byte 255: kept
      {a253 + "\xE2\x82\xAC", 253},  // € would end at byte 256
      {"\xF0\x9F\x93\x88 ~t", 7},    // four-byte characters, under the limit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittingMarkup(c.text), c.text.substr(0, c.kept)) << c.text.size() << " bytes";
  }
}

}  // namespace
}  // namespace kavrel::testing
