// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string_view>

// The machine-readable lines scripts and tests parse. Each line is flushed at once because
// the reader typically waits for it before acting. File names are printed as given, so
// parse the numbers from the end of the line.
class ProgressReport {
 public:
  explicit ProgressReport(std::ostream& out) noexcept : out_(out) {}

  void Device(std::string_view path);
  void Sending(std::string_view file, std::size_t bytes);
  void Sent(std::string_view file, std::size_t bytes, std::chrono::nanoseconds lastByteWritten);
  void Cut(std::string_view file, std::size_t bytesSent);

 private:
  std::ostream& out_;
};
