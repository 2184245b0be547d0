// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QFileDialog>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/FileFilters.h"

namespace kavrel {

// Qt's own file dialog rather than the desktop's, so that the texts are ours and a preview can
// sit inside it; it opens where the target lies and lists the given types, the first chosen.
class FileOnTargetDialog : public QFileDialog {
 public:
  FileOnTargetDialog(QWidget* owner, const QString& title, const std::vector<FileFilter>& filters,
                     const std::string& target);

  // Modal over the owner; capture goes on meanwhile. The chosen path, or nothing when the
  // user cancelled.
  std::optional<std::string> Choose();

  // Paths as the file system spells them, whatever their characters.
  static std::string PathOf(const QString& path);
  static QString PathOf(const std::string& path);

 protected:
  void accept() override;
  // The type chosen now, as the dialog was given it.
  const FileFilter& ChosenType() const;

 private:
  std::vector<FileFilter> filters_;
};

}  // namespace kavrel
