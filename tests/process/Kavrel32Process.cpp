// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "Kavrel32Process.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "X11Session.h"

namespace kavrel::testing {
namespace {

// Unless the test stored settings of its own, COM1 is a device that is not there: never the
// machine's serial port, whose lock file a killed copy would leave behind.
void StoreSettingsUnlessThere(const QString& config) {
  QFile file(config + QStringLiteral("/Selvane/Kavrel32.reg"));
  if (file.exists() || !QDir().mkpath(config + QStringLiteral("/Selvane")) ||
      !file.open(QIODevice::WriteOnly)) {
    return;
  }
  file.write(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n"
      "\"COM1\"=\"/nonexistent/kavrel32-test-port\"\n");
}

}  // namespace

Kavrel32Process::Kavrel32Process(const QString& runtimeDirectory,
                                 const QMap<QString, QString>& changes) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
  // Settings of its own, so the developer's stored port is never opened.
  const QString config = runtimeDirectory + QStringLiteral("/config");
  StoreSettingsUnlessThere(config);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The X display alone is the session, whatever the developer's desktop is.
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  for (auto change = changes.begin(); change != changes.end(); ++change) {
    if (change.value().isEmpty()) {
      environment.remove(change.key());
    } else {
      environment.insert(change.key(), change.value());
    }
  }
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

void Kavrel32Process::Signal(int number) {
  ::kill(static_cast<pid_t>(process_.processId()), number);
}

void Kavrel32Process::Crash() {
  Signal(SIGKILL);
  process_.waitForFinished();
}

}  // namespace kavrel::testing
