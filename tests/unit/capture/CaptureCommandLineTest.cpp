// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/CaptureCommandLine.h"

namespace kavrel::testing {
namespace {

using Arguments = std::vector<std::string>;

// Each --source opens a new request, and the --target and --stamp that follow it, up to the next
// --source, fill in that request. --json may appear anywhere. Both the "--opt value" and
// "--opt=value" forms are accepted. A stamp never given stays nullopt, while "--stamp=" gives an
// empty stamp.
TEST(CaptureCommandLineTest, EachSourceTakesTheTargetAndStampThatFollowIt) {
  struct Case {
    Arguments arguments;
    // The expected requests, in command-line order, as {source, target, stamp}.
    std::vector<SourceRequest> sources;
    bool json;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{"--json"}, {}, true},
      {{"--source", "serial:/dev/ttyUSB0", "--target", "/scope/Tek##.bmp"},
       {{"serial:/dev/ttyUSB0", "/scope/Tek##.bmp", std::nullopt}},
       false},
      {{"--source=serial:/dev/ttyUSB0?baud=19200+parity=even", "--stamp", "~d ~t", "--target=a.png",
        "--json", "--source", "serial:COM2", "--target", "b##.bmp", "--stamp="},
       {{"serial:/dev/ttyUSB0?baud=19200+parity=even", "a.png", "~d ~t"},
        {"serial:COM2", "b##.bmp", ""}},
       true},
      // Values are taken as they are, dashes and all.
      {{"--source", "serial:COM1", "--target", "-x.bmp", "--stamp", "--json"},
       {{"serial:COM1", "-x.bmp", "--json"}},
       false},
  };
  for (const Case& c : cases) {
    // Printing the argument list with any failure shows which row of the table went wrong.
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CaptureCommand command = ParseCaptureCommandLine(c.arguments);
    // If the parser refuses a row, its Problem text is printed, showing why.
    EXPECT_EQ(command.Do, CaptureCommand::Serve) << command.Problem;
    EXPECT_EQ(command.Sources, c.sources);
    EXPECT_EQ(command.Json, c.json);
  }
}

// Every row must be refused with exactly this message. The texts are compared word for word, so
// changing a message in the parser means changing it here too.
TEST(CaptureCommandLineTest, WhatCannotBeServedIsRefusedSayingWhy) {
  struct Case {
    Arguments arguments;
    std::string problem;
  };
  // When a second --source arrives before a target, the error names the first source. A target or
  // stamp seen before any source is refused on its own. A bare flag such as --json refuses an
  // "=value".
  const Case cases[] = {
      {{"--sources", "x"}, "Unknown option '--sources'."},
      {{"-s"}, "Unknown option '-s'."},
      {{"serial:/dev/ttyUSB0"}, "Unexpected argument 'serial:/dev/ttyUSB0'."},
      {{"--source", "serial:COM1"}, "--source 'serial:COM1' has no --target."},
      {{"--source", "serial:COM1", "--stamp", "~t"}, "--source 'serial:COM1' has no --target."},
      {{"--source", "serial:COM1", "--source", "serial:COM2", "--target", "a.bmp"},
       "--source 'serial:COM1' has no --target."},
      {{"--target", "a.bmp", "--source", "serial:COM1"},
       "--target 'a.bmp' comes before any --source."},
      {{"--stamp", "~d", "--source", "serial:COM1"}, "--stamp '~d' comes before any --source."},
      {{"--source", "serial:COM1", "--target", "a.bmp", "--target", "b.bmp"},
       "--target is given twice for 'serial:COM1'."},
      {{"--source", "serial:COM1", "--target", "a.bmp", "--stamp", "~d", "--stamp", "~t"},
       "--stamp is given twice for 'serial:COM1'."},
      {{"--source", "serial:COM1", "--target", ""}, "--target for 'serial:COM1' is empty."},
      {{"--source", "serial:COM1", "--target"}, "Missing value after '--target'."},
      {{"--json=yes"}, "Option '--json' takes no value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CaptureCommand command = ParseCaptureCommandLine(c.arguments);
    EXPECT_EQ(command.Do, CaptureCommand::Refuse);
    EXPECT_EQ(command.Problem, c.problem);
  }
}

// Help and version win even when unknown options or an option lacking its value come with them, in
// any position shown here.
TEST(CaptureCommandLineTest, HelpAndVersionAnswerWhateverFollows) {
  EXPECT_EQ(ParseCaptureCommandLine({"--help"}).Do, CaptureCommand::Help);
  EXPECT_EQ(ParseCaptureCommandLine({"--json", "-h", "--bogus"}).Do, CaptureCommand::Help);
  EXPECT_EQ(ParseCaptureCommandLine({"--version"}).Do, CaptureCommand::Version);
  EXPECT_EQ(ParseCaptureCommandLine({"-v", "--source"}).Do, CaptureCommand::Version);
  // The help text must show --source together with its URI placeholder.
  EXPECT_NE(CaptureHelp().find("--source URI"), std::string::npos);
}

}  // namespace
}  // namespace kavrel::testing
