// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>

namespace kavrel {

// One running copy per graphical session: a second session of the same user (another seat, a
// remote desktop) gets a copy of its own, since it could not see the first one's window. The
// lock is an flock on a file in the user's runtime folder, named after the session's display:
// the kernel drops it with the process, so a crashed copy never blocks the next.
class SingleInstance {
 public:
  // Throws KavrelError "Failed to create mutex" when no lock file can be had.
  explicit SingleInstance(QString runtimeDirectory = UserRuntimeDirectory(),
                          const QString& display = GraphicalSession());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool AnotherInstanceRunning() const { return !ownsLock_; }
  // Asks the running copy to raise its window and waits until it has; silent when none
  // answers. On Wayland it hands over the activation token this start was given, without
  // which the compositor would not let the running copy take the focus.
  void ActivateRunningInstance() const;
  // Serves activation requests from later copies for as long as this object lives, handing
  // on the activation token each brought (empty when it had none).
  void ListenForActivation(const std::function<void(const QByteArray& token)>& activate);

  // $XDG_RUNTIME_DIR, or without it a private folder in the user's cache folder.
  static QString UserRuntimeDirectory();
  // The display the program shows its window on: $WAYLAND_DISPLAY, else $DISPLAY.
  static QString GraphicalSession();

 private:
  QString SocketPath() const;

  QString directory_;
  QString session_;
  int lockFd_ = -1;
  bool ownsLock_ = false;
  QLocalServer server_;
};

}  // namespace kavrel
