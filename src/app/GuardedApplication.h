// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QApplication>
#include <exception>

namespace kavrel {

// Qt must never see an exception cross its event loop. A failure escaping any event
// handler is kept here, every running loop is left, and the owner rethrows it afterwards.
// It also tells the desktop which menu entry the program's windows belong to.
class GuardedApplication final : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
  // Rethrows the failure that ended the event loop, if one did.
  void RethrowEscapedFailure();

 private:
  std::exception_ptr escaped_;
};

}  // namespace kavrel
