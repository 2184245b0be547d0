// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/FileOnTargetDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "dialogs/InitialFolder.h"

namespace kavrel {
namespace {

// Qt takes a type's names from the last parentheses of its text and, with the details hidden,
// shows what comes before them: the text exactly as given. A series' members are picked out
// by the series' own rule, so Qt lets every name through for that type.
QString QtNameFilter(const FileFilter& filter) {
  const std::string& pattern = filter.SeriesTarget.empty() ? filter.Pattern : "*";
  return QString::fromStdString(filter.Text + " (" + pattern + ")");
}

QStringList QtNameFilters(const std::vector<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& filter : filters) list << QtNameFilter(filter);
  return list;
}

}  // namespace

FileOnTargetDialog::FileOnTargetDialog(QWidget* owner, const QString& title,
                                       const std::vector<FileFilter>& filters,
                                       const std::string& target)
    : QFileDialog(owner, title), filters_(filters) {
  setOptions(DontUseNativeDialog | HideNameFilterDetails);
  // Before any name is put in: in a save dialog Qt gives the name the type's extension.
  setNameFilters(QtNameFilters(filters));
  const std::string folder = InitialFolder(target, PathOf(QDir::homePath()));
  // A relative folder is the current folder's, where such a target is written.
  if (!folder.empty()) setDirectory(QFileInfo(PathOf(folder)).absoluteFilePath());
}

const FileFilter& FileOnTargetDialog::ChosenType() const {
  static const FileFilter kNone;
  // Qt names the type by its list entry or, with the details hidden, by the text shown.
  const std::string chosen = selectedNameFilter().toStdString();
  const auto type = std::ranges::find_if(filters_, [&](const FileFilter& filter) {
    return chosen == filter.Text || chosen == QtNameFilter(filter).toStdString();
  });
  return type == filters_.end() ? kNone : *type;
}

void FileOnTargetDialog::accept() {
  // The type chosen as the name is confirmed gives a name typed without an extension its own.
  setDefaultSuffix(QString::fromStdString(DefaultExtension(ChosenType())));
  QFileDialog::accept();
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
