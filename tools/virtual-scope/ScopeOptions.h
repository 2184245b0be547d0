// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LineFraming.h"

// What one run of the virtual instrument does, as given on its command line.
struct ScopeOptions {
  std::vector<std::string> files;
  // Send on this existing serial device instead of a new pseudo-terminal.
  std::optional<std::string> device;
  std::optional<std::filesystem::path> link;
  LineFraming framing;
  std::size_t burstBytes = 0;
  std::chrono::milliseconds pause{0};
  std::chrono::milliseconds gap{2000};
  unsigned repeat = 1;
  std::chrono::milliseconds delay{0};
  bool waitForLine = false;
  std::optional<std::size_t> cutAfter;
  // Without it the line stays open until standard input ends or a signal arrives.
  std::optional<std::chrono::milliseconds> hold;
  bool help = false;
};
