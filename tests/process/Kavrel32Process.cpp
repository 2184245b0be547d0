// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "Kavrel32Process.h"

#include <signal.h>

#include <QProcessEnvironment>

#include "X11Session.h"

namespace kavrel::testing {

Kavrel32Process::Kavrel32Process(const QString& runtimeDirectory) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
  // Settings of its own, so the developer's stored port is never opened.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     runtimeDirectory + QStringLiteral("/config"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  process_.start(QStringLiteral(KAVREL32_PATH), {});
  process_.waitForStarted();
}

Kavrel32Process::~Kavrel32Process() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished();
}

QString Kavrel32Process::Window(const QString& title) {
  return X11Session::WaitForWindow(process_.processId(), title);
}

int Kavrel32Process::ExitCode(int timeoutMs) {
  if (!process_.waitForFinished(timeoutMs)) return -1;
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -2;
}

void Kavrel32Process::Crash() {
  ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
  process_.waitForFinished();
}

}  // namespace kavrel::testing
