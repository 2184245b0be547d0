// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QProcess>
#include <QString>

namespace kavrel::testing {

// Kavrel32 started as a user would start it, on the real display, in a session of its own.
class Kavrel32Process {
 public:
  explicit Kavrel32Process(const QString& runtimeDirectory);
  ~Kavrel32Process();
  Kavrel32Process(const Kavrel32Process&) = delete;
  Kavrel32Process& operator=(const Kavrel32Process&) = delete;

  QString Window(const QString& title = QStringLiteral("Kavrel32"));
  // The exit code, or -1 when it is still running after the time given.
  int ExitCode(int timeoutMs = 10000);
  void Crash();

 private:
  QProcess process_;
};

}  // namespace kavrel::testing
