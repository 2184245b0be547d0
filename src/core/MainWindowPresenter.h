// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>

#include "CaptureView.h"
#include "MainWindowState.h"
#include "MainWindowView.h"

namespace kavrel {

// Keeps the window's labels, check marks and enabling in step with the state. Nothing here
// stores a setting.
class MainWindowPresenter final : public CaptureView {
 public:
  MainWindowPresenter(MainWindowState& state, MainWindowView& view);

  // Only this moves the destination buttons' check marks.
  void SetDestination(std::uint8_t destination);
  void SetTargetFile(const std::string& name);
  // Without a chosen printer the printer destination falls back to disk, in memory only.
  void UpdatePrinterButton();
  void Close();

  void ShowStatus(const std::string& text) override;
  void SetProgress(int position) override;
  void SetReceiving(bool on) override;

 private:
  MainWindowState& state_;
  MainWindowView& view_;
};

}  // namespace kavrel
