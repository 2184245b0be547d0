// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <memory>
#include <optional>

#include "BusService.h"
#include "EventLoop.h"
#include "FileBytes.h"
#include "NotificationServer.h"
#include "PrivateBus.h"
#include "QStringPrinter.h"
#include "formats/bmp/BmpDecoder.h"
#include "platform/desktop/DbusFileManager.h"
#include "platform/desktop/DbusNotifier.h"

namespace kavrel::testing {
namespace {

// The well-known bus name and object path under which the test's own service answers ShowItems
// calls.
const QString kFileManager = QStringLiteral("org.freedesktop.FileManager1");
const QString kFileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");

const std::string kSample =
    std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/tds-colour-640x480.bmp";

// The notifier and the file manager on a session bus of the test's own, where the test's
// services stand in for the desktop's.
class DesktopServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty address means the private bus could not start, so every test here is skipped.
    if (bus.Address().isEmpty()) GTEST_SKIP() << "needs dbus-daemon (Debian package dbus)";
  }
  PrivateBus bus;
  // bus is declared before client, so the bus is up when this member connects to it.
  QDBusConnection client = bus.Connect(QStringLiteral("kavrel-client"));
};

TEST_F(DesktopServicesTest, ANotificationCarriesItsTextsItsPictureAndAnOpenAction) {
  // The service answers each notification with the id given to NotificationIds; 7 here is the id
  // the later signals use.
  BusService server(bus.Address(), kNotificationService, kNotificationPath, NotificationIds(7));
  ASSERT_TRUE(server.Available());
  DbusNotifier notifier(QStringLiteral("Kavrel32"), QStringLiteral("org.selvane.Kavrel32"), client);
  int opened = 0;
  const auto picture = std::make_shared<const bmp::Bitmap>(bmp::DecodeBmp(ReadFileBytes(kSample)));
  notifier.Notify(
      {"Tek03.bmp \u2014 153718 bytes", "153718 bytes written to /lab/<R&D>/Tek03.bmp", picture},
      [&] { ++opened; });
  ASSERT_TRUE(ProcessEventsUntil([&] { return server.calls.size() == 1; }, 30000));
  const QDBusMessage& notify = server.calls[0];
  EXPECT_EQ(notify.member(), "Notify");
  const QVariantList arguments = notify.arguments();
  ASSERT_EQ(arguments.size(), 8);
  EXPECT_EQ(arguments[0].toString(), "Kavrel32");
  // Argument 1 is the id to replace, and 0 on the first call means the notification is a new one.
  EXPECT_EQ(arguments[1].toUInt(), 0u);
  EXPECT_EQ(arguments[2].toString(), "org.selvane.Kavrel32");
  EXPECT_EQ(arguments[3].toString(), "Tek03.bmp \u2014 153718 bytes");
  EXPECT_EQ(arguments[4].toString(), "153718 bytes written to /lab/&lt;R&amp;D&gt;/Tek03.bmp")
      << "the body's markup shows the path as its characters";
  // Actions come as key/label pairs: "default" and "open", each labelled Open.
  EXPECT_EQ(arguments[5].toStringList(), (QStringList{"default", "Open", "open", "Open"}));
  // The 640x480 sample scaled to fit 256x256 with its aspect kept gives 256x192.
  const QImage expected = QImage(QString::fromStdString(kSample))
                              .scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB888);
  EXPECT_EQ(NotificationImage(notify), expected) << "the picture, made small, is its image";

  // Only ActionInvoked signals carrying the id that the service returned (7) count. Both the
  // "open" and the "default" keys run the callback, so the count goes 1 and then 2, and the signal
  // for id 8 opens nothing.
  server.Emit(kNotificationService, QStringLiteral("ActionInvoked"), {7u, QStringLiteral("open")});
  ASSERT_TRUE(ProcessEventsUntil([&] { return opened == 1; }));
  server.Emit(kNotificationService, QStringLiteral("ActionInvoked"), {8u, QStringLiteral("open")});
  server.Emit(kNotificationService, QStringLiteral("ActionInvoked"),
              {7u, QStringLiteral("default")});
  ASSERT_TRUE(ProcessEventsUntil([&] { return opened == 2; }));
  EXPECT_EQ(opened, 2) << "another program's notification opens nothing";

  // The second notification has no picture and no callback. It replaces id 7 and offers no
  // actions, so a later "default" on 7 must open nothing.
  notifier.Notify({"clipboard \u2014 38462 bytes", "Image posted to clipboard", nullptr}, {});
  ASSERT_TRUE(ProcessEventsUntil([&] { return server.calls.size() == 2; }));
  EXPECT_EQ(server.calls[1].arguments()[1].toUInt(), 7u) << "it replaces the one before";
  EXPECT_TRUE(server.calls[1].arguments()[5].toStringList().isEmpty()) << "nothing to open";
  server.Emit(kNotificationService, QStringLiteral("ActionInvoked"),
              {7u, QStringLiteral("default")});
  // The predicate is never true, so this just runs events for 200 ms to let any stray callback
  // through.
  ProcessEventsUntil([] { return false; }, 200);
  EXPECT_EQ(opened, 2);
}

TEST_F(DesktopServicesTest, WithoutANotificationServiceNothingShowsAndNothingFails) {
  // The test is skipped when the bus would start a real notification service on demand, since the
  // service must really be absent.
  if (!BusService::Absent(client, kNotificationService)) {
    GTEST_SKIP() << "the bus starts a notification service of this machine";
  }
  DbusNotifier notifier(QStringLiteral("Kavrel32"), QStringLiteral("org.selvane.Kavrel32"), client);
  notifier.Notify({"Tek00.bmp \u2014 1 bytes", "", nullptr}, [] {});
  ProcessEventsUntil([] { return false; }, 200);

  // A notification sent while no service exists must not stop the next one from reaching a service
  // that appears later.
  BusService server(bus.Address(), kNotificationService, kNotificationPath, NotificationIds(1));
  ASSERT_TRUE(server.Available());
  notifier.Notify({"Tek01.bmp \u2014 1 bytes", "", nullptr}, [] {});
  ASSERT_TRUE(ProcessEventsUntil([&] { return server.calls.size() == 1; }));
  EXPECT_EQ(server.calls[0].arguments()[3].toString(), "Tek01.bmp \u2014 1 bytes");
}

// The server shares this thread: a notifier that waited for its answer would hold the server
// too, and the second call would not arrive while the first is unanswered.
TEST_F(DesktopServicesTest, AServiceThatNeverAnswersHoldsNothingUp) {
  BusService server(bus.Address(), kNotificationService, kNotificationPath,
                    [](const QDBusMessage&) { return std::optional<QDBusMessage>(); });
  ASSERT_TRUE(server.Available());
  DbusNotifier notifier(QStringLiteral("Kavrel32"), QStringLiteral("org.selvane.Kavrel32"), client);
  bool ticked = false;
  // The zero-delay timer proves that the event loop keeps turning while both calls wait for an
  // answer.
  QTimer::singleShot(0, [&] { ticked = true; });
  notifier.Notify({"Tek00.bmp \u2014 1 bytes", "", nullptr}, [] {});
  notifier.Notify({"Tek01.bmp \u2014 1 bytes", "", nullptr}, [] {});
  EXPECT_TRUE(ProcessEventsUntil([&] { return server.calls.size() == 2 && ticked; }, 10000));
}

TEST_F(DesktopServicesTest, TheFileManagerIsAskedToSelectTheFile) {
  BusService manager(bus.Address(), kFileManager, kFileManagerPath, [](const QDBusMessage& call) {
    return std::optional<QDBusMessage>(call.createReply());
  });
  ASSERT_TRUE(manager.Available());
  std::vector<QUrl> opened;
  DbusFileManager files(
      [&](const QUrl& url) {
        opened.push_back(url);
        return true;
      },
      client);
  std::optional<bool> shown;
  // The '#' must be escaped as %23 in the file URL, while the ampersand and the space stay as they
  // are. The fallback opener must not be called.
  files.ShowInFolder("/lab/R&D #1/Tek03.bmp", [&](bool answer) { shown = answer; });
  ASSERT_TRUE(ProcessEventsUntil([&] { return shown.has_value(); }));
  EXPECT_TRUE(*shown);
  ASSERT_EQ(manager.calls.size(), 1u);
  EXPECT_EQ(manager.calls[0].member(), "ShowItems");
  EXPECT_EQ(manager.calls[0].arguments()[0].toStringList(),
            QStringList{"file:///lab/R&D %231/Tek03.bmp"});
  EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopServicesTest, WithoutAFileManagerTheFolderOpensInTheDesktopsProgram) {
  struct Case {
    bool refusingService;
    bool opens;
  };
  // The cases are: no service with an opener that succeeds, no service with an opener that fails,
  // and a service that replies with an error plus an opener that succeeds. Each case must fall
  // back to opening the file's folder and report the opener's result.
  for (const Case c : {Case{false, true}, {false, false}, {true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.refusingService << c.opens);
    std::optional<BusService> manager;
    if (c.refusingService) {
      manager.emplace(bus.Address(), kFileManager, kFileManagerPath, [](const QDBusMessage& call) {
        return std::optional<QDBusMessage>(
            call.createErrorReply(QDBusError::Failed, QStringLiteral("no window")));
      });
      ASSERT_TRUE(manager->Available());
    } else if (!BusService::Absent(client, kFileManager)) {
      GTEST_SKIP() << "the bus starts a file manager of this machine";
    }
    std::vector<QUrl> opened;
    DbusFileManager files(
        [&](const QUrl& url) {
          opened.push_back(url);
          return c.opens;
        },
        client);
    std::optional<bool> shown;
    files.ShowInFolder("/lab/R&D/Tek03.bmp", [&](bool answer) { shown = answer; });
    ASSERT_TRUE(ProcessEventsUntil([&] { return shown.has_value(); }));
    EXPECT_EQ(*shown, c.opens);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile("/lab/R&D")});
  }
}

}  // namespace
}  // namespace kavrel::testing
