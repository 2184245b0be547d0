// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

namespace kavrel {

// What the desktop opens for us outside the main window. Once a program is started, its
// failures are the desktop's to report.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void ShowHelpTopics() = 0;
  virtual void OpenHomePage() = 0;
  // In the program the user's desktop opens that kind of file with, an image viewer for a
  // hardcopy. False when the desktop has no way to open it.
  virtual bool OpenDocument(const std::string& path) = 0;
};

}  // namespace kavrel
