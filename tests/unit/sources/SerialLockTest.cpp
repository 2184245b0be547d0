// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "sources/SerialLock.h"

namespace kavrel::testing {
namespace {

// The lock file's text is parsed into a holder only when it starts with a positive decimal process
// id, with or without leading spaces and a trailing newline; anything else, including an empty
// file, reads as no holder at all.
TEST(SerialLockTest, TheHolderIsReadFromEitherKindOfLock) {
  struct Case {
    std::string contents;
    std::optional<SerialLockHolder> holder;
  };
  // A second line after the id is taken as the program name, and any third line is ignored, as the
  // bench-pc case shows; a lone id gives an empty name.
  const Case cases[] = {
      {"      4242\n", SerialLockHolder{4242, ""}},
      {"4242", SerialLockHolder{4242, ""}},
      {"4242\nkavrel32-capture\nbench-pc\n", SerialLockHolder{4242, "kavrel32-capture"}},
      {"17\nminicom", SerialLockHolder{17, "minicom"}},
      {"", std::nullopt},
      {"   \n", std::nullopt},
      {"0\n", std::nullopt},
      {"-5\n", std::nullopt},
      {"0x12\n", std::nullopt},
      {"42abc\n", std::nullopt},
      // A binary process id of the oldest locks reads as none.
      {std::string("\x92\x10\0\0", 4), std::nullopt},
  };
  // SCOPED_TRACE puts each case's contents in any failure message, so a failing row can be told
  // apart within the single loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(ReadSerialLock(c.contents), c.holder);
  }
}

// The name is LCK.. followed by the path below /dev/, with every further slash turned into an
// underscore; a path outside /dev/ keeps its leading slash, which becomes a leading underscore.
TEST(SerialLockTest, TheLockIsNamedAfterThePathBelowTheDeviceFolder) {
  EXPECT_EQ(SerialLockName("/dev/ttyUSB0"), "LCK..ttyUSB0");
  EXPECT_EQ(SerialLockName("/dev/pts/3"), "LCK..pts_3");
  EXPECT_EQ(SerialLockName("/tmp/scope/tty"), "LCK.._tmp_scope_tty");
}

}  // namespace
}  // namespace kavrel::testing
