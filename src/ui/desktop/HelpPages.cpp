// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/desktop/HelpPages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace kavrel {

// An empty opener falls back to QDesktopServices::openUrl; any opener passed in receives every URL
// instead.
HelpPages::HelpPages(Opener opener)
    : opener_(opener ? std::move(opener) : Opener(&QDesktopServices::openUrl)) {}

void HelpPages::ShowHelpTopics() {
  Open(QStringLiteral("index.html"));
}

void HelpPages::OpenHomePage() {
  Open(QStringLiteral("about.html"));
}

// Turns the 8-bit path into a QString with Qt's file-name decoding, makes it a file URL and
// returns whatever the opener reports.
bool HelpPages::OpenDocument(const std::string& path) {
  return opener_(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

// The installed folder, found relative to the executable's directory, is used only when it
// contains index.html. Otherwise the build-time source folder is returned without any check.
QString HelpPages::Folder() {
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QStringLiteral(KAVREL_HELP_INSTALLED_RELATIVE));
  if (QFileInfo::exists(installed + QStringLiteral("/index.html"))) {
    // cleanPath folds ".." segments that the relative setting may introduce.
    return QDir::cleanPath(installed);
  }
  return QStringLiteral(KAVREL_HELP_SOURCE_DIR);
}

// The opener's result is discarded, so a failed open passes silently.
void HelpPages::Open(const QString& page) const {
  // A missing browser is the desktop's to report; the help has nothing to add.
  opener_(QUrl::fromLocalFile(QDir(Folder()).absoluteFilePath(page)));
}

}  // namespace kavrel
