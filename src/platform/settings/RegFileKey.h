// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>
#include <string>

#include "formats/regedit4/RegDocument.h"
#include "ports/StoreKey.h"

namespace kavrel {

// One key of a settings file, for one operation: queries answer from the file as it was read
// when the key was opened; each value set replaces the file at once, unless the file has been
// frozen since.
class RegFileKey final : public StoreKey {
 public:
  RegFileKey(std::filesystem::path file, std::string key, RegDocument document, const bool& frozen);

  ValueQuery QueryValue(std::string_view name, std::span<std::uint8_t> buffer) override;
  void SetValue(std::string_view name, RegistryType type,
                std::span<const std::uint8_t> bytes) override;
  void DeleteValue(std::string_view name) override;

 private:
  std::filesystem::path file_;
  std::string key_;
  RegDocument document_;
  const bool& frozen_;
};

}  // namespace kavrel
