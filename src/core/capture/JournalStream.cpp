// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/JournalStream.h"

#include <charconv>
#include <optional>

namespace kavrel {
namespace {

// The whole text must be decimal digits. An empty text, trailing characters or a value too large
// for 64 bits give nullopt, which never compares equal to a number.
std::optional<std::uint64_t> Decimal(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

bool IsJournalStream(std::string_view journalStream, std::uint64_t device, std::uint64_t inode) {
  // Splits at the first colon: "8:1234" matches device 8 and inode 1234. A second colon makes the
  // inode part fail to parse.
  const std::size_t colon = journalStream.find(':');
  if (colon == std::string_view::npos) return false;
  return Decimal(journalStream.substr(0, colon)) == device &&
         Decimal(journalStream.substr(colon + 1)) == inode;
}

}  // namespace kavrel
