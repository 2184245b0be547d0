// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/GuardedApplication.h"

namespace kavrel {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : GuardedLoop<QApplication>(argc, argv) {
  // The window's class and the desktop file name let the desktop show the window under the
  // icon of the menu entry that started it.
  setApplicationName(QStringLiteral(KAVREL_WINDOW_CLASS));
  setDesktopFileName(QStringLiteral(KAVREL_APP_ID));
}

}  // namespace kavrel
