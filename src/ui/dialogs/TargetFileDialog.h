// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "ui/dialogs/FileOnTargetDialog.h"

namespace kavrel {

// "Target file": a save dialog holding the current target's file name. An existing file is
// taken without asking, as hardcopies replace a single target anyway.
class TargetFileDialog final : public FileOnTargetDialog {
 public:
  TargetFileDialog(QWidget* owner, const std::string& current);

 private:
  // Qt gives the name the chosen type's extension as it is written in the type, "Tek##.BMP"
  // for "*.BMP": a name that had the extension in another letter case keeps its own.
  void KeepTheNamesSpelling();

  QString nameBeforeType_;
};

}  // namespace kavrel
