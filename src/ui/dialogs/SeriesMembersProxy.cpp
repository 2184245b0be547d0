// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/SeriesMembersProxy.h"

#include <QFile>
#include <QFileSystemModel>

#include "delivery/FileSeries.h"

namespace kavrel {

SeriesMembersProxy::SeriesMembersProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

void SeriesMembersProxy::ListMembersOf(const std::string& target) {
  // The same target again skips the refiltering of the whole listing.
  if (target == target_) return;
  target_ = target;
  // Makes the proxy run filterAcceptsRow again over every row.
  invalidateFilter();
}

bool SeriesMembersProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  // With no series every row stays.
  if (target_.empty()) return true;
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  // Only a file system model is filtered; any other source is left whole.
  if (files == nullptr) return true;
  const QModelIndex entry = files->index(sourceRow, 0, sourceParent);
  if (files->isDir(entry)) return true;
  // The name is passed in the file system's own bytes, as the series rule takes them.
  return IsSeriesMember(target_, QFile::encodeName(files->fileName(entry)).toStdString());
}

}  // namespace kavrel
