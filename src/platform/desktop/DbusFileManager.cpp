// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/desktop/DbusFileManager.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace kavrel {

// An empty opener falls back to QDesktopServices::openUrl.
DbusFileManager::DbusFileManager(Opener opener, QDBusConnection bus)
    : opener_(opener ? std::move(opener) : Opener(&QDesktopServices::openUrl)),
      bus_(std::move(bus)) {}

void DbusFileManager::ShowInFolder(const std::string& file, std::function<void(bool shown)> done) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(file));
  const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
  // Without a session bus the folder is opened at once, and done is called before this returns.
  if (!bus_.isConnected()) {
    done(opener_(folder));
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  // The watcher is a child of calls_ and the connection's context is calls_, so a call still under
  // way when this object goes never runs done.
  auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(call), &calls_);
  QObject::connect(answer, &QDBusPendingCallWatcher::finished, &calls_,
                   [this, folder, done = std::move(done)](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     // A file manager that answers with an error falls back to opening the folder;
                     // done gets true if either worked.
                     done(!finished->isError() || opener_(folder));
                   });
}

}  // namespace kavrel
