// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kavrel::testing {

// The lock files QSerialPort keeps for the device, in whichever of the system's lock folders
// it chose.
inline std::vector<std::filesystem::path> SerialLocks(const std::string& device) {
  namespace fs = std::filesystem;
  std::string name = fs::relative(device, "/dev").string();
  std::ranges::replace(name, '/', '_');
  std::vector<fs::path> locks;
  for (const char* folder : {"/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks",
                             "/var/spool/uucp", "/tmp", "/var/tmp"}) {
    const fs::path lock = fs::path(folder) / ("LCK.." + name);
    if (fs::exists(lock)) locks.push_back(lock);
  }
  return locks;
}

}  // namespace kavrel::testing
