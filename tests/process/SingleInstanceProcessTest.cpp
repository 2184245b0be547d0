// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "Kavrel32Process.h"
#include "QStringPrinter.h"
#include "X11Session.h"

namespace kavrel::testing {
namespace {

class SingleInstanceProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X11Session::Available()) GTEST_SKIP() << "needs an X display and xdotool";
    ASSERT_TRUE(runtime.isValid());
  }
  QTemporaryDir runtime;
};

TEST_F(SingleInstanceProcessTest, SecondStartRaisesTheFirstAndEnds) {
  Kavrel32Process first(runtime.path());
  const QString window = first.Window();
  ASSERT_FALSE(window.isEmpty());

  QProcess other;
  other.start(QStringLiteral("xmessage"), {QStringLiteral("in front")});
  ASSERT_TRUE(other.waitForStarted());
  const QString otherWindow =
      X11Session::WaitForWindow(other.processId(), QStringLiteral("xmessage"));
  ASSERT_FALSE(otherWindow.isEmpty());
  ASSERT_EQ(X11Session::StackingOrder().indexOf(otherWindow), 0) << "covers Kavrel32";

  Kavrel32Process second(runtime.path());
  EXPECT_EQ(second.ExitCode(), 0);
  EXPECT_EQ(X11Session::StackingOrder().indexOf(window), 0) << "Kavrel32 is on top again";
  EXPECT_EQ(first.ExitCode(100), -1) << "the first copy runs on";
  other.kill();
  other.waitForFinished();
}

TEST_F(SingleInstanceProcessTest, CopyThatCrashedDoesNotBlockTheNextStart) {
  {
    Kavrel32Process crashed(runtime.path());
    ASSERT_FALSE(crashed.Window().isEmpty());
    crashed.Crash();
  }
  Kavrel32Process next(runtime.path());
  EXPECT_FALSE(next.Window().isEmpty());
  Kavrel32Process third(runtime.path());
  EXPECT_EQ(third.ExitCode(), 0);
}

TEST_F(SingleInstanceProcessTest, NoLockToBeHadEndsWithTheApplicationErrorBox) {
  QFile notAFolder(runtime.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
  Kavrel32Process program(notAFolder.fileName());
  const QString box = program.Window(QStringLiteral("Application Error"));
  ASSERT_FALSE(box.isEmpty());
  X11Session::PressKey(box, QStringLiteral("Return"));
  EXPECT_EQ(program.ExitCode(), 1);
}

}  // namespace
}  // namespace kavrel::testing
