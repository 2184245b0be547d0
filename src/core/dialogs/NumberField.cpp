// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "dialogs/NumberField.h"

#include "base/IntegerSyntax.h"

namespace kavrel {
namespace {

constexpr std::size_t kLongestField = 40;

// Counts characters, not bytes, so that a cut never splits one.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool startsCharacter = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == count) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace

NumberFieldReading ReadNumberField(std::string_view text) {
  text = FirstCharacters(text, kLongestField);
  if (text.empty()) return {};
  const std::optional<std::int64_t> value = ParseInteger64(text);
  if (!value) return {std::nullopt, std::string(text) + " is not a valid number"};
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)), {}};
}

}  // namespace kavrel
