// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "X11Session.h"

namespace kavrel::testing {
namespace {

// Kavrel32 started as a user would start it, on the real display, in a session of its own.
class Kavrel32Process {
 public:
  explicit Kavrel32Process(const QString& runtimeDirectory) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
    // Settings of its own, so the developer's stored port is never opened.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       runtimeDirectory + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral(KAVREL32_PATH), {});
    process_.waitForStarted();
  }
  ~Kavrel32Process() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
  }
  Kavrel32Process(const Kavrel32Process&) = delete;
  Kavrel32Process& operator=(const Kavrel32Process&) = delete;

  QString Window(const QString& title = QStringLiteral("Kavrel32")) {
    return X11Session::WaitForWindow(process_.processId(), title);
  }
  // The exit code, or -1 when it is still running after the time given.
  int ExitCode(int timeoutMs = 10000) {
    if (!process_.waitForFinished(timeoutMs)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -2;
  }
  void Crash() {
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished();
  }

 private:
  QProcess process_;
};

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
