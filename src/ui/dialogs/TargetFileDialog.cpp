// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/TargetFileDialog.h"

#include "delivery/FileSeries.h"

namespace kavrel {

TargetFileDialog::TargetFileDialog(QWidget* owner, const std::string& current)
    : FileOnTargetDialog(owner, QStringLiteral("Target file"), TargetFileFilters(), current) {
  setObjectName(QStringLiteral("TargetFile"));
  setAcceptMode(AcceptSave);
  setFileMode(AnyFile);
  setOption(DontConfirmOverwrite);
  setLabelText(Accept, QStringLiteral("OK"));
  setLabelText(FileType, QStringLiteral("&View type"));
  selectFile(PathOf(current.substr(TargetFolder(current).size())));
}

}  // namespace kavrel
