// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/desktop/DbusNotifier.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFutureWatcher>
#include <QImage>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <utility>

#include "platform/images/BitmapImage.h"

namespace kavrel {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Enough for every notification still on show; a server that never says one has closed
// leaves no more behind.
constexpr std::size_t kOpeners = 16;
// Servers show an image at 48 to 128 pixels; twice that stays sharp on a dense screen.
constexpr int kImageSide = 256;

QImage SmallImageOf(const std::shared_ptr<const bmp::Bitmap>& picture) {
  QImage image = ImageOf(*picture);
  if (image.width() <= kImageSide && image.height() <= kImageSide) return image;
  return image.scaled(kImageSide, kImageSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The "image-data" hint: width, height, bytes a row, alpha, bits a sample, channels, pixels.
QVariant ImageData(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  QDBusArgument data;
  data.beginStructure();
  data << rgb.width() << rgb.height() << static_cast<int>(rgb.bytesPerLine()) << false << 8 << 3
       << QByteArray(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes());
  data.endStructure();
  return QVariant::fromValue(data);
}

}  // namespace

DbusNotifier::DbusNotifier(QString appName, QString appId, QDBusConnection bus)
    : bus_(std::move(bus)), appName_(std::move(appName)), appId_(std::move(appId)) {
  if (!bus_.isConnected()) return;
  bus_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(ActionInvoked(uint, QString)));
  bus_.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
               SLOT(NotificationClosed(uint, uint)));
}

void DbusNotifier::Notify(const Notification& notification, std::function<void()> open) {
  if (!bus_.isConnected()) return;
  const std::uint64_t request = ++requests_;
  if (!notification.Picture) {
    Send(notification, QImage(), std::move(open));
    return;
  }
  auto* made = new QFutureWatcher<QImage>(this);
  connect(made, &QFutureWatcher<QImage>::finished, this,
          [this, made, request, notification, open = std::move(open)] {
            made->deleteLater();
            if (request == requests_) Send(notification, made->result(), open);
          });
  made->setFuture(QtConcurrent::run(SmallImageOf, notification.Picture));
}

void DbusNotifier::Send(const Notification& notification, const QImage& image,
                        std::function<void()> open) {
  QStringList actions;
  if (open) {
    // "default" is a click on the notification itself.
    actions << QStringLiteral("default") << QStringLiteral("Open") << QStringLiteral("open")
            << QStringLiteral("Open");
  }
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), appId_);
  hints.insert(QStringLiteral("category"), QStringLiteral("transfer.complete"));
  if (!image.isNull()) hints.insert(QStringLiteral("image-data"), ImageData(image));
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  // The body may be read as markup; a path must show as its characters.
  call << appName_ << shownId_ << appId_ << QString::fromStdString(notification.Summary)
       << QString::fromStdString(notification.Body).toHtmlEscaped() << actions << hints
       << std::int32_t{-1};
  auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this,
          [this, open = std::move(open)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<uint> reply = *finished;
            // No service, or one that failed: the hardcopy has its status line all the same.
            if (reply.isError()) return;
            shownId_ = reply.value();
            if (open) {
              openers_[shownId_] = open;
            } else {
              openers_.erase(shownId_);
            }
            if (openers_.size() > kOpeners) openers_.erase(openers_.begin());
          });
}

void DbusNotifier::ActionInvoked(uint id, const QString& action) {
  const auto opener = openers_.find(id);
  if (opener == openers_.end()) return;
  if (action == QStringLiteral("open") || action == QStringLiteral("default")) opener->second();
}

void DbusNotifier::NotificationClosed(uint id, uint) {
  openers_.erase(id);
  if (id == shownId_) shownId_ = 0;
}

}  // namespace kavrel
