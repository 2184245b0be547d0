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
};

}  // namespace kavrel
