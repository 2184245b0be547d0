// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>

namespace kavrel {

// One running copy per user session. The lock is an flock on a file in the user's runtime
// folder: the kernel drops it with the process, so a crashed copy never blocks the next.
class SingleInstance {
 public:
  // Throws EKavrel "Failed to create mutex" when no lock file can be had.
  explicit SingleInstance(QString runtimeDirectory = UserRuntimeDirectory());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool AnotherInstanceRunning() const { return !ownsLock_; }
  // Asks the running copy to raise its window and waits until it has; silent when none answers.
  void ActivateRunningInstance() const;
  // Serves activation requests from later copies for as long as this object lives.
  void ListenForActivation(const std::function<void()>& activate);

  static QString UserRuntimeDirectory();

 private:
  QString SocketPath() const;

  QString directory_;
  int lockFd_ = -1;
  bool ownsLock_ = false;
  QLocalServer server_;
};

}  // namespace kavrel
