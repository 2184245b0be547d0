// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <csignal>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "CommandLineParser.h"
#include "HardcopyFile.h"
#include "InterruptibleWait.h"
#include "ProgressReport.h"
#include "PseudoTerminal.h"
#include "ScopeSession.h"
#include "SerialDevice.h"
#include "ShutdownSignals.h"

namespace {

// Exit status 1 covers any std::exception escaping Run, and status 2 covers only argument errors
// thrown by the parser.
constexpr int kExitIoFailure = 1;
constexpr int kExitBadArguments = 2;

// Loads every hardcopy file up front, so an unreadable path throws out of Run before any line is
// opened.
std::vector<HardcopyFile> LoadAll(const std::vector<std::string>& paths) {
  std::vector<HardcopyFile> files;
  files.reserve(paths.size());
  for (const std::string& path : paths) {
    files.push_back(HardcopyFile::Load(path));
  }
  return files;
}

void RunOnPseudoTerminal(const ScopeOptions& options, ProgressReport& report,
                         ScopeSession& session) {
  PseudoTerminal line;
  if (options.link) {
    line.LinkAs(*options.link);
  }
  report.Device(line.DevicePath());
  // The session receives the master side's descriptor plus a callback that closes the line, which
  // the lambda reaches through the local object by reference.
  session.Run(line.MasterFd(), [&line] { line.CloseLine(); });
}

void RunOnDevice(const ScopeOptions& options, ProgressReport& report, ScopeSession& session) {
  SerialDevice line(*options.device, options.framing);
  report.Device(line.Path());
  session.Run(line.Fd(), [&line] { line.Close(); });
}

void Run(const ScopeOptions& options) {
  const std::vector<HardcopyFile> files = LoadAll(options.files);
  // A reader that closes our standard output must not kill us before cleanup.
  std::signal(SIGPIPE, SIG_IGN);
  // Construction order matters: the wait is built on the signals' wake descriptor, and the session
  // gets both the wait and the signals' token.
  const ShutdownSignals signals;
  const InterruptibleWait wait(signals.WakeFd());
  ProgressReport report(std::cout);
  ScopeSession session(options, files, report, wait, signals.Token());
  // A given device selects a real serial port; otherwise a pseudo terminal is created, optionally
  // linked under a chosen name.
  if (options.device) {
    RunOnDevice(options, report, session);
  } else {
    RunOnPseudoTerminal(options, report, session);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Skips argv[0], keeping only the user's arguments.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  ScopeOptions options;
  try {
    options = CommandLineParser(arguments).Parse();
  } catch (const std::invalid_argument& error) {
    std::cerr << "virtual-scope: " << error.what() << "\nTry 'virtual-scope --help'.\n";
    return kExitBadArguments;
  }
  // Help is honoured only after parsing succeeds, so malformed arguments still exit with status 2.
  if (options.help) {
    std::cout << CommandLineParser::Usage();
    return 0;
  }
  try {
    Run(options);
  } catch (const std::exception& error) {
    std::cerr << "virtual-scope: " << error.what() << '\n';
    return kExitIoFailure;
  }
  return 0;
}
