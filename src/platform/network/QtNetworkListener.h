// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <map>

#include "ports/NetworkListener.h"

namespace kavrel {

// QTcpServer, or the socket systemd listens on for the port when it handed one over.
class QtNetworkListener final : public NetworkListener {
 public:
  QtNetworkListener();
  ~QtNetworkListener() override;
  QtNetworkListener(const QtNetworkListener&) = delete;
  QtNetworkListener& operator=(const QtNetworkListener&) = delete;

  void SetListener(Listener* listener) override;
  std::optional<ListenRefusal> Listen(const std::string& host, std::uint16_t port) override;
  void StopListening() override;
  void SetAccepting(bool accepting) override;
  void Send(ConnectionId connection, std::span<const std::uint8_t> bytes) override;
  void Close(ConnectionId connection) override;

 private:
  std::optional<ListenRefusal> Refusal() const;
  void TakeWaitingConnections();
  void ReadFrom(ConnectionId connection);
  void Disconnected(ConnectionId connection);
  // Closes once what was sent has gone, without a report.
  void Release(ConnectionId connection);

  QTcpServer server_;
  std::map<ConnectionId, QTcpSocket*> sockets_;
  ConnectionId next_ = 1;
  bool accepting_ = true;
  Listener* listener_ = nullptr;
};

}  // namespace kavrel
