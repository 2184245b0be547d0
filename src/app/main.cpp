// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <csignal>
#include <exception>
#include <optional>

#include "app/ApplicationError.h"
#include "app/CommandLine.h"
#include "app/GuardedApplication.h"
#include "app/Program.h"
#include "app/SingleInstance.h"

namespace {

int RunKavrel32(kavrel::GuardedApplication& application) {
  kavrel::SingleInstance instance;
  if (instance.AnotherInstanceRunning()) {
    instance.ActivateRunningInstance();
    return 0;
  }
  kavrel::Program program(instance);
  program.Run(application);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails a write with EFBIG, reported, instead of killing us.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);  // likewise EPIPE, when the reader of a pipe goes away
  if (const std::optional<int> answered = kavrel::AnswerCommandLine(argc, argv)) return *answered;
  kavrel::GuardedApplication application(argc, argv);
  try {
    return RunKavrel32(application);
  } catch (...) {
    kavrel::ShowApplicationError(std::current_exception());
    return 1;
  }
}
