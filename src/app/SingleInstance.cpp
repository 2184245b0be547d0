// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "base/KavrelError.h"

namespace kavrel {
namespace {

const QString kLockName = QStringLiteral("QOMA_KAVREL32_PRIVATE");
const QString kSocketName = QStringLiteral("KAVREL32");
constexpr std::uint32_t kActivateMessage = 1861;
constexpr int kHandOverTimeoutMs = 2000;
// The message, then the length of the activation token and the token itself.
constexpr qsizetype kRequestHeader = 8;
constexpr std::uint32_t kLongestToken = 4096;
constexpr qsizetype kLongestSessionName = 40;

QByteArray LittleEndian32(std::uint32_t value) {
  std::array<char, 4> bytes{};
  qToLittleEndian(value, bytes.data());
  return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

std::uint32_t LittleEndian32At(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

QByteArray ActivateRequest(const QByteArray& token) {
  return LittleEndian32(kActivateMessage) +
         LittleEndian32(static_cast<std::uint32_t>(token.size())) + token;
}

void AnswerRequest(QLocalSocket* peer,
                   const std::function<void(const QByteArray& token)>& activate) {
  const QByteArray header = peer->peek(kRequestHeader);
  if (header.size() < kRequestHeader) return;
  const std::uint32_t tokenLength = std::min(LittleEndian32At(header, 4), kLongestToken);
  if (peer->bytesAvailable() < kRequestHeader + tokenLength) return;
  const QByteArray request = peer->read(kRequestHeader + tokenLength);
  if (LittleEndian32At(request, 0) == kActivateMessage) activate(request.mid(kRequestHeader));
  // The reply tells the sender that the window is up, so it can end.
  peer->write(LittleEndian32(kActivateMessage));
  peer->flush();
  peer->disconnectFromServer();
}

// A display name as part of a file name: the screen of an X display is the same session, and
// a Wayland display may be a path.
QString SessionSuffix(QString display) {
  display.replace(QRegularExpression(QStringLiteral("(:\\d+)\\.\\d+$")), QStringLiteral("\\1"));
  display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._:-]")), QStringLiteral("_"));
  if (display.size() > kLongestSessionName) {
    display = QString::fromLatin1(
        QCryptographicHash::hash(display.toUtf8(), QCryptographicHash::Sha1).toHex());
  }
  return display.isEmpty() ? QString() : QLatin1Char('-') + display;
}

}  // namespace

SingleInstance::SingleInstance(QString runtimeDirectory, const QString& display)
    : directory_(std::move(runtimeDirectory)), session_(SessionSuffix(display)) {
  const QByteArray lockPath = (directory_ + '/' + kLockName + session_).toLocal8Bit();
  lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) throw KavrelError("Failed to create mutex");
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
    ownsLock_ = true;
  } else if (errno != EWOULDBLOCK) {
    ::close(lockFd_);
    throw KavrelError("Failed to create mutex");
  }
}

SingleInstance::~SingleInstance() {
  server_.close();
  ::close(lockFd_);
}

QString SingleInstance::UserRuntimeDirectory() {
  const QByteArray fromSession = qgetenv("XDG_RUNTIME_DIR");
  if (!fromSession.isEmpty()) return QString::fromLocal8Bit(fromSession);
  // A folder in the shared temporary folder could be made first by another user, who would
  // then hold our lock or stop us starting at all; the user's own cache folder is theirs.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  QString folder = cache + QStringLiteral("/kavrel32");
  QDir().mkpath(cache);
  const QByteArray path = folder.toLocal8Bit();
  ::mkdir(path.constData(), 0700);
  struct stat status {};
  if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::getuid() || ::chmod(path.constData(), 0700) != 0) {
    throw KavrelError("Failed to create mutex");
  }
  return folder;
}

QString SingleInstance::GraphicalSession() {
  const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  return wayland.isEmpty() ? qEnvironmentVariable("DISPLAY") : wayland;
}

void SingleInstance::ActivateRunningInstance() const {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(kHandOverTimeoutMs)) return;
  socket.write(ActivateRequest(qgetenv("XDG_ACTIVATION_TOKEN").left(kLongestToken)));
  if (!socket.waitForBytesWritten(kHandOverTimeoutMs)) return;
  socket.waitForReadyRead(kHandOverTimeoutMs);
}

void SingleInstance::ListenForActivation(
    const std::function<void(const QByteArray& token)>& activate) {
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
  return directory_ + '/' + kSocketName + session_;
}

}  // namespace kavrel
