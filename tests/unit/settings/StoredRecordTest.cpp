// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/StoredRecords.h"

namespace kavrel {
namespace {

// Six 32-bit little-endian fields: 7; 0x00038400 = 230400; 2 for Even parity; 2 for two stop bits;
// 0x07D0 = 2000; 0xFFFFFFFF = -1.
TEST(StoredRecordTest, SetupIsSixLittleEndianFields) {
  const CommSettingsRecord stored{7, 0, 0, 0, 0x00, 0x84, 0x03, 0x00, 2,    0,    0,    0,
                                  2, 0, 0, 0, 0xd0, 0x07, 0,    0,    0xff, 0xff, 0xff, 0xff};
  const CommSettings settings{7, 230400, Parity::Even, StopBits::Two, 2000, -1};
  EXPECT_EQ(CommSettingsFromRecord(stored), settings);
  EXPECT_EQ(StoredRecord(settings), stored);
}

// The parity field holds 0x102 and the stop-bits field 0x202, yet they read as Even and Two, the
// values of their low bytes.
TEST(StoredRecordTest, OnlyTheLowBytesOfParityAndStopBitsCount) {
  CommSettingsRecord stored = StoredRecord(CommSettings{});
  stored[8] = 2;
  stored[9] = 1;  // 0x102
  stored[12] = 2;
  stored[13] = 2;  // 0x202
  const CommSettings settings = CommSettingsFromRecord(stored);
  EXPECT_EQ(settings.Parity, Parity::Even);
  EXPECT_EQ(settings.StopBits, StopBits::Two);
}

// Record layout shown by the bytes: byte 0 is enabled; bytes 1 to 3 are kept as they are; then
// PosX -5 (0xFFFFFFFB), PosY 0x01020304 and font size 24, each four bytes little-endian; byte 16
// is the markup length, 3, and "~n~" follows; the 'Z' and the last byte 0x7f lie beyond it.
TEST(StoredRecordTest, MessageKeepsWhatItsSettingsDoNotSay) {
  StampSettingsRecord stored{};
  const std::uint8_t head[] = {5, 0xaa, 0xbb, 0xcc, 0xfb, 0xff, 0xff, 0xff, 4,   3,  2,
                               1, 24,   0,    0,    0,    3,    '~',  'n',  '~', 'Z'};
  std::ranges::copy(head, stored.begin());
  stored.back() = 0x7f;
  StampSettings settings;
  settings.Enabled = true;
  settings.PosX = -5;
  settings.PosY = 0x01020304;
  settings.FontSize = 24;
  settings.Markup = "~n~";
  EXPECT_EQ(StampSettingsFromRecord(stored), settings);
  EXPECT_EQ(StoredRecord(settings, stored), stored) << "padding, enabled byte and tail kept";

  // A shorter markup writes length 1 and its one character, leaving the old bytes behind it as
  // they were.
  settings.Markup = "x";
  const StampSettingsRecord shorter = StoredRecord(settings, stored);
  EXPECT_EQ(shorter[16], 1);
  EXPECT_EQ(std::string(shorter.begin() + 17, shorter.begin() + 21), "xn~Z")
      << "the characters after the markup stay";
  settings.Enabled = false;
  EXPECT_EQ(StoredRecord(settings, stored)[0], 0);

  // Defaults: PosX 200, PosY 10, font size 10, and the 5-character markup "~d ~t".
  StampSettingsRecord defaults{};
  const std::uint8_t defaultHead[] = {0, 0,  0, 0, 200, 0, 0,   0,   10,  0,   0,
                                      0, 10, 0, 0, 0,   5, '~', 'd', ' ', '~', 't'};
  std::ranges::copy(defaultHead, defaults.begin());
  EXPECT_EQ(StoredRecord(StampSettings{}, StampSettingsRecord{}), defaults);
}

}  // namespace
}  // namespace kavrel
