// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>
#include <vector>

#include "capture/SourceRequest.h"

namespace kavrel {

// What kavrel32-capture is asked to do.
struct CaptureCommand {
  enum Action { Serve, Help, Version, Refuse };
  Action Do = Serve;
  // None: the sources file's, or else the window's own.
  std::vector<SourceRequest> Sources;
  bool Json = false;
  // Why the command line is refused.
  std::string Problem;
};

// "--source URI --target PATTERN [--stamp TEXT]" for each source, "--json", "--help",
// "--version"; an option's value may also follow it after "=". The sources' URIs and targets
// are checked as they are served.
CaptureCommand ParseCaptureCommandLine(const std::vector<std::string>& arguments);

// What --help prints.
std::string CaptureHelp();

}  // namespace kavrel
