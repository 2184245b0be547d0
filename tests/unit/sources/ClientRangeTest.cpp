// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>

#include "sources/ClientRange.h"

namespace kavrel::testing {
namespace {

TEST(ClientRangeTest, APeerIsInARangeWhenItsNetworkBitsMatch) {
  struct Case {
    std::string range;
    std::string peer;
    bool holds;
  };
  const Case cases[] = {
      {"192.0.2.7", "192.0.2.7", true},
      {"192.0.2.7", "192.0.2.8", false},
      {"192.0.2.0/24", "192.0.2.255", true},
      {"192.0.2.99/24", "192.0.2.1", true},  // host bits of the range do not matter
      {"192.0.2.0/24", "192.0.3.1", false},
      {"10.0.0.0/8", "10.255.0.1", true},
      {"0.0.0.0/0", "203.0.113.9", true},
      {"0.0.0.0/0", "::1", false},  // only IPv4 peers are in IPv4 ranges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range + " " + c.peer);
    const std::optional<ClientRange> range = ParseClientRange(c.range);
    ASSERT_TRUE(range);
    EXPECT_EQ(RangeHolds(*range, c.peer), c.holds);
  }
}

TEST(ClientRangeTest, OnlyDottedQuadsWithAPrefixUpTo32AreRanges) {
  for (const char* text : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "1.2.3.4/", "1.2.3.4/33",
                           "1.2.3.4/-1", "1..3.4", "a.b.c.d", "1.2.3.4 ", "1234.1.1.1",
                           // Other tools read a leading zero as octal: 010 would be 8 there.
                           "010.0.0.1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseClientRange(text));
  }
}

}  // namespace
}  // namespace kavrel::testing
