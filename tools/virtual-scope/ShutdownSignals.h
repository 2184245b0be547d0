// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <signal.h>

#include <atomic>
#include <stop_token>
#include <thread>

#include "OpenDescriptor.h"

// Turns SIGINT and SIGTERM into a stop request instead of sudden death, so transfers and
// waits end early but destructors (removing the symbolic link, closing the line) still run.
//
// Construct it before starting any other thread: it blocks the signals in the calling
// thread, threads inherit that mask, and one watcher thread takes them with sigwait().
class ShutdownSignals {
 public:
  ShutdownSignals();
  ShutdownSignals(const ShutdownSignals&) = delete;
  ShutdownSignals& operator=(const ShutdownSignals&) = delete;
  ~ShutdownSignals();

  std::stop_token Token() const noexcept { return stop_.get_token(); }
  // Becomes readable, and stays so, once a stop is requested: lets poll() wait on it.
  int WakeFd() const noexcept { return wakeRead_.Get(); }

 private:
  void Watch();

  sigset_t handled_{};
  sigset_t previousMask_{};
  std::stop_source stop_;
  kavrel::UniqueFileDescriptor wakeRead_;
  kavrel::UniqueFileDescriptor wakeWrite_;
  std::atomic<bool> closing_{false};
  std::thread watcher_;
};
