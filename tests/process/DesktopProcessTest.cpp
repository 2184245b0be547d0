// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Kavrel32Process.h"
#include "QStringPrinter.h"
#include "X11Session.h"

namespace kavrel::testing {
namespace {

TEST(CommandLineProcessTest, AnsweredWithoutADisplayOrTheLock) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile notAFolder(folder.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
  // Opening a window here would abort, and taking the lock would end in the error box.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // With both display variables removed and the platform forced to xcb, no window can open;
  // XDG_RUNTIME_DIR names a plain file, so nothing can be created inside it.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), notAFolder.fileName());

  // Each case passes one option alone and expects its exit code and the whole of both output
  // streams exactly, so any extra text fails.
  const struct {
    const char* option;
    int exitCode;
    QString out;
    QString err;
  } cases[] = {
      {"--version", 0, "kavrel32 " KAVREL_VERSION "\n", ""},
      {"--bogus", 2, "",
       "kavrel32: Unknown option 'bogus'.\nTry 'kavrel32 --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KAVREL32_PATH), {QString::fromLatin1(c.option)});
    // If the program has not finished within 10000 ms, the assertion ends the test instead of
    // reading partial output.
    ASSERT_TRUE(program.waitForFinished(10000)) << c.option;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.option;
    EXPECT_EQ(program.exitCode(), c.exitCode) << c.option;
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()), c.out) << c.option;
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), c.err) << c.option;
  }
}

// Reads the desktop entry named at build time and returns what follows key= on the first line
// starting with it; empty when the file cannot be opened or no line matches.
QString DesktopEntryValue(const QString& key) {
  QFile entry(QStringLiteral(KAVREL_DESKTOP_ENTRY));
  if (!entry.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression line('^' + key + QStringLiteral("=(.*)$"),
                                QRegularExpression::MultilineOption);
  return line.match(QString::fromUtf8(entry.readAll())).captured(1);
}

// The desktop shows the window under the icon of the menu entry that started it.
TEST(DesktopEntryProcessTest, WindowCarriesTheClassTheEntryNames) {
  if (!X11Session::Available()) GTEST_SKIP() << "needs an X display and xdotool";
  const QString entryClass = DesktopEntryValue(QStringLiteral("StartupWMClass"));
  // An empty value means the entry has no StartupWMClass line or could not be read.
  ASSERT_FALSE(entryClass.isEmpty());
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  Kavrel32Process program(runtime.path());
  const QString window = program.Window();
  ASSERT_FALSE(window.isEmpty());
  // WM_CLASS(STRING) = "instance", "class"
  const QString wmClass = X11Session::Run(
      QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")});
  // xprop prints the instance and the class as two quoted strings; only the class, the second one,
  // must equal the entry's value.
  EXPECT_TRUE(wmClass.endsWith(", \"" + entryClass + '"')) << wmClass.toStdString();
}

}  // namespace
}  // namespace kavrel::testing
