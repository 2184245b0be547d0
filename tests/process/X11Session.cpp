// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "X11Session.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "EventLoop.h"

namespace kavrel::testing {

// True only when DISPLAY is set to something and xdotool is found on the PATH, since every other
// call here shells out to xdotool or xwininfo against that display.
bool X11Session::Available() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") &&
         !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Gives up waiting after five seconds and returns whatever the program printed by then; output is
// trimmed so that a single id or name comes back without its trailing newline.
QString X11Session::Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(5000);
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

namespace {

// The first visible window that an xdotool search finds and the filter accepts, waiting for it
// to appear.
QString WaitForSearch(const QStringList& conditions,
                      const std::function<bool(const QString&)>& accept, int timeoutMs) {
  QString window;
  // Re-runs the search on each poll, so a window that maps late is still found; on timeout the
  // last failed poll has left the result empty.
  ProcessEventsUntil(
      [&] {
        // The extra conditions follow --onlyvisible; xdotool prints one id per line, and
        // SkipEmptyParts drops the blank tail.
        const QStringList found =
            X11Session::Run(
                QStringLiteral("xdotool"),
                QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + conditions)
                .split('\n', Qt::SkipEmptyParts);
        // The first accepted id in xdotool's output order wins.
        const auto match = std::ranges::find_if(found, accept);
        window = match == found.end() ? QString() : *match;
        return !window.isEmpty();
      },
      timeoutMs);
  return window;
}

// Titles are given as patterns that both xdotool and Qt read alike.
QString WholeTitle(const QString& title) {
  // Anchoring stops a title from matching inside a longer one: "Notes" becomes "^Notes$", so a
  // window named "Notes 2" is passed over.
  return '^' + title + '$';
}

}  // namespace

// xdotool joins a pid and a name with "or", so the title is matched here.
QString X11Session::WaitForWindow(qint64 pid, const QString& title, int timeoutMs) {
  const QRegularExpression wanted(WholeTitle(title));
  // Only the pid goes to xdotool; the title test runs in the filter, at one getwindowname call per
  // candidate on every poll.
  return WaitForSearch(
      {QStringLiteral("--pid"), QString::number(pid)},
      [&](const QString& window) { return wanted.match(WindowName(window)).hasMatch(); },
      timeoutMs);
}

QString X11Session::WaitForTitledWindow(const QString& title, int timeoutMs) {
  // Here xdotool matches the anchored title itself, so the filter accepts the first id it reports.
  return WaitForSearch(
      {QStringLiteral("--name"), WholeTitle(title)}, [](const QString&) { return true; },
      timeoutMs);
}

QStringList X11Session::StackingOrder() {
  QStringList windows;
  const QString tree =
      Run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
  // Header and blank lines are skipped because their first word is not a "0x" hex number; a child
  // line starting "0x3a00007" yields "60817415".
  for (const QString& line : tree.split('\n')) {
    const QString first = line.trimmed().section(' ', 0, 0);
    bool isId = false;
    const qulonglong id = first.toULongLong(&isId, 16);
    if (first.startsWith(QStringLiteral("0x")) && isId) windows << QString::number(id);
  }
  return windows;
}

void X11Session::PressKey(const QString& window, const QString& key) {
  // Waiting for the focus to arrive matters because "key" without a window goes to whichever
  // window has focus at that moment.
  Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  Run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
}

QString X11Session::WindowName(const QString& window) {
  return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
}

}  // namespace kavrel::testing
