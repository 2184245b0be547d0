// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>

// A symbolic link that exists exactly as long as this object does.
class SymbolicLink {
 public:
  // Replaces a stale symbolic link left at linkPath by an earlier run, but never
  // overwrites anything else; throws std::filesystem::filesystem_error.
  SymbolicLink(std::filesystem::path target, std::filesystem::path linkPath);
  SymbolicLink(const SymbolicLink&) = delete;
  SymbolicLink& operator=(const SymbolicLink&) = delete;
  ~SymbolicLink();

  const std::filesystem::path& Path() const noexcept { return linkPath_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path linkPath_;
};
