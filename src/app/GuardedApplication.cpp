// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/GuardedApplication.h"

#include <utility>

namespace kavrel {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The window's class and the desktop file name let the desktop show the window under the
  // icon of the menu entry that started it.
  setApplicationName(QStringLiteral(KAVREL_WINDOW_CLASS));
  setDesktopFileName(QStringLiteral(KAVREL_APP_ID));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (!escaped_) escaped_ = std::current_exception();
    exit(1);
    return false;
  }
}

void GuardedApplication::RethrowEscapedFailure() {
  if (escaped_) std::rethrow_exception(std::exchange(escaped_, nullptr));
}

}  // namespace kavrel
