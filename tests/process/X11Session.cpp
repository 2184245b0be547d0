// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "X11Session.h"

#include <QStandardPaths>
#include <QStringList>

#include "EventLoop.h"

namespace kavrel::testing {

bool X11Session::Available() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") &&
         !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

QString X11Session::Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(5000);
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString X11Session::WaitForWindow(qint64 pid, const QString& title, int timeoutMs) {
  QString window;
  ProcessEventsUntil(
      [&] {
        const QStringList found =
            Run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(pid), QStringLiteral("--name"), '^' + title + '$'})
                .split('\n', Qt::SkipEmptyParts);
        if (!found.isEmpty()) window = found.first();
        return !window.isEmpty();
      },
      timeoutMs);
  return window;
}

QStringList X11Session::StackingOrder() {
  QStringList windows;
  const QString tree =
      Run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
  for (const QString& line : tree.split('\n')) {
    const QString first = line.trimmed().section(' ', 0, 0);
    bool isId = false;
    const qulonglong id = first.toULongLong(&isId, 16);
    if (first.startsWith(QStringLiteral("0x")) && isId) windows << QString::number(id);
  }
  return windows;
}

void X11Session::PressKey(const QString& window, const QString& key) {
  Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  Run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
}

QString X11Session::WindowName(const QString& window) {
  return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
}

}  // namespace kavrel::testing
