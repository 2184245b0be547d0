// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// A hardcopy read whole into memory, so a bad file is reported before anything is sent
// and disk speed never disturbs the pacing.
class HardcopyFile {
 public:
  // Throws std::system_error naming the file.
  static HardcopyFile Load(const std::string& path);

  const std::string& Path() const noexcept { return path_; }
  std::span<const std::byte> Bytes() const noexcept { return bytes_; }

 private:
  HardcopyFile(std::string path, std::vector<std::byte> bytes);

  std::string path_;
  std::vector<std::byte> bytes_;
};
