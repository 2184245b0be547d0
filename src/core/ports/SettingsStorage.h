// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/CaseInsensitiveLess.h"

namespace kavrel {

// A stored value as the program reads it: a text (without its terminating NUL), a 32-bit
// number, or bytes, which is also what a value of any other kind or size reads as.
using StoredValue = std::variant<std::string, std::int32_t, std::vector<std::uint8_t>>;

// The values of one section, their names matched in any letter case.
using StoredValues = std::map<std::string, StoredValue, CaseInsensitiveLess>;

enum class SettingsSection {
  Program,  // every setting of the program
  Ports,    // "COM1", "COM2"...: the device behind each port
};

struct StoredSettings {
  StoredValues Program;
  StoredValues Ports;

  const StoredValues& Of(SettingsSection section) const {
    return section == SettingsSection::Program ? Program : Ports;
  }
};

// Sets a value, or removes it when Value is empty.
struct ValueChange {
  SettingsSection Section = SettingsSection::Program;
  std::string Name;
  std::optional<StoredValue> Value;
};

// The per-user settings, read whole and changed whole.
class SettingsStorage {
 public:
  virtual ~SettingsStorage() = default;
  // What is stored now; nothing stored reads as no values.
  virtual StoredSettings Read() = 0;
  // Makes every change in one replacement of what is stored, or none of them: throws
  // SystemError with the reason when it cannot.
  virtual void Write(std::span<const ValueChange> changes) = 0;
};

}  // namespace kavrel
