// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "delivery/DeliveryChoice.h"
#include "ports/CaptureView.h"
#include "ports/MainWindowView.h"

namespace kavrel {

// Keeps the delivery choice and the window's labels, check marks and enabling in step. Nothing
// here stores a setting.
class MainWindowPresenter final : public CaptureView {
 public:
  MainWindowPresenter(DeliveryChoice& choice, MainWindowView& view);

  const DeliveryChoice& Choice() const { return choice_; }
  // The stored choice as the window comes up.
  void ShowChoice(const DeliveryChoice& stored);
  // Only this moves the destination buttons' check marks.
  void SetDestination(Destination destination);
  void SetTargetFile(const std::string& name);
  // Without a chosen printer the printer destination falls back to disk, in memory only.
  void SetPrinter(const std::optional<PrinterChoice>& printer);
  void Close();

  void ShowStatus(const std::string& text) override;
  void ShowStatusWithReason(const std::string& text, const std::string& reason) override;
  void SetProgress(int position) override;
  void SetReceiving(bool on) override;

 private:
  void UpdatePrinterButton();

  DeliveryChoice& choice_;
  MainWindowView& view_;
};

}  // namespace kavrel
