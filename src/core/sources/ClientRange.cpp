// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/ClientRange.h"

#include <algorithm>

namespace kavrel {
namespace {

// Without a leading zero, which other tools read as octal.
bool AllDigits(std::string_view text) {
  // Accepts one to three digits, so Decimal of any text it passes is at most 999 and cannot
  // overflow; "0" alone passes, while "", "00" and "012" do not.
  return !text.empty() && text.size() <= 3 && (text.size() == 1 || text.front() != '0') &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Callers pass only text that AllDigits accepted, so every character is a digit.
std::uint32_t Decimal(std::string_view digits) {
  std::uint32_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

// Zero is handled apart because shifting a 32-bit value by 32 is undefined in C++; a prefix of 24
// gives 0xFFFFFF00.
std::uint32_t Mask(int prefixLength) {
  return prefixLength == 0 ? 0 : ~std::uint32_t{0} << (32 - prefixLength);
}

}  // namespace

std::optional<std::uint32_t> ParseIpv4Address(std::string_view text) {
  std::uint32_t address = 0;
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = text.find('.');
    const bool last = part == 3;
    // Every part but the last must be followed by a dot and the last must not: "1.2.3" fails at
    // its third part, and "1.2.3.4.5" fails at its fourth.
    if (last != (dot == std::string_view::npos)) return std::nullopt;
    const std::string_view digits = text.substr(0, dot);
    if (!AllDigits(digits) || Decimal(digits) > 255) return std::nullopt;
    address = address << 8 | Decimal(digits);
    if (!last) text.remove_prefix(dot + 1);
  }
  return address;
}

std::optional<ClientRange> ParseClientRange(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::optional<std::uint32_t> address = ParseIpv4Address(text.substr(0, slash));
  if (!address) return std::nullopt;
  int prefixLength = 32;
  if (slash != std::string_view::npos) {
    const std::string_view digits = text.substr(slash + 1);
    // A trailing "/" leaves empty digits and is refused, as is "/032".
    if (!AllDigits(digits) || Decimal(digits) > 32) return std::nullopt;
    prefixLength = static_cast<int>(Decimal(digits));
  }
  return ClientRange{*address & Mask(prefixLength), prefixLength};
}

// A prefix of 0 masks every address to 0, so it holds any IPv4 peer; an IPv6 text fails to parse
// and is held by no range.
bool RangeHolds(const ClientRange& range, std::string_view address) {
  const std::optional<std::uint32_t> peer = ParseIpv4Address(address);
  return peer && (*peer & Mask(range.PrefixLength)) == range.Network;
}

}  // namespace kavrel
