// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "dialogs/InitialFolder.h"

#include <filesystem>
#include <system_error>

#include "delivery/FileSeries.h"

namespace kavrel {

std::string InitialFolder(const std::string& target, const std::string& homeFolder) {
  std::string folder = TargetFolder(target);
  // A bare file name yields an empty folder, which is returned without touching the file system.
  if (folder.empty()) return folder;
  // With the error-code form a failed check does not throw; it counts as "not a folder" and falls
  // back to home.
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? folder : homeFolder;
}

}  // namespace kavrel
