// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "app/GuardedApplication.h"

// Qt needs its application object for the whole run, and the tests need its event loop.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Widgets are tested off screen; tests of what only a real display shows ask for xcb, and
  // skip themselves where there is none.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  kavrel::GuardedApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
