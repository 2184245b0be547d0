// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QApplication>

#include "app/GuardedLoop.h"

namespace kavrel {

// The window's application, guarded against failures crossing its event loop. It also tells the
// desktop which menu entry the program's windows belong to.
class GuardedApplication final : public GuardedLoop<QApplication> {
 public:
  GuardedApplication(int& argc, char** argv);
};

}  // namespace kavrel
