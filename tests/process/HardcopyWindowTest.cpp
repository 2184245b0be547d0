// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <thread>

#include "EventLoop.h"
#include "FileBytes.h"
#include "NotificationServer.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "QStringPrinter.h"
#include "TemporaryFolder.h"
#include "app/GuardedApplication.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "ui/window/HardcopyPicture.h"

namespace kavrel::testing {
namespace {

const std::string kSample =
    std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/tds-mono-640x480.bmp";

// COM1 on the test's pseudo-terminal at 921600 baud with a 1 s activity check (a loaded machine may
// pause the sender longer than 100 ms), and hardcopies to <folder>/Tek##.bmp.
void WriteSettings(const TemporaryFolder& folder, const std::string& device) {
  std::filesystem::create_directories(folder.Path() / "config/Selvane");
  std::ofstream(folder / "config/Selvane/Kavrel32.reg")
      << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32]\n"
      << "\"Target Filename\"=\"" << (folder / "Tek##.bmp") << "\"\n"
      << "\"Setup\"=hex:01,00,00,00,00,10,0e,00,00,00,00,00,00,00,00,00,e8,03,00,00,c8,00,00,00\n\n"
      << "[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n"
      << "\"COM1\"=\"" << device << "\"\n";
}

// The program's own settings for this test alone, as long as it runs.
class ConfigHome {
 public:
  explicit ConfigHome(const std::string& folder) : before_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));
  }
  ~ConfigHome() { qputenv("XDG_CONFIG_HOME", before_); }
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

 private:
  QByteArray before_;
};

QMainWindow* ProgramWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QStringLiteral("KAVREL32"))
      return qobject_cast<QMainWindow*>(widget);
  }
  return nullptr;
}

// The recent hardcopies as the File menu lists them when it opens.
QStringList RecentHardcopies(QMainWindow& window) {
  QMenu* file = window.menuBar()->actions().front()->menu();
  file->popup(window.mapToGlobal(QPoint(0, 0)));
  file->close();
  QStringList items;
  for (const QAction* item :
       window.findChild<QMenu*>(QStringLiteral("RecentHardcopies"))->actions()) {
    items << item->text();
  }
  return items;
}

void SendSample(PseudoTerminal& scope) {
  const auto hardcopy = ReadFileBytes(kSample);
  PacedSender({.baud = 921600}).Send(scope.MasterFd(), std::as_bytes(std::span(hardcopy)));
}

// Sends a hardcopy from the scope as the window and another window of the user's take turns,
// and looks at what the user sees: the last hardcopy's picture, its name for assistive tools,
// File > Recent hardcopies and, while the user works elsewhere, a notification.
void SeeTheHardcopies(const TemporaryFolder& folder, PseudoTerminal& scope, BusService& server) {
  QMainWindow* window = ProgramWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QWidget elsewhere;
  const QRect screen = window->screen()->geometry();
  elsewhere.setGeometry(screen.right() - 100, screen.bottom() - 100, 80, 80);
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

  std::jthread sender([&] { SendSample(scope); });
  auto* picture = window->findChild<HardcopyPicture*>(QStringLiteral("LastHardcopy"));
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !picture->pixmap().isNull(); }, 60000));
  sender.join();
  const QString first = QString::fromStdString(folder / "Tek00.bmp");
  EXPECT_TRUE(QFile::exists(first));

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Tek00.bmp");

  // What the X server shows of the window, against the sample sampled to the picture's size:
  // a black and white screen is not smoothed.
  const QRect area(picture->mapTo(window, picture->contentsRect().topLeft()),
                   picture->contentsRect().size());
  const auto* disk = window->findChild<QWidget*>(QStringLiteral("Disk"));
  EXPECT_EQ(picture->mapTo(window, QPoint(0, 0)).x(), disk->mapTo(window, QPoint(0, 0)).x());
  EXPECT_EQ(picture->width(), disk->width()) << "across the window, as wide as its buttons";
  const QImage expected = QImage(QString::fromStdString(kSample))
                              .convertToFormat(QImage::Format_RGB32)
                              .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QImage shown;
  // The X server shows the picture once the window has painted it.
  ProcessEventsUntil(
      [&] {
        shown = window->screen()
                    ->grabWindow(window->winId())
                    .toImage()
                    .copy(area)
                    .convertToFormat(QImage::Format_RGB32);
        return shown == expected;
      },
      30000);
  EXPECT_EQ(shown, expected);

  ASSERT_TRUE(ProcessEventsUntil([&] { return server.calls.size() == 1; }, 30000));
  const QVariantList told = server.calls[0].arguments();
  EXPECT_EQ(told.value(3).toString(), "Tek00.bmp \u2014 38462 bytes");
  EXPECT_EQ(told.value(4).toString(), "38462 bytes written to " + first);
  EXPECT_TRUE(told.value(5).toStringList().contains("open"));
  EXPECT_EQ(NotificationImage(server.calls[0]).size(), QSize(256, 192));
  EXPECT_EQ(RecentHardcopies(*window), QStringList{"&1 " + first});

  // The user is in the window now: the picture follows, no notification.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  sender = std::jthread([&] { SendSample(scope); });
  ASSERT_TRUE(ProcessEventsUntil([&] { return picture->accessibleName() == "Tek01.bmp"; }, 60000));
  sender.join();
  const QString second = QString::fromStdString(folder / "Tek01.bmp");
  EXPECT_EQ(RecentHardcopies(*window), (QStringList{"&1 " + second, "&2 " + first}));
  QFile::remove(first);
  EXPECT_EQ(RecentHardcopies(*window), QStringList{"&1 " + second}) << "only those still there";
  EXPECT_FALSE(ProcessEventsUntil([&] { return server.calls.size() > 1; }, 1000));
}

TEST(HardcopyWindowTest, AHardcopyFromTheScopeShowsInTheWindowTheRecentListAndANotification) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs X";
  if (QGuiApplication::primaryScreen()->depth() < 24) GTEST_SKIP() << "needs a 24-bit screen";
  if (!QDBusConnection::sessionBus().isConnected()) {
    GTEST_SKIP() << "needs a session bus of its own (dbus-run-session)";
  }
  // The session bus dbus-run-session gives, as the program uses the session's bus.
  BusService server(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), kNotificationService,
                    kNotificationPath, NotificationIds(1));
  if (!server.Available()) GTEST_SKIP() << "another notification service is running";
  const TemporaryFolder folder;
  PseudoTerminal scope;
  WriteSettings(folder, scope.DevicePath());
  const ConfigHome config(folder / "config");
  SingleInstance instance(QString::fromStdString(folder.Path().string()),
                          QStringLiteral("hardcopy-window-test"));
  Program program(instance);
  QTimer::singleShot(0, [&] {
    SeeTheHardcopies(folder, scope, server);
    if (QMainWindow* window = ProgramWindow()) window->close();
  });
  program.Run(*static_cast<GuardedApplication*>(qApp));

  std::ifstream stored(folder / "config/Selvane/Kavrel32.reg");
  const std::string text((std::istreambuf_iterator<char>(stored)), {});
  EXPECT_NE(text.find("\"Recent Hardcopies\"=\"" + (folder / "Tek01.bmp") + "|" +
                      (folder / "Tek00.bmp") + "\""),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace kavrel::testing
