// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "base/EKavrel.h"

namespace kavrel {
namespace {

const QString kLockName = QStringLiteral("QOMA_KAVREL32_PRIVATE");
const QString kSocketName = QStringLiteral("KAVREL32");
constexpr std::uint32_t kActivateMessage = 1861;
constexpr int kHandOverTimeoutMs = 2000;

QByteArray ActivateRequest() {
  std::array<char, 4> bytes{};
  qToLittleEndian(kActivateMessage, bytes.data());
  return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

void AnswerRequest(QLocalSocket* peer, const std::function<void()>& activate) {
  if (peer->bytesAvailable() < 4) return;
  if (peer->read(4) == ActivateRequest()) activate();
  // The reply tells the sender that the window is up, so it can end.
  peer->write(ActivateRequest());
  peer->flush();
  peer->disconnectFromServer();
}

}  // namespace

SingleInstance::SingleInstance(QString runtimeDirectory) : directory_(std::move(runtimeDirectory)) {
  const QByteArray lockPath = (directory_ + '/' + kLockName).toLocal8Bit();
  lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) throw EKavrel("Failed to create mutex");
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
    ownsLock_ = true;
  } else if (errno != EWOULDBLOCK) {
    ::close(lockFd_);
    throw EKavrel("Failed to create mutex");
  }
}

SingleInstance::~SingleInstance() {
  server_.close();
  ::close(lockFd_);
}

QString SingleInstance::UserRuntimeDirectory() {
  const QByteArray fromSession = qgetenv("XDG_RUNTIME_DIR");
  if (!fromSession.isEmpty()) return QString::fromLocal8Bit(fromSession);
  // Without a session folder, a private one in /tmp; one that another user could reach
  // would let them hold our lock or our socket.
  QString fallback = QStringLiteral("/tmp/kavrel32-%1").arg(::getuid());
  const QByteArray path = fallback.toLocal8Bit();
  ::mkdir(path.constData(), 0700);
  struct stat folder {};
  if (::lstat(path.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
      folder.st_uid != ::getuid() || (folder.st_mode & 077) != 0) {
    throw EKavrel("Failed to create mutex");
  }
  return fallback;
}

void SingleInstance::ActivateRunningInstance() const {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(kHandOverTimeoutMs)) return;
  socket.write(ActivateRequest());
  if (!socket.waitForBytesWritten(kHandOverTimeoutMs)) return;
  socket.waitForReadyRead(kHandOverTimeoutMs);
}

void SingleInstance::ListenForActivation(const std::function<void()>& activate) {
  // We hold the lock, so a socket file left here is a crashed copy's.
  QLocalServer::removeServer(SocketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(SocketPath());
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, activate] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer,
                       [peer, activate] { AnswerRequest(peer, activate); });
    }
  });
}

QString SingleInstance::SocketPath() const {
  return directory_ + '/' + kSocketName;
}

}  // namespace kavrel
