// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

// The progress bar's steps from an empty buffer to a full one.
inline constexpr int kProgressSteps = 30;

// What capture and delivery show: the status line, the progress bar and the receiving state.
class CaptureView {
 public:
  virtual ~CaptureView() = default;
  virtual void ShowStatus(const std::string& text) = 0;
  // A status whose cause the user may want to read, shown on demand.
  virtual void ShowStatusWithReason(const std::string& text, const std::string& reason) = 0;
  // 0 to kProgressSteps.
  virtual void SetProgress(int position) = 0;
  virtual void SetReceiving(bool on) = 0;
};

}  // namespace kavrel
