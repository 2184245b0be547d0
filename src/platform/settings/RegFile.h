// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>

#include "ports/SettingsStorage.h"

namespace kavrel {

// The per-user settings as a REGEDIT4 text file, which the user can read and edit and a
// Windows registry can import: the file is HKEY_CURRENT_USER, the program's values are under
// "Software\Selvane\Kavrel32" and the ports' devices under its "Ports" key. The file is parsed
// again only when it has changed on disk since it was last read or written.
class RegFile final : public SettingsStorage {
 public:
  explicit RegFile(std::filesystem::path file);

  // A file that cannot be read holds no values.
  StoredSettings Read() override;
  void Write(std::span<const ValueChange> changes) override;
  // From now on every change is dropped and the file stays as it is; reads go on.
  void Freeze() { frozen_ = true; }

 private:
  // What tells one version of the file from another.
  struct Version {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};

    bool operator==(const Version& other) const;
  };
  std::optional<Version> VersionOnDisk() const;

  std::filesystem::path file_;
  bool frozen_ = false;
  std::optional<Version> readVersion_;
  StoredSettings read_;
};

}  // namespace kavrel
