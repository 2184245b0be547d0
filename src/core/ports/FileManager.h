// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <string>

namespace kavrel {

// The desktop's file manager.
class FileManager {
 public:
  virtual ~FileManager() = default;
  // Shows the folder that holds the file, with the file selected where the file manager can.
  // Answers later, on the event loop's thread: false when nothing could show the folder.
  virtual void ShowInFolder(const std::string& file, std::function<void(bool shown)> done) = 0;
};

}  // namespace kavrel
