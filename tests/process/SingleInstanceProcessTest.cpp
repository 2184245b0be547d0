// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "EventLoop.h"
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

  // Covers the window with another program's, starts Kavrel32 again, and tells whether that
  // start ended at once with code 0 and brought the window back on top.
  ::testing::AssertionResult RaisedByAnotherStart(const QString& window,
                                                  const QMap<QString, QString>& changes = {}) {
    // xmessage opens a small window, found below by its title, that goes on top of Kavrel32.
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("in front")});
    const QString otherWindow = other.waitForStarted()
                                    ? X11Session::WaitForTitledWindow(QStringLiteral("xmessage"))
                                    : QString();
    // Index 0 of the stacking order is the window on top, so covered means xmessage really lay
    // over Kavrel32 before the second start.
    const bool covered =
        !otherWindow.isEmpty() && X11Session::StackingOrder().indexOf(otherWindow) == 0;
    // Same runtime folder, and so the same lock, as the running copy; the changes must match the
    // first copy's so that both look in the same place.
    Kavrel32Process again(runtime.path(), changes);
    // Uses the default 10 s wait; -1 would mean the second copy kept running instead of handing
    // over.
    const int exitCode = again.ExitCode();
    const bool onTop = X11Session::StackingOrder().indexOf(window) == 0;
    // xmessage is ended before any result is returned, so a failing check leaves no window behind.
    other.kill();
    other.waitForFinished();
    if (!covered) return ::testing::AssertionFailure() << "xmessage did not cover Kavrel32";
    if (exitCode != 0) return ::testing::AssertionFailure() << "the start ended with " << exitCode;
    if (!onTop) return ::testing::AssertionFailure() << "Kavrel32 stayed covered";
    return ::testing::AssertionSuccess();
  }

  QTemporaryDir runtime;
};

TEST_F(SingleInstanceProcessTest, SecondStartRaisesTheFirstAndEnds) {
  Kavrel32Process first(runtime.path());
  const QString window = first.Window();
  ASSERT_FALSE(window.isEmpty());
  EXPECT_TRUE(RaisedByAnotherStart(window));
  // -1 means still running after 100 ms: the second start must not have ended the first.
  EXPECT_EQ(first.ExitCode(100), -1) << "the first copy runs on";
}

TEST_F(SingleInstanceProcessTest, CopyThatCrashedDoesNotBlockTheNextStart) {
  {
    Kavrel32Process crashed(runtime.path());
    ASSERT_FALSE(crashed.Window().isEmpty());
    // SIGKILL gives the copy no chance to remove its socket; leaving the block kills nothing more,
    // because Crash already waited for the process to end.
    crashed.Crash();
  }
  Kavrel32Process next(runtime.path());
  const QString window = next.Window();
  ASSERT_FALSE(window.isEmpty());
  EXPECT_TRUE(RaisedByAnotherStart(window)) << "the crashed copy's socket was replaced";
}

// Another seat or a remote desktop of the same user is another display: each gets a copy of
// its own, and a start hands over to the copy on its own display.
TEST_F(SingleInstanceProcessTest, EachDisplayHasACopyOfItsOwn) {
  Kavrel32Process here(runtime.path());
  const QString window = here.Window();
  ASSERT_FALSE(window.isEmpty());
  // The changes are applied after Kavrel32Process's own settings, so offscreen replaces xcb and
  // this copy runs without any X server at :4242.
  const QMap<QString, QString> elsewhere = {
      {QStringLiteral("DISPLAY"), QStringLiteral(":4242")},
      {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
  Kavrel32Process there(runtime.path(), elsewhere);
  // The lock is named after the display, so KAVREL32-:4242 in the runtime folder shows that the
  // second display's copy is listening.
  ASSERT_TRUE(ProcessEventsUntil(
      [&] { return QFileInfo::exists(runtime.filePath(QStringLiteral("KAVREL32-:4242"))); }, 20000))
      << "the second display's copy listens";
  // A third start on that display finds that copy and ends with 0.
  Kavrel32Process againThere(runtime.path(), elsewhere);
  EXPECT_EQ(againThere.ExitCode(), 0) << "handed over to the copy on its display";
  EXPECT_EQ(there.ExitCode(100), -1) << "the second display's copy runs";
  EXPECT_TRUE(RaisedByAnotherStart(window));
}

// Without a runtime folder the lock goes to a folder of the user's own, which no other user
// can make first.
TEST_F(SingleInstanceProcessTest, WithoutARuntimeFolderTheLockIsInTheUsersCache) {
  const QString cache = runtime.filePath(QStringLiteral("cache"));
  // An empty value removes XDG_RUNTIME_DIR from the environment altogether.
  const QMap<QString, QString> noRuntimeFolder = {{QStringLiteral("XDG_RUNTIME_DIR"), QString()},
                                                  {QStringLiteral("XDG_CACHE_HOME"), cache}};
  Kavrel32Process first(runtime.path(), noRuntimeFolder);
  const QString window = first.Window();
  ASSERT_FALSE(window.isEmpty());
  EXPECT_TRUE(RaisedByAnotherStart(window, noRuntimeFolder));
  struct stat folder {};
  ASSERT_EQ(::stat(QFile::encodeName(cache + QStringLiteral("/kavrel32")).constData(), &folder), 0);
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  // Masking with 0777 keeps only the permission bits; 0700 is read, write and search for the owner
  // alone.
  EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the user's alone";
}

TEST_F(SingleInstanceProcessTest, NoLockToBeHadEndsWithTheApplicationErrorBox) {
  // A plain file is passed as the runtime folder, so no lock can be made inside it; the program
  // must show a box and end with code 1 once Return closes the box.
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
