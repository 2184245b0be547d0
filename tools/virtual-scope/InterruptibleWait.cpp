// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "InterruptibleWait.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "SystemError.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int kNoFd = -1;
// A negative poll timeout waits without limit.
constexpr milliseconds kForever{-1};
// Long sleeps are split into polls of at most a minute, and the deadline is checked again after
// each one.
constexpr milliseconds kLongestPoll{60'000};

}  // namespace

bool InterruptibleWait::Sleep(milliseconds duration) const {
  return SleepUntil(steady_clock::now() + duration);
}

// Returns true once the steady clock reaches the deadline, at once if it has already passed. Only
// the wake descriptor is watched, so a timeout or an interrupted poll just starts another round.
bool InterruptibleWait::SleepUntil(steady_clock::time_point deadline) const {
  for (auto now = steady_clock::now(); now < deadline; now = steady_clock::now()) {
    // Rounded up: waking a little early would just spin until the deadline.
    const auto remaining = std::chrono::ceil<milliseconds>(deadline - now);
    if (PollInput(kNoFd, std::min(remaining, kLongestPoll)) == Readiness::Woken) {
      return false;
    }
  }
  return true;
}

WaitResult InterruptibleWait::WaitForLine(int inputFd) const {
  return ReadUntil(inputFd, true);
}

WaitResult InterruptibleWait::WaitForEndOfFile(int inputFd) const {
  return ReadUntil(inputFd, false);
}

// Each round first polls without timeout, and a readable wake descriptor wins even when input is
// ready too.
WaitResult InterruptibleWait::ReadUntil(int inputFd, bool stopAtNewline) const {
  for (;;) {
    if (PollInput(inputFd, kForever) == Readiness::Woken) {
      return WaitResult::Stopped;
    }
    char byte = 0;
    const ssize_t result = ::read(inputFd, &byte, 1);
    // A closed or invalid input descriptor counts as end of file rather than as an error.
    if (result == 0 || (result < 0 && errno == EBADF)) {
      return WaitResult::EndOfFile;
    }
    // EINTR and EAGAIN go round again through another poll.
    if (result < 0 && errno != EINTR && errno != EAGAIN) {
      ThrowSystemError("read standard input");
    }
    if (result > 0 && stopAtNewline && byte == '\n') {
      return WaitResult::Ready;
    }
  }
}

InterruptibleWait::Readiness InterruptibleWait::PollInput(int inputFd, milliseconds timeout) const {
  // poll() ignores negative descriptors, which makes the input optional.
  std::array<pollfd, 2> watched{pollfd{.fd = wakeFd_, .events = POLLIN, .revents = 0},
                                pollfd{.fd = inputFd, .events = POLLIN, .revents = 0}};
  // An interrupted poll leaves every revents at zero and so reports TimedOut, which SleepUntil
  // treats as another round.
  const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(timeout.count()));
  if (ready < 0 && errno != EINTR) {
    ThrowSystemError("poll");
  }
  // Any event on the wake descriptor, an error or hangup included, counts as woken.
  if (watched[0].revents != 0) {
    return Readiness::Woken;
  }
  return ready > 0 ? Readiness::Input : Readiness::TimedOut;
}
