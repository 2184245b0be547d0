// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/TargetFileDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "delivery/FileSeries.h"
#include "dialogs/FileFilters.h"

namespace kavrel {

TargetFileDialog::TargetFileDialog(QWidget* owner, const std::string& current)
    : FileOnTargetDialog(owner, QStringLiteral("Target file"), TargetFileFilters(), current) {
  setObjectName(QStringLiteral("TargetFile"));
  setAcceptMode(AcceptSave);
  setFileMode(AnyFile);
  setOption(DontConfirmOverwrite);
  setLabelText(Accept, QStringLiteral("OK"));
  setLabelText(FileType, QStringLiteral("&View type"));
  // Qt's label has no control to lead to, so it would show the "&" instead of underlining.
  auto* typeLabel = findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
  auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (typeLabel && types) typeLabel->setBuddy(types);
  selectNameFilter(nameFilters().value(static_cast<qsizetype>(TargetFileType(current))));
  selectFile(PathOf(current.substr(TargetFolder(current).size())));
  KeepTheNamesSpelling();
}

void TargetFileDialog::KeepTheNamesSpelling() {
  auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (types == nullptr || name == nullptr) return;
  // The index changes before Qt's own handler of the choice renames; ours runs after it.
  connect(types, &QComboBox::currentIndexChanged, this,
          [this, name] { nameBeforeType_ = name->text(); });
  connect(types, &QComboBox::activated, this, [this, name] {
    const QString kept = PathOf(NameAfterTypeChange(PathOf(nameBeforeType_), PathOf(name->text())));
    if (kept != name->text()) name->setText(kept);
  });
}

}  // namespace kavrel
