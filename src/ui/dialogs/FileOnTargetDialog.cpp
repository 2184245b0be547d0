// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/FileOnTargetDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dialogs/InitialFolder.h"

namespace kavrel {
namespace {

// Qt takes a type's names from the last parentheses of its text and, with the details hidden,
// shows what comes before them: the text exactly as given.
QStringList QtNameFilters(const std::vector<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& filter : filters) {
    list << QString::fromStdString(filter.Text + " (" + filter.Pattern + ")");
  }
  return list;
}

}  // namespace

FileOnTargetDialog::FileOnTargetDialog(QWidget* owner, const QString& title,
                                       const std::vector<FileFilter>& filters,
                                       const std::string& target)
    : QFileDialog(owner, title) {
  setOptions(DontUseNativeDialog | HideNameFilterDetails);
  // Before any name is put in: in a save dialog Qt gives the name the type's extension.
  setNameFilters(QtNameFilters(filters));
  setDefaultSuffix(QStringLiteral("bmp"));
  const std::string folder = InitialFolder(target, PathOf(QDir::homePath()));
  // A relative folder is the current folder's, where such a target is written.
  if (!folder.empty()) setDirectory(QFileInfo(PathOf(folder)).absoluteFilePath());
}

std::optional<std::string> FileOnTargetDialog::Choose() {
  if (exec() != Accepted || selectedFiles().isEmpty()) return std::nullopt;
  return PathOf(selectedFiles().constFirst());
}

std::string FileOnTargetDialog::PathOf(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FileOnTargetDialog::PathOf(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace kavrel
