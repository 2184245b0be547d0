// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QDBusArgument>
#include <QImage>
#include <optional>

#include "BusService.h"

namespace kavrel::testing {

inline const QString kNotificationService = QStringLiteral("org.freedesktop.Notifications");
inline const QString kNotificationPath = QStringLiteral("/org/freedesktop/Notifications");

// A notification server's answer to Notify: the notification's id, that of the one it
// replaces when it replaces one.
inline BusService::Answer NotificationIds(uint first) {
  return [next = first](const QDBusMessage& call) mutable -> std::optional<QDBusMessage> {
    const uint replaced = call.arguments().value(1).toUInt();
    return call.createReply(QVariantList{replaced != 0 ? replaced : next++});
  };
}

// A Notify call's image as the server paints it; null when it has none it can paint.
inline QImage NotificationImage(const QDBusMessage& notify) {
  const QVariantMap hints = qdbus_cast<QVariantMap>(notify.arguments().value(6));
  if (!hints.contains(QStringLiteral("image-data"))) return {};
  const QDBusArgument data = hints.value(QStringLiteral("image-data")).value<QDBusArgument>();
  int width = 0;
  int height = 0;
  int rowBytes = 0;
  bool alpha = true;
  int bits = 0;
  int channels = 0;
  QByteArray pixels;
  data.beginStructure();
  data >> width >> height >> rowBytes >> alpha >> bits >> channels >> pixels;
  data.endStructure();
  if (alpha || bits != 8 || channels != 3 || pixels.size() < qsizetype{rowBytes} * height)
    return {};
  return QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, height, rowBytes,
                QImage::Format_RGB888)
      .copy();
}

}  // namespace kavrel::testing
