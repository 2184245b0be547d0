// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

#include "ports/Notifier.h"

namespace kavrel {

// Notifications through the desktop's notification service on the session bus
// (org.freedesktop.Notifications). Every call is asynchronous: a service that is missing, or
// one that never answers, holds nothing up. Each notification replaces the one before it.
class DbusNotifier final : public QObject, public Notifier {
  Q_OBJECT

 public:
  // appName names the program in each notification; appId is its desktop entry's name and its
  // icon's in the desktop's theme.
  DbusNotifier(QString appName, QString appId, QDBusConnection bus = QDBusConnection::sessionBus());

  // The picture, made small on another thread, is the notification's image.
  void Notify(const Notification& notification, std::function<void()> open) override;

 private Q_SLOTS:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  void Send(const Notification& notification, const QImage& image, std::function<void()> open);

  QDBusConnection bus_;
  QString appName_;
  QString appId_;
  // Tells a notification from those that came after it while its image was being made.
  std::uint64_t requests_ = 0;
  uint shownId_ = 0;
  std::map<uint, std::function<void()>> openers_;
};

}  // namespace kavrel
