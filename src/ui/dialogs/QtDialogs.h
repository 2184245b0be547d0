// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "dialogs/Dialogs.h"

class QWidget;

namespace kavrel {

// The dialogs as Qt shows them, each modal over the owner.
class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* owner);

  // "Confirm series delete" with OK and Cancel.
  bool ConfirmSeriesErase(const std::string& question) override;
  std::optional<PrinterChoice> ChoosePrinter() override;
  // "Communications Parameters", offering the serial devices present now.
  std::optional<CommsChoice> CommsSetup(const CommSettings& stored,
                                        const PortDevices& devices) override;
  std::optional<std::string> ChooseTargetFile(const std::string& current) override;
  std::optional<std::string> ChooseFileToOpen(const std::string& target) override;
  void ShowError(const std::string& message) override;
  std::optional<StampSettings> MessageStamp(const StampSettings& stored) override;

 private:
  QWidget* owner_;
};

}  // namespace kavrel
