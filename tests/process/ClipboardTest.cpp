// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <thread>

#include "BmpFixture.h"
#include "EventLoop.h"
#include "delivery/ClipboardDib.h"
#include "platform/clipboard/QtClipboard.h"

namespace kavrel::testing {
namespace {

// What another program gets when it pastes, read while we still own the clipboard.
QByteArray Paste(const QString& type) {
  // With -o, xclip prints the clipboard's data for the target given after -t, and the target
  // TARGETS lists the types the owner offers.
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                        QStringLiteral("-t"), type, QStringLiteral("-o")});
  // Events keep being processed while xclip runs, so this process, as clipboard owner, can answer
  // its request; the output is read once xclip has exited.
  ProcessEventsUntil([&] { return xclip.state() == QProcess::NotRunning; });
  return xclip.readAllStandardOutput();
}

TEST(ClipboardTest, OtherProgramsPasteTheHardcopyAsBmpAndAsImage) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb") ||
      QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
    GTEST_SKIP() << "needs an X display and xclip";
  }
  const auto hardcopy = ReadFileBytes(std::string(KAVREL_SOURCE_DIR) +
                                      "/tools/virtual-scope/samples/tds-colour-640x480.bmp");
  QtClipboard clipboard;
  // From the thread deliveries run on, as the program posts it.
  std::thread([&] { EXPECT_TRUE(clipboard.PostBitmapFile(MakeClipboardDib(hardcopy))); }).join();
  // A condition that never holds just runs the event loop until the timeout of 100, giving the
  // posted bitmap time to become the clipboard's contents.
  ProcessEventsUntil([] { return false; }, 100);

  const QByteArray targets = Paste(QStringLiteral("TARGETS"));
  EXPECT_TRUE(targets.contains("image/bmp")) << targets.toStdString();
  EXPECT_TRUE(targets.contains("image/png")) << targets.toStdString();
  const QByteArray bmp = Paste(QStringLiteral("image/bmp"));
  // The BMP target must give back the sample file byte for byte, though what was posted is the DIB
  // made from it.
  EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin(), bmp.end()), hardcopy);
  // Only the PNG signature is checked.
  EXPECT_TRUE(Paste(QStringLiteral("image/png")).startsWith("\x89PNG"));
}

}  // namespace
}  // namespace kavrel::testing
