// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>

enum class WaitResult { Ready, EndOfFile, Stopped };

// Waits that end early once wakeFd becomes readable (see ShutdownSignals::WakeFd), so a
// signal never leaves the program stuck in a long pause or a blocking read.
class InterruptibleWait {
 public:
  explicit InterruptibleWait(int wakeFd) noexcept : wakeFd_(wakeFd) {}

  // Both return false when woken early.
  bool Sleep(std::chrono::milliseconds duration) const;
  bool SleepUntil(std::chrono::steady_clock::time_point deadline) const;

  // Consumes input up to and including the next newline. Reads a byte at a time so no
  // later line is swallowed into a buffer. Throws std::system_error on a read error.
  WaitResult WaitForLine(int inputFd) const;
  // Consumes and discards input until its end.
  WaitResult WaitForEndOfFile(int inputFd) const;

 private:
  enum class Readiness { Input, Woken, TimedOut };
  Readiness PollInput(int inputFd, std::chrono::milliseconds timeout) const;
  WaitResult ReadUntil(int inputFd, bool stopAtNewline) const;

  int wakeFd_;
};
