// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ShutdownSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>

#include "SystemError.h"

ShutdownSignals::ShutdownSignals() {
  std::array<int, 2> pipeEnds{};
  if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
    ThrowSystemError("pipe2");
  }
  wakeRead_ = kavrel::UniqueFileDescriptor(pipeEnds[0]);
  wakeWrite_ = kavrel::UniqueFileDescriptor(pipeEnds[1]);
  sigemptyset(&handled_);
  sigaddset(&handled_, SIGINT);
  sigaddset(&handled_, SIGTERM);
  if (const int error = ::pthread_sigmask(SIG_BLOCK, &handled_, &previousMask_); error != 0) {
    ThrowSystemError(error, "pthread_sigmask");
  }
  try {
    watcher_ = std::thread([this] { Watch(); });
  } catch (...) {
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    throw;
  }
}

ShutdownSignals::~ShutdownSignals() {
  closing_ = true;
  // A signal aimed at the watcher itself is the only POSIX way to end its sigwait(); the
  // watcher has SIGTERM blocked and waits for it, so it is received, not delivered.
  ::pthread_kill(watcher_.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  watcher_.join();
  ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void ShutdownSignals::Watch() {
  for (;;) {
    int received = 0;
    ::sigwait(&handled_, &received);
    if (closing_) {
      return;
    }
    stop_.request_stop();
    const char wake = 1;
    // Can only fail once the pipe is full, and then it is readable already.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_.Get(), &wake, 1);
  }
}
