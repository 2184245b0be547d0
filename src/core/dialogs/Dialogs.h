// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>

#include "delivery/DeliveryChoice.h"
#include "dialogs/CommsChoice.h"
#include "stamp/StampSettings.h"

namespace kavrel {

// The dialogs the main window's commands open, modal over the window. Each returns the user's
// answer and changes nothing itself: what follows the answer is the command's.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // True when the user agrees to erase the series.
  virtual bool ConfirmSeriesErase(const std::string& question) = 0;
  // The system's print dialog, opened on the system's default printer: the chosen queue's
  // whole name and the copies, or nothing when the user cancelled.
  virtual std::optional<PrinterChoice> ChoosePrinter() = 0;
  // "Communications Parameters", filled from the stored settings, with the device of every
  // port offered and of the stored one; empty when the user cancels.
  virtual std::optional<CommsChoice> CommsSetup(const CommSettings& stored,
                                                const PortDevices& devices) = 0;
  // "Target file", a save dialog on the current target: the chosen path, or nothing when the
  // user cancelled. Choosing a file that exists asks nothing: a target is written over anyway.
  virtual std::optional<std::string> ChooseTargetFile(const std::string& current) = 0;
  // "Open file", with the target's series first and a preview of the selected picture: the
  // chosen file's path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFileToOpen(const std::string& target) = 0;
  // A box under "Error" with its OK button.
  virtual void ShowError(const std::string& message) = 0;
  // "Message Stamp", filled from the stored settings; empty when the user cancels.
  virtual std::optional<StampSettings> MessageStamp(const StampSettings& stored) = 0;
};

}  // namespace kavrel
