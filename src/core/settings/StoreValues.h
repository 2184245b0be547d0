// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ports/StoreKey.h"

namespace kavrel {

// A text value's longest length in bytes, unless its reader names another.
inline constexpr std::size_t kLongestStringValue = 260;

// A value of another type or size than a 4-byte REG_DWORD reads as the default.
std::int32_t ReadDwordValue(StoreKey& key, std::string_view name, std::int32_t defaultValue);
void WriteDwordValue(StoreKey& key, std::string_view name, std::int32_t value);

// Only a REG_SZ of at most longestText + 1 bytes is read: its characters up to the first NUL,
// or all of them when there is none. Anything else reads as the default.
std::string ReadStringValue(StoreKey& key, std::string_view name, std::string_view defaultText,
                            std::size_t longestText = kLongestStringValue);
// Stores the text and one terminating NUL.
void WriteStringValue(StoreKey& key, std::string_view name, std::string_view text);

}  // namespace kavrel
