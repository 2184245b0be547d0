// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>

#include "ports/KeyStore.h"

namespace kavrel {

// The per-user key store as a REGEDIT4 text file, which the user can read and edit and a
// Windows registry can import. The file is HKEY_CURRENT_USER: a key exists when the file has
// its section. Nothing is cached; every key opened reads the file again.
class RegFile final : public KeyStore {
 public:
  explicit RegFile(std::filesystem::path file);

  std::unique_ptr<StoreKey> OpenKey(std::string_view path) override;
  std::unique_ptr<StoreKey> CreateKey(std::string_view path) override;
  // From now on every change is refused and the file stays as it is; reads go on.
  void Freeze() { frozen_ = true; }

 private:
  std::filesystem::path file_;
  bool frozen_ = false;
};

}  // namespace kavrel
