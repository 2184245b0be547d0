// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ports/MainWindowView.h"

namespace kavrel::testing {

// The main window as a user would read it: texts, check marks, enabling, title.
class FakeMainWindowView final : public MainWindowView {
 public:
  // A later call for the same status, tip, progress or title replaces the earlier one, so a test
  // reads only the last value shown.
  void ShowStatus(const std::string& text) override { status = text; }
  void SetStatusTip(const std::string& text) override { statusTip = text; }
  void SetProgress(int position) override { progress = position; }
  void SetTitle(const std::string& text) override { title = text; }
  // Keyed by button id: each call overwrites that button's entry, so the map holds its last state,
  // and a button never set has no entry at all rather than false.
  void SetButtonChecked(std::uint16_t button, bool on) override { checked[button] = on; }
  void SetButtonText(std::uint16_t button, const std::string& text) override {
    buttonText[button] = text;
  }
  void SetButtonEnabled(std::uint16_t button, bool on) override { buttonEnabled[button] = on; }
  void SetMenuItemEnabled(std::uint16_t command, bool on) override { menuEnabled[command] = on; }
  void SetFileMenuEnabled(bool on) override { fileMenuEnabled = on; }
  // Only counts requests; the fake stays usable, so a test can tell one request from two.
  void Close() override { ++closeRequests; }

  std::string status;
  std::string statusTip;
  int progress = 0;
  std::string title;
  std::map<std::uint16_t, bool> checked;
  std::map<std::uint16_t, std::string> buttonText;
  std::map<std::uint16_t, bool> buttonEnabled;
  std::map<std::uint16_t, bool> menuEnabled;
  // Starts enabled, so a test that never disables the menu reads it as enabled.
  bool fileMenuEnabled = true;
  int closeRequests = 0;
};

}  // namespace kavrel::testing
