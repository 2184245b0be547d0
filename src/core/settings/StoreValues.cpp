// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "settings/StoreValues.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/LittleEndian.h"

namespace kavrel {

std::int32_t ReadDwordValue(StoreKey& key, std::string_view name, std::int32_t defaultValue) {
  // The buffer holds exactly four bytes, and the size must match, so a DWORD of any other length
  // reads as the default.
  std::array<std::uint8_t, 4> buffer{};
  const ValueQuery query = key.QueryValue(name, buffer);
  if (!query.Exists || query.Type != REG_DWORD || query.Size != buffer.size()) {
    return defaultValue;
  }
  // The four queried bytes are read as one little-endian value.
  return static_cast<std::int32_t>(*ReadLittleEndian32(buffer, 0));
}

void WriteDwordValue(StoreKey& key, std::string_view name, std::int32_t value) {
  std::vector<std::uint8_t> bytes;
  AppendLittleEndian32(bytes, static_cast<std::uint32_t>(value));
  key.SetValue(name, REG_DWORD, bytes);
}

std::string ReadStringValue(StoreKey& key, std::string_view name, std::string_view defaultText,
                            std::size_t longestText) {
  // Room for longestText characters plus the terminating NUL; a value reported as larger than this
  // reads as the default.
  std::vector<std::uint8_t> buffer(longestText + 1);
  const ValueQuery query = key.QueryValue(name, buffer);
  if (!query.Exists || query.Type != REG_SZ || query.Size > buffer.size()) {
    return std::string(defaultText);
  }
  // Only the size the query reported is used, cut at the first NUL if there is one.
  const auto stored = std::span(buffer).first(query.Size);
  const auto end = std::ranges::find(stored, std::uint8_t{0});
  return {stored.begin(), end};
}

void WriteStringValue(StoreKey& key, std::string_view name, std::string_view text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // The NUL is stored as part of the REG_SZ bytes.
  bytes.push_back(0);
  key.SetValue(name, REG_SZ, bytes);
}

}  // namespace kavrel
