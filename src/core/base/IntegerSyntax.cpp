// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "base/IntegerSyntax.h"

#include <algorithm>
#include <limits>

namespace kavrel {
namespace {

// A digit valid in hex but not in the base is refused: 'a' in base 10 gives nothing, so "12a"
// fails.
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

// Removes a hexadecimal prefix and says whether there was one.
bool TakeHexPrefix(std::string_view& text) {
  // Only one prefix is removed, so "0x0x1" leaves "0x1" and then fails at the 'x'.
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) {
      text.remove_prefix(prefix.size());
      return true;
    }
  }
  return false;
}

// The largest magnitude any sign can take: that of the most negative value.
constexpr std::uint64_t kMagnitudeLimit = std::uint64_t{1} << 63;

// The test accepts a digit only while magnitude * radix + value stays at most 2^63:
// "9223372036854775808" passes here, one more fails. Empty digits fail, so "", "-" and "$" are
// refused.
std::optional<std::uint64_t> ParseMagnitude(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  const auto radix = static_cast<std::uint64_t>(base);
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    const std::optional<int> digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    const auto value = static_cast<std::uint64_t>(*digit);
    if (magnitude > (kMagnitudeLimit - value) / radix) return std::nullopt;
    magnitude = magnitude * radix + value;
  }
  return magnitude;
}

}  // namespace

std::optional<std::int64_t> ParseInteger64(std::string_view text) {
  // Only spaces are skipped; tabs or trailing blanks reach ParseMagnitude and fail there.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // The sign comes before the prefix: "-$10" gives -16, while "$-10" fails.
  const int base = TakeHexPrefix(text) ? 16 : 10;
  const std::optional<std::uint64_t> magnitude = ParseMagnitude(text, base);
  if (!magnitude) return std::nullopt;
  // Unsigned negation wraps to the two's complement pattern, so a magnitude of 2^63 becomes the
  // most negative 64-bit value, and "-0" gives 0.
  if (negative) return static_cast<std::int64_t>(0 - *magnitude);
  // 2^63 fits only as a negative value.
  if (*magnitude == kMagnitudeLimit) return std::nullopt;
  return static_cast<std::int64_t>(*magnitude);
}

// "$80000000" (2147483648) is refused, while "-$80000000" gives the most negative 32-bit value.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
  const std::optional<std::int64_t> value = ParseInteger64(text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

}  // namespace kavrel
