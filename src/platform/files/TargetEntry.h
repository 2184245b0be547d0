// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {

// The name a save goes to, with its folder held open: everything after the search works
// relative to that folder, so nothing swapped in along the path meanwhile is followed, and no
// path grows longer than the one the user gave.
class TargetEntry {
 public:
  // Follows a link at the name, and at the name in what it points to, only where the kernel's
  // protected-symlinks rule would, whatever that setting is here: the link is the user's, its
  // folder is not world-writable and sticky, or the link's owner owns the folder. Another link
  // is refused with EACCES, as the kernel refuses it.
  static std::error_code Find(const std::filesystem::path& file, TargetEntry& found);

  int Folder() const noexcept { return folder_.Get(); }
  const char* Name() const noexcept { return name_.c_str(); }
  // What the name held when it was found, never a link; nothing when it was free.
  const std::optional<struct stat>& Existing() const noexcept { return existing_; }

 private:
  // Moves to the folder of the file, relative to the base folder, and to its name.
  std::error_code Enter(int base, const std::filesystem::path& file);

  UniqueFileDescriptor folder_;
  std::string name_;
  std::optional<struct stat> existing_;
};

}  // namespace kavrel
