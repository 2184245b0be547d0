// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QUrl>
#include <functional>

#include "ports/FileManager.h"

namespace kavrel {

// The desktop's file manager through the session bus (org.freedesktop.FileManager1), which
// selects the file; without one, the folder in the program the desktop opens folders with.
class DbusFileManager final : public FileManager {
 public:
  using Opener = std::function<bool(const QUrl&)>;

  // The opener defaults to the desktop's handler for the address.
  explicit DbusFileManager(Opener opener = {}, QDBusConnection bus = QDBusConnection::sessionBus());

  void ShowInFolder(const std::string& file, std::function<void(bool shown)> done) override;

 private:
  Opener opener_;
  QDBusConnection bus_;
  // Holds the calls under way, so none answers once this is gone.
  QObject calls_;
};

}  // namespace kavrel
