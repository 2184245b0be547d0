// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QProgressBar>

#include "MainWindow.h"

namespace kavrel {
namespace {

TEST(MainWindowTest, ReceivingStateShowsInTheTitle) {
  MainWindow window;
  EXPECT_EQ(window.windowTitle(), "Kavrel32");
  window.SetReceiving(true);
  EXPECT_EQ(window.windowTitle(), "Kavrel32 [Receiving]");
  window.SetReceiving(false);
  EXPECT_EQ(window.windowTitle(), "Kavrel32");
}

TEST(MainWindowTest, ClosingIsRefusedWhileTheGuardSaysNo) {
  MainWindow window;
  bool busy = true;
  window.SetCloseGuard([&] { return !busy; });
  window.show();
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  busy = false;
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

TEST(MainWindowTest, ProgressBarRunsFromZeroToThirty) {
  MainWindow window;
  const auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 30);
  EXPECT_EQ(window.ProgressPosition(), 0);
}

}  // namespace
}  // namespace kavrel
