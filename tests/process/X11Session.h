// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kavrel::testing {

// Looks at the real X display the way a user's eyes would, through xdotool.
class X11Session {
 public:
  static bool Available();

  static QString Run(const QString& program, const QStringList& arguments);
  // The first window of the process with this title, waiting for it to appear; empty if none.
  static QString WaitForWindow(qint64 pid, const QString& title, int timeoutMs = 10000);
  // The same for a program that does not name its process on its windows, as xmessage.
  static QString WaitForTitledWindow(const QString& title, int timeoutMs = 10000);
  // Top-level windows from the topmost down, as decimal ids like xdotool's.
  static QStringList StackingOrder();
  // Types a key into the window through the X test extension, as a keyboard would.
  static void PressKey(const QString& window, const QString& key);
  static QString WindowName(const QString& window);
};

}  // namespace kavrel::testing
