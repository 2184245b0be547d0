// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kavrel::testing {

// A desktop service of the test's own on a bus of the test's own, on a connection of its own
// as another program would be: it keeps every call made to it and answers as the test says,
// or never.
class BusService final : public QDBusVirtualObject {
 public:
  // The reply to a call, made from it; none leaves the call unanswered.
  using Answer = std::function<std::optional<QDBusMessage>(const QDBusMessage& call)>;

  BusService(const QString& busAddress, const QString& service, QString path, Answer answer)
      : connectionName_(QStringLiteral("kavrel-test-") + service),
        bus_(QDBusConnection::connectToBus(busAddress, connectionName_)),
        service_(service),
        path_(std::move(path)),
        answer_(std::move(answer)) {
    available_ = bus_.isConnected() && bus_.registerService(service_) &&
                 bus_.registerVirtualObject(path_, this, QDBusConnection::SingleNode);
  }
  ~BusService() override {
    bus_.unregisterObject(path_);
    bus_.unregisterService(service_);
    QDBusConnection::disconnectFromBus(connectionName_);
  }
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;

  // False without the bus, or where another program has the service already.
  bool Available() const { return available_; }

  // Whether nothing on the bus answers for the service, nor could be started for it.
  static bool Absent(const QDBusConnection& connection, const QString& service) {
    QDBusConnectionInterface* bus = connection.interface();
    return bus != nullptr && !bus->isServiceRegistered(service).value() &&
           !bus->activatableServiceNames().value().contains(service);
  }

  void Emit(const QString& interface, const QString& name, const QVariantList& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(path_, interface, name);
    signal.setArguments(arguments);
    bus_.send(signal);
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
    calls.push_back(call);
    if (const std::optional<QDBusMessage> reply = answer_(call)) connection.send(*reply);
    return true;
  }

  std::vector<QDBusMessage> calls;

 private:
  QString connectionName_;
  QDBusConnection bus_;
  QString service_;
  QString path_;
  Answer answer_;
  bool available_ = false;
};

}  // namespace kavrel::testing
