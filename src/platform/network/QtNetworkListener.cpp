// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/network/QtNetworkListener.h"

#include <unistd.h>

#include "platform/network/InheritedSockets.h"

namespace kavrel {
namespace {

// What one connection holds before the source has taken it: a peer sending faster than the
// source takes waits in the system's buffers, not in ours.
constexpr qint64 kReadBufferBytes = qint64{256} * 1024;

Peer PeerOf(const QTcpSocket& socket) {
  QHostAddress address = socket.peerAddress();
  bool mapped = false;
  const quint32 ipv4 = address.toIPv4Address(&mapped);
  if (mapped) address = QHostAddress(ipv4);
  return {address.toString().toStdString(), socket.peerPort()};
}

}  // namespace

QtNetworkListener::QtNetworkListener() {
  QObject::connect(&server_, &QTcpServer::newConnection, &server_,
                   [this] { TakeWaitingConnections(); });
}

QtNetworkListener::~QtNetworkListener() {
  StopListening();
}

void QtNetworkListener::SetListener(Listener* listener) {
  listener_ = listener;
}

std::optional<ListenRefusal> QtNetworkListener::Listen(const std::string& host,
                                                       std::uint16_t port) {
  // Any earlier socket and all its connections go first, so calling Listen again replaces the old
  // listening rather than adding to it.
  StopListening();
  // A socket handed over for this port wins, and host is then ignored.
  if (const int inherited = InheritedListeningSocket(port); inherited >= 0) {
    if (server_.setSocketDescriptor(inherited)) return std::nullopt;
    ::close(inherited);
    return Refusal();
  }
  const QHostAddress address(QString::fromStdString(host));
  // A host name such as a DNS name gives a null address: no lookup is made.
  if (address.isNull()) {
    return ListenRefusal{ListenRefusal::AddressNotAvailable, "not a numeric address"};
  }
  if (!server_.listen(address, port)) return Refusal();
  return std::nullopt;
}

std::optional<ListenRefusal> QtNetworkListener::Refusal() const {
  // Starts as Other with Qt's text; only the three errors below get their own reason.
  ListenRefusal refusal{ListenRefusal::Other, server_.errorString().toStdString()};
  switch (server_.serverError()) {
    case QAbstractSocket::AddressInUseError:
      refusal.Why = ListenRefusal::AddressInUse;
      break;
    case QAbstractSocket::SocketAccessError:
      refusal.Why = ListenRefusal::PermissionDenied;
      break;
    case QAbstractSocket::SocketAddressNotAvailableError:
      refusal.Why = ListenRefusal::AddressNotAvailable;
      break;
    default:
      break;
  }
  return refusal;
}

void QtNetworkListener::StopListening() {
  server_.close();
  // Signals are cut before abort, so the listener gets no PeerClosed for a connection this side
  // drops; deletion waits for the event loop.
  for (const auto& [id, socket] : sockets_) {
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
  }
  sockets_.clear();
  // Reset so that the next Listen accepts even if accepting was paused.
  accepting_ = true;
}

void QtNetworkListener::SetAccepting(bool accepting) {
  accepting_ = accepting;
  if (!accepting) {
    server_.pauseAccepting();
    return;
  }
  server_.resumeAccepting();
  // Connections that queued while paused are taken now, under the accepting_ check of
  // TakeWaitingConnections.
  TakeWaitingConnections();
}

void QtNetworkListener::Send(ConnectionId connection, std::span<const std::uint8_t> bytes) {
  const auto found = sockets_.find(connection);
  // An id that was closed or never existed is ignored.
  if (found == sockets_.end()) return;
  found->second->write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size()));
}

void QtNetworkListener::Close(ConnectionId connection) {
  Release(connection);
}

void QtNetworkListener::TakeWaitingConnections() {
  // accepting_ is checked each turn because the listener's Connected may call SetAccepting(false).
  while (accepting_ && server_.hasPendingConnections()) {
    QTcpSocket* socket = server_.nextPendingConnection();
    // Ids count up from 1 and are not reused by this object, so a stale id never reaches a newer
    // connection.
    const ConnectionId id = next_++;
    socket->setReadBufferSize(kReadBufferBytes);
    sockets_[id] = socket;
    // The lambdas capture the id, not the socket, so after Close or StopListening a late call
    // finds nothing in sockets_ and returns.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, id] { ReadFrom(id); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, id] { Disconnected(id); });
    // Connected may call Close, which erases the id; the check below skips the read then.
    if (listener_) listener_->Connected(id, PeerOf(*socket));
    // Bytes that came with the connection are reported as any others.
    if (sockets_.contains(id) && socket->bytesAvailable() > 0) ReadFrom(id);
  }
}

void QtNetworkListener::ReadFrom(ConnectionId connection) {
  // The lookup is repeated each turn because Received may close the connection; each read takes at
  // most 256 KiB, so 600 KiB waiting is reported as 256, 256 and 88 KiB.
  while (true) {
    const auto found = sockets_.find(connection);
    if (found == sockets_.end() || found->second->bytesAvailable() == 0) return;
    const QByteArray bytes = found->second->read(kReadBufferBytes);
    if (listener_) {
      listener_->Received(connection, {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size())});
    }
  }
}

void QtNetworkListener::Disconnected(ConnectionId connection) {
  // Bytes that arrived before the close are reported first, so the listener sees all data before
  // PeerClosed.
  ReadFrom(connection);
  const auto found = sockets_.find(connection);
  // Absent when Received closed the connection during the read above.
  if (found == sockets_.end()) return;
  found->second->disconnect();
  found->second->deleteLater();
  sockets_.erase(found);
  if (listener_) listener_->PeerClosed(connection);
}

void QtNetworkListener::Release(ConnectionId connection) {
  const auto found = sockets_.find(connection);
  if (found == sockets_.end()) return;
  QTcpSocket* socket = found->second;
  // Erased and cut off before closing, so neither readyRead nor disconnected reports anything more
  // to the listener.
  sockets_.erase(found);
  socket->disconnect();
  // A socket already unconnected emits no disconnected signal, so it is deleted at once instead of
  // waiting for one.
  if (socket->state() == QAbstractSocket::UnconnectedState) {
    socket->deleteLater();
    return;
  }
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // disconnectFromHost lets queued writes go out before closing, and the disconnected connection
  // made just above then deletes the socket.
  socket->disconnectFromHost();
}

}  // namespace kavrel
