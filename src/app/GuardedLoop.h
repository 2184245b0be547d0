// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QObject>
#include <exception>
#include <utility>

namespace kavrel {

// Qt must never see an exception cross its event loop. A failure escaping any event handler is
// kept here, every running loop is left, and the owner rethrows it afterwards. For the window's
// QApplication and the service's QGuiApplication alike.
template <typename QtApplication>
class GuardedLoop : public QtApplication {
 public:
  GuardedLoop(int& argc, char** argv) : QtApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QtApplication::notify(receiver, event);
    } catch (...) {
      if (!escaped_) escaped_ = std::current_exception();
      QtApplication::exit(1);
      return false;
    }
  }
  // Rethrows the failure that ended the event loop, if one did.
  void RethrowEscapedFailure() {
    if (escaped_) std::rethrow_exception(std::exchange(escaped_, nullptr));
  }

 private:
  std::exception_ptr escaped_;
};

}  // namespace kavrel
