// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <thread>

#include "EventLoop.h"
#include "FileBytes.h"
#include "Kavrel32Process.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "X11Session.h"

namespace kavrel::testing {
namespace {

// The settings file Kavrel32 reads, under the config folder that Kavrel32Process sets inside the
// folder it is given.
QString SettingsPath(const QString& folder) {
  return folder + QStringLiteral("/config/Selvane/Kavrel32.reg");
}

// COM1 on the test's pseudo-terminal at 921600 baud with a 1 s activity check (a loaded machine may
// pause the sender longer than 100 ms), hardcopies to <folder>/Tek##.bmp, and the stamp's record as
// given.
void WriteSettings(const QString& folder, const std::string& device, const std::string& message) {
  // The file is written before the program starts, so Kavrel32Process finds it there and keeps it
  // as written.
  QDir().mkpath(folder + QStringLiteral("/config/Selvane"));
  QFile file(SettingsPath(folder));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // message is spliced in as whole lines; with an empty one the stamp's record is left out and the
  // program starts without it.
  file.write(("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32]\n"
              "\"Target Filename\"=\"" +
              folder.toStdString() +
              "/Tek##.bmp\"\n"
              "\"Setup\"=hex:01,00,00,00,00,10,0e,00,00,00,00,00,00,00,00,00,e8,03,00,00,c8,00,"
              "00,00\n" +
              message +
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n"
              "\"COM1\"=\"" +
              device + "\"\n")
                 .c_str());
}

// Sends the mono sample from the scope and expects it saved as Tek00.bmp with one line of
// 10-pixel cells from (200, 10) on, the stamp's defaults, and nothing else changed.
void ExpectStampedHardcopy(const QString& folder, PseudoTerminal& scope) {
  const std::string sample =
      std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/tds-mono-640x480.bmp";
  const auto hardcopy = ReadFileBytes(sample);
  // The scope sends on its own thread while this one polls for the file. The jthread is declared
  // after hardcopy, so it is joined before the bytes it sends from are destroyed.
  std::jthread sender([&] {
    PacedSender({.baud = 921600}).Send(scope.MasterFd(), std::as_bytes(std::span(hardcopy)));
  });
  const QString saved = folder + QStringLiteral("/Tek00.bmp");
  ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(saved); }, 30000));

  const QImage original(QString::fromStdString(sample));
  const QImage stamped(saved);
  // Size, format and colour table must all match, so the stamp only redraws pixels within the
  // existing palette.
  ASSERT_EQ(stamped.size(), original.size());
  EXPECT_EQ(stamped.format(), original.format());
  EXPECT_EQ(stamped.colorTable(), original.colorTable());
  int changedInLine = 0;
  int changedElsewhere = 0;
  for (int y = 0; y < stamped.height(); ++y) {
    for (int x = 0; x < stamped.width(); ++x) {
      // The stamp's line is rows 10 to 19 from column 200 to the right edge; a change anywhere
      // else fails the test.
      const bool inLine = x >= 200 && y >= 10 && y < 20;
      (inLine ? changedInLine : changedElsewhere) += stamped.pixel(x, y) != original.pixel(x, y);
    }
  }
  EXPECT_GT(changedInLine, 100) << "the date and time";
  EXPECT_EQ(changedElsewhere, 0);
}

TEST(StampedCaptureTest, HardcopyFromTheScopeIsSavedWithTheDateAndTime) {
  if (!X11Session::Available()) GTEST_SKIP() << "needs an X display and xdotool";
  QTemporaryDir folder;
  PseudoTerminal scope;
  WriteSettings(folder.path(), scope.DevicePath(), "\"Message\"=hex:01\n");
  Kavrel32Process program(folder.path());
  ASSERT_FALSE(program.Window().isEmpty());
  ExpectStampedHardcopy(folder.path(), scope);
}

TEST(StampedCaptureTest, StampSwitchedOnInMessageStampHoldsAtOnceAndIsStored) {
  if (!X11Session::Available()) GTEST_SKIP() << "needs an X display and xdotool";
  QTemporaryDir folder;
  PseudoTerminal scope;
  WriteSettings(folder.path(), scope.DevicePath(), "");
  Kavrel32Process program(folder.path());
  const QString window = program.Window();
  ASSERT_FALSE(window.isEmpty());

  // ctrl+m opens the Message Stamp dialog; space toggles the box that has focus and Return
  // accepts.
  X11Session::PressKey(window, QStringLiteral("ctrl+m"));
  const QString dialog = program.Window(QStringLiteral("Message Stamp"));
  ASSERT_FALSE(dialog.isEmpty());
  X11Session::PressKey(dialog, QStringLiteral("space"));
  X11Session::PressKey(dialog, QStringLiteral("Return"));
  const auto stored = [&] {
    QFile file(SettingsPath(folder.path()));
    // The comma shows that the stored record runs past its first byte 01, so it is longer than the
    // one-byte record the other test writes.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("\"Message\"=hex:01,");
  };
  ASSERT_TRUE(ProcessEventsUntil(stored, 10000)) << "the checked box is kept for the next start";
  // The stamp must apply to the very next hardcopy, without a restart.
  ExpectStampedHardcopy(folder.path(), scope);
}

}  // namespace
}  // namespace kavrel::testing
