// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/regedit4/RegValueSyntax.h"

namespace kavrel {

// A REGEDIT4 text whose lines keep their exact bytes: whatever is not understood (comments,
// unknown syntax, garbage) is written back as it was read. Keys are full names such as
// "HKEY_CURRENT_USER\Software\Selvane\Kavrel32"; keys and value names match in any case.
class RegDocument {
 public:
  explicit RegDocument(std::string_view text = {});

  std::string Text() const;
  bool HasKey(std::string_view key) const;
  // Where a value is stated twice, the last statement counts, as on import.
  std::optional<RegValue> FindValue(std::string_view key, std::string_view name) const;
  // Every readable value of the key, in the order stated.
  std::vector<RegValue> Values(std::string_view key) const;

  // False when the key is there already.
  bool AddKey(std::string_view key);
  // Replaces the value's readable statement, or adds one to the key, adding the key if needed.
  void SetValue(std::string_view key, const RegValue& value);
  // Removes every readable statement of the value in the key; false when there was none.
  bool DeleteValue(std::string_view key, std::string_view name);

 private:
  struct Entry {
    std::string Raw;  // physical lines, line endings included
    std::optional<std::string> Key;
    bool StatesValue = false;  // readably or not
  };

  void EnsureHeader();
  void EndLastLine();
  void EndLine(std::string& raw) const;
  std::optional<std::size_t> LastKeyEntry(std::string_view key) const;
  std::optional<std::size_t> LastValueEntry(std::string_view key, std::string_view name) const;

  std::vector<Entry> entries_;
  std::string lineEnd_;
};

}  // namespace kavrel
