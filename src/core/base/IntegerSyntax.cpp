// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "base/IntegerSyntax.h"

#include <algorithm>
#include <limits>

namespace kavrel {
namespace {

std::optional<int> DigitValue(char c, int base) {
  int value = 0;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else {
    return std::nullopt;
  }
  if (value >= base) return std::nullopt;
  return value;
}

bool IsHexPrefix(char c) {
  return c == '$' || c == 'x' || c == 'X';
}

// The largest magnitude any sign can take: that of the most negative value.
constexpr std::int64_t kMagnitudeLimit = -std::int64_t{std::numeric_limits<std::int32_t>::min()};

std::optional<std::int64_t> ParseMagnitude(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : digits) {
    const std::optional<int> digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    magnitude = magnitude * base + *digit;
    if (magnitude > kMagnitudeLimit) return std::nullopt;
  }
  return magnitude;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  int base = 10;
  if (!text.empty() && IsHexPrefix(text.front())) {
    base = 16;
    text.remove_prefix(1);
  }
  const std::optional<std::int64_t> magnitude = ParseMagnitude(text, base);
  if (!magnitude) return std::nullopt;
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace kavrel
