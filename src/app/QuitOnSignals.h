// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {

// SIGTERM, SIGINT and SIGHUP (a logout, systemctl stop, Ctrl+C in a terminal) reach the event
// loop, which runs the handler given: it ends the program the way closing the window does, so
// the port is closed and its lock file removed. A second signal while that runs ends the
// process at once. One object at a time; its end restores the default handling.
class QuitOnSignals {
 public:
  explicit QuitOnSignals(std::function<void()> quit);
  // For a service: SIGHUP, as systemctl reload sends it, runs reload instead, as often as it
  // comes.
  QuitOnSignals(std::function<void()> quit, std::function<void()> reload);
  ~QuitOnSignals();
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

 private:
  UniqueFileDescriptor wakeRead_;
  UniqueFileDescriptor wakeWrite_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kavrel
