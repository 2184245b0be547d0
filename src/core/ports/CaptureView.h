// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

// What the capture shows in the main window.
class CaptureView {
 public:
  virtual ~CaptureView() = default;
  virtual void ShowStatus(const std::string& text) = 0;
  // A status whose cause the user may want to read, shown on demand.
  virtual void ShowStatusWithReason(const std::string& text, const std::string& reason) = 0;
  // 0 to 30.
  virtual void SetProgress(int position) = 0;
  virtual void SetReceiving(bool on) = 0;
};

}  // namespace kavrel
