// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>

namespace kavrel::testing {

// Kavrel32 started as a user would start it, on the real display, in a session of its own:
// its runtime folder, and its settings in the folder "config" there.
class Kavrel32Process {
 public:
  // The environment's changes: a variable given an empty value is removed.
  explicit Kavrel32Process(const QString& runtimeDirectory,
                           const QMap<QString, QString>& changes = {});
  ~Kavrel32Process();
  Kavrel32Process(const Kavrel32Process&) = delete;
  Kavrel32Process& operator=(const Kavrel32Process&) = delete;

  QString Window(const QString& title = QStringLiteral("Kavrel32"));
  // The exit code, -1 when it is still running after the time given, -2 when a signal ended it.
  int ExitCode(int timeoutMs = 10000);
  void Signal(int number);
  void Crash();

 private:
  QProcess process_;
};

}  // namespace kavrel::testing
