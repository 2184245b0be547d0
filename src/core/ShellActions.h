// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

// What the commands start outside the main window: dialogs, the help pages, the shell.
class ShellActions {
 public:
  virtual ~ShellActions() = default;
  virtual void ShowHelpTopics() = 0;
  virtual void OpenHomePage() = 0;
  virtual void ChooseTargetFile() = 0;
  virtual void OpenFile() = 0;
  virtual void CommsSetup() = 0;
  virtual void MessageStamp() = 0;
  virtual void SelectPrinter() = 0;
  // True when the user agrees to erase the series.
  virtual bool ConfirmSeriesErase(const std::string& question) = 0;
};

}  // namespace kavrel
