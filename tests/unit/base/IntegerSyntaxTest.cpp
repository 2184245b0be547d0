// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <optional>

#include "base/IntegerSyntax.h"

namespace kavrel {
namespace {

// Hexadecimal takes any of the prefixes $, x, X, 0x and 0X after the optional sign and spaces;
// leading zeros do not count against the range, as in the 22-digit case. The smallest value is
// written -2147483647 - 1 because the literal 2147483648 does not fit an int. The text follows
// each failure so the failing case is named.
TEST(IntegerSyntaxTest, AcceptsSignedDecimalAndHexadecimal) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  for (const Case c : {Case{"0", 0},
                       {"07", 7},
                       {"+5", 5},
                       {"-3", -3},
                       {"   12", 12},
                       {" -3", -3},
                       {"$1F", 31},
                       {"x1f", 31},
                       {"X1F", 31},
                       {"0x1F", 31},
                       {"0X1f", 31},
                       {"-0x10", -16},
                       {"-$10", -16},
                       {"+x10", 16},
                       {"  $ff", 255},
                       {"2147483647", 2147483647},
                       {"-2147483648", -2147483647 - 1},
                       {"0000000000002147483647", 2147483647},
                       {"$7FFFFFFF", 2147483647},
                       {"-$80000000", -2147483647 - 1}}) {
    EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(IntegerSyntaxTest, RejectsAnythingElse) {
  // Only spaces count as blanks, and only before the sign; a prefix needs digits after it and
  // comes only once; the value, sign included, must fit a signed 32-bit integer in either base.
  for (const char* text : {"",
                           "   ",
                           "+",
                           "-",
                           "$",
                           "x",
                           "-x",
                           "0x",
                           "0X",
                           "AB",
                           "1x",
                           "12 ",
                           "1 2",
                           "- 1",
                           "+-1",
                           "--1",
                           "\t5",
                           "0x$1",
                           "$0x1",
                           "00x1",
                           "$-1",
                           "$$1",
                           "x1g",
                           "1.0",
                           "2147483648",
                           "-2147483649",
                           "$80000000",
                           "$100000000",
                           "99999999999999999999"}) {
    // The range is checked on the signed value, not on the bits: $80000000 is 2147483648, one past
    // the largest, whereas -$80000000 is accepted as the smallest.
    EXPECT_EQ(ParseInteger(text), std::nullopt) << '"' << text << '"';
  }
}

// ParseInteger64 follows the same syntax with a 64-bit range, so the table holds optional values
// and the rejected texts sit beside the accepted ones. 4294967336 is 2^32 + 40 and -2147483649 one
// below the 32-bit minimum, both beyond ParseInteger yet within range here. 184467440737095516160
// is ten times 2^64: read modulo 2^64 it would come to 0, so its rejection shows overflow is
// caught rather than wrapped.
TEST(IntegerSyntaxTest, WideFormHoldsWhatever64BitsHold) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  for (const Case c : {Case{"4294967336", 4294967336},
                       {"-2147483649", -2147483649},
                       {"9223372036854775807", 9223372036854775807},
                       {"-9223372036854775808", -9223372036854775807 - 1},
                       {"0x7FFFFFFFFFFFFFFF", 9223372036854775807},
                       {"9223372036854775808", std::nullopt},
                       {"-9223372036854775809", std::nullopt},
                       {"$8000000000000000", std::nullopt},
                       {"184467440737095516160", std::nullopt}}) {
    EXPECT_EQ(ParseInteger64(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace kavrel
