// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>

#include "base/KavrelError.h"
#include "capture/SourcesFile.h"

namespace kavrel::testing {
namespace {

// Tests ParseSourcesFile, which reads text holding one source per line, each followed by a target
// and an optional stamp, into SourceRequest values. Lines it cannot read are reported with the
// file name and line number. The first test covers comment lines, blank lines, CRLF endings, tabs,
// quoting with backslash escapes and a last line with no newline; the second covers each refusal
// message.
TEST(SourcesFileTest, OneSourceALineWithItsTargetAndPerhapsItsStamp) {
  const std::string text =
      "# The bench by the window\r\n"
      "serial:/dev/ttyUSB0?baud=19200  /home/lab/scope/tds##.png  \"~d ~t\"\n"
      "\n"
      "   # the rack\n"
      "\tserial:COM2 \"/home/lab/my scope/ths##.bmp\"\r\n"
      "\"serial:COM3\" \"/lab/\\\"quoted\\\" \\\\ ##.bmp\" \"a # is no comment here\"";
  const std::vector<SourceRequest> expected = {
      {"serial:/dev/ttyUSB0?baud=19200", "/home/lab/scope/tds##.png", "~d ~t"},
      {"serial:COM2", "/home/lab/my scope/ths##.bmp", std::nullopt},
      {"serial:COM3", "/lab/\"quoted\" \\ ##.bmp", "a # is no comment here"},
  };
  EXPECT_EQ(ParseSourcesFile(text, "sources"), expected);
  // A text holding only comments and blank lines yields no requests rather than an error.
  EXPECT_EQ(ParseSourcesFile("# none yet\n\n", "sources"), std::vector<SourceRequest>{});
}

TEST(SourcesFileTest, ALineNotUnderstoodIsNamedByFileAndNumber) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"serial:COM1 a.bmp\nserial:COM2\n", "f.sources:2: the source serial:COM2 has no target"},
      {"serial:COM1 \"\"", "f.sources:1: the source serial:COM1 has no target"},
      {"\n\nserial:COM1 \"a.bmp", "f.sources:3: a quote is not closed"},
      {"serial:COM1 /my scope/a.bmp ~d",
       "f.sources:1: more than a source, a target and a stamp; put a target with blanks in "
       "quotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseSourcesFile(c.text, "f.sources");
      ADD_FAILURE() << "taken";
    } catch (const KavrelError& refused) {
      EXPECT_EQ(std::string(refused.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace kavrel::testing
