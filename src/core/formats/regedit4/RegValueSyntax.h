// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/regedit4/RegistryType.h"

namespace kavrel {

// One value as a REGEDIT4 file states it; the name "" is the key's default value, "@".
struct RegValue {
  std::string Name;
  RegistryType Type = REG_NONE;
  std::vector<std::uint8_t> Bytes;

  friend bool operator==(const RegValue&, const RegValue&) = default;
};

// The value stated by one logical line (continuation lines already joined): "name"="text",
// dword: with eight digits, hex: or hex(N): with two digits a byte, as the registry editor
// writes them, so that a line cut short is not misread. Empty for anything else, a deletion
// ("name"=-) included.
std::optional<RegValue> ParseValueLine(std::string_view line);

// The value as the registry editor writes it, ending with lineEnd: text when it is plain,
// long hex data continued on further lines.
std::string FormatValue(const RegValue& value, std::string_view lineEnd);

}  // namespace kavrel
