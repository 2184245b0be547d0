// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QTextStream>
#include <optional>

#include "QStringPrinter.h"
#include "app/CommandLine.h"

namespace kavrel {
namespace {

struct Answer {
  std::optional<int> exitCode;
  QString out;
  QString err;
};

Answer AnswerFor(QStringList arguments) {
  // The name goes in front because the argument list is read with the program's own name as its
  // first element, so each test passes only its options.
  arguments.prepend(QStringLiteral("kavrel32"));
  Answer answer;
  QTextStream out(&answer.out);
  QTextStream err(&answer.err);
  answer.exitCode = AnswerCommandLine(arguments, out, err);
  // The streams buffer their text, so they are flushed before the strings are returned and
  // compared.
  out.flush();
  err.flush();
  return answer;
}

TEST(CommandLineTest, HelpAndVersionAreAnsweredOnStandardOutput) {
  for (const char* option : {"--version", "-v"}) {
    const Answer answer = AnswerFor({QString::fromLatin1(option)});
    EXPECT_EQ(answer.exitCode, 0) << option;
    // The version line is the program name, one space, the KAVREL_VERSION macro and a newline,
    // built by joining string literals.
    EXPECT_EQ(answer.out, QStringLiteral("kavrel32 " KAVREL_VERSION "\n")) << option;
    EXPECT_TRUE(answer.err.isEmpty()) << option;
  }
  for (const char* option : {"--help", "-h"}) {
    const Answer answer = AnswerFor({QString::fromLatin1(option)});
    EXPECT_EQ(answer.exitCode, 0) << option;
    EXPECT_TRUE(answer.out.contains(QStringLiteral("-v, --version"))) << answer.out.toStdString();
    EXPECT_TRUE(answer.out.contains(QStringLiteral("RS-232"))) << answer.out.toStdString();
    // Qt's own options are accepted, as the last test shows, but the help text never lists them.
    EXPECT_FALSE(answer.out.contains(QStringLiteral("platform"))) << "Qt's options stay hidden";
  }
}

// The last case shows that an unknown option is refused even when a known one such as --version
// comes before it.
TEST(CommandLineTest, WhatItDoesNotKnowIsRefusedWithExitCodeTwo) {
  const struct {
    QStringList arguments;
    QString message;
  } cases[] = {
      {{"--bogus"}, "kavrel32: Unknown option 'bogus'."},
      {{"-x"}, "kavrel32: Unknown option 'x'."},
      {{"capture.bmp"}, "kavrel32: Unexpected argument 'capture.bmp'."},
      {{"-platform"}, "kavrel32: Missing value after '-platform'."},
      {{"--version", "--bogus"}, "kavrel32: Unknown option 'bogus'."},
  };
  for (const auto& c : cases) {
    const Answer answer = AnswerFor(c.arguments);
    EXPECT_EQ(answer.exitCode, 2) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(answer.out.isEmpty());
    // Every refusal is one message line followed by the same hint line, and nothing goes to
    // standard output.
    EXPECT_EQ(answer.err, c.message + "\nTry 'kavrel32 --help' for more information.\n");
  }
}

TEST(CommandLineTest, NoArgumentsOrQtsOwnOptionsOpenTheWindow) {
  const QStringList cases[] = {
      {},
      {"-platform", "offscreen"},
      {"-style=fusion"},
      {"-session", "1048e2b4d7-1"},
      {"-reverse", "-display", ":1"},
  };
  for (const QStringList& arguments : cases) {
    const Answer answer = AnswerFor(arguments);
    // No exit code means the program carries on and opens its window; Qt's options pass silently,
    // including -platform when it has its value.
    EXPECT_EQ(answer.exitCode, std::nullopt) << arguments.join(' ').toStdString();
    EXPECT_TRUE(answer.out.isEmpty() && answer.err.isEmpty());
  }
}

}  // namespace
}  // namespace kavrel
