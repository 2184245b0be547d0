// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QSortFilterProxyModel>
#include <string>

namespace kavrel {

// A file dialog's listing with only the members of a series among its files, known by the
// series' own rule: a name filter would split a name at its blanks and misread its brackets.
// Folders stay, so that the user can still move about.
class SeriesMembersProxy final : public QSortFilterProxyModel {
 public:
  explicit SeriesMembersProxy(QObject* parent);

  // The series whose members are listed; empty lists every file.
  void ListMembersOf(const std::string& target);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  std::string target_;
};

}  // namespace kavrel
