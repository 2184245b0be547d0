// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "ui/dialogs/FileOnTargetDialog.h"

namespace kavrel {

class PreviewPanel;

// "Open file": picks an existing file, the target's series listed first, with a preview of
// the selected picture beside the list.
class OpenFileDialog final : public FileOnTargetDialog {
 public:
  OpenFileDialog(QWidget* owner, const std::string& target);

 private:
  void ListSeriesByItsRule();
  void AddPreview();

  PreviewPanel* preview_ = nullptr;
};

}  // namespace kavrel
