// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrel {

// One block of a VS_VERSIONINFO tree, the root included: wLength, wValueLength, wType, a
// zero-terminated UTF-16 key, the value and the child blocks, each of the last two starting
// on a 32-bit boundary. The same code reads what the build writes and what Windows tools wrote.
struct VersionBlock {
  static constexpr std::uint16_t kBinary = 0;
  static constexpr std::uint16_t kText = 1;

  std::u16string Key;
  std::uint16_t Type = kBinary;
  // As stored: a text value is UTF-16LE with its terminating zero.
  std::vector<std::uint8_t> Value;
  std::vector<VersionBlock> Children;

  static VersionBlock MakeText(std::u16string key, std::u16string_view text);
  static VersionBlock MakeBinary(std::u16string key, std::vector<std::uint8_t> value);
  static VersionBlock MakeParent(std::u16string key, std::uint16_t type,
                                 std::vector<VersionBlock> children);

  // Nothing when the bytes do not hold a well-formed tree; bytes after the root's wLength
  // are padding and ignored.
  static std::optional<VersionBlock> Parse(std::span<const std::uint8_t> bytes);
  // Throws std::length_error when a block outgrows its 16-bit wLength.
  std::vector<std::uint8_t> Bytes() const;

  // A path of keys separated by backslashes, as the system's query takes it; keys match
  // without regard to ASCII letter case, as they do there. Null when a key is missing.
  const VersionBlock* Find(std::u16string_view path) const;

  // The value read as text, up to its first zero whatever wValueLength said.
  std::u16string Text() const;
};

}  // namespace kavrel
