// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "base/SystemError.h"
#include "sources/CommSettings.h"

namespace kavrel {
namespace {

// The buffer is BufferKB * 1024 bytes; 0 and negative sizes take 40 kB, and 4194303 * 1024 =
// 4294966272 still fits 32 bits while 4194304 * 1024 = 2^32 does not, so it takes the default.
TEST(CommSettingsTest, FieldsThatCannotWorkTakeTheirDefaults) {
  struct Case {
    std::int32_t bufferKB;
    std::uint32_t bytes;
  };
  for (const Case c : {Case{40, 40960}, Case{11, 11264}, Case{1, 1024}, Case{0, 40960},
                       Case{-3, 40960}, Case{4194303, 4294966272u}, Case{4194304, 40960}}) {
    CommSettings settings;
    settings.BufferKB = c.bufferKB;
    EXPECT_EQ(ReceiveBufferBytes(settings), c.bytes) << c.bufferKB;
  }
  // An activity time of 0 stays 0 and 2000 stays 2000, but -1 becomes 800 ms.
  for (const auto& [activity, ms] : {std::pair{0, 0u}, {2000, 2000u}, {-1, 800u}}) {
    CommSettings settings;
    settings.ActivityTime = activity;
    EXPECT_EQ(ActivityTimeMs(settings), ms) << activity;
  }
}

// A non-zero code gives the code and the system's text for it; code 0 gives a general message
// instead.
TEST(CommSettingsTest, SystemErrorsCarryCodeAndText) {
  EXPECT_STREQ(SystemError(2).what(), "System Error.  Code: 2. No such file or directory");
  EXPECT_STREQ(SystemError(0).what(), "A call to an OS function failed");
  EXPECT_EQ(SystemError(13).Code(), 13);
}

}  // namespace
}  // namespace kavrel
