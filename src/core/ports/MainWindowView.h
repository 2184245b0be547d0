// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>

namespace kavrel {

// The main window as the core sees it; buttons and menu items are addressed by command id.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  virtual void ShowStatus(const std::string& text) = 0;
  // What the status line tells when pointed at; empty for nothing.
  virtual void SetStatusTip(const std::string& text) = 0;
  // 0 to 30.
  virtual void SetProgress(int position) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetButtonChecked(std::uint16_t button, bool checked) = 0;
  virtual void SetButtonText(std::uint16_t button, const std::string& text) = 0;
  virtual void SetButtonEnabled(std::uint16_t button, bool enabled) = 0;
  virtual void SetMenuItemEnabled(std::uint16_t command, bool enabled) = 0;
  virtual void SetFileMenuEnabled(bool enabled) = 0;
  // Asks the window to close; it refuses while a transfer is in progress.
  virtual void Close() = 0;
};

}  // namespace kavrel
