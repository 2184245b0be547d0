// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/GuardedApplication.h"

#include <utility>

namespace kavrel {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
