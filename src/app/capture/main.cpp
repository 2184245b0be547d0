// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/GuardedLoop.h"
#include "app/capture/CaptureProgram.h"
#include "capture/CaptureCommandLine.h"

namespace {

constexpr int kUsageError = 2;

int Answer(const kavrel::CaptureCommand& command) {
  switch (command.Do) {
    case kavrel::CaptureCommand::Help:
      std::fputs(kavrel::CaptureHelp().c_str(), stdout);
      return 0;
    case kavrel::CaptureCommand::Version:
      std::fputs("kavrel32-capture " KAVREL_VERSION "\n", stdout);
      return 0;
    case kavrel::CaptureCommand::Refuse:
    case kavrel::CaptureCommand::Serve:
      break;
  }
  std::fprintf(stderr,
               "kavrel32-capture: %s\nTry 'kavrel32-capture --help' for more information.\n",
               command.Problem.c_str());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails a write with EFBIG, reported, instead of killing us.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);  // likewise EPIPE, when the reader of a pipe goes away
  const kavrel::CaptureCommand command =
      kavrel::ParseCaptureCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command.Do != kavrel::CaptureCommand::Serve) return Answer(command);
  // The stamp needs Qt's painter and fonts, never a display: the offscreen platform, chosen
  // before the application is made. Qt sees none of the arguments, already read.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  kavrel::GuardedLoop<QGuiApplication> application(qtArgc, argv);
  try {
    kavrel::CaptureProgram program(command);
    return program.Run(application);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kavrel32-capture: %s\n", failure.what());
    return 1;
  }
}
