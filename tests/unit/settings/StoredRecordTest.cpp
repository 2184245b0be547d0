// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "capture/CommSettings.h"
#include "stamp/StampSettings.h"

namespace kavrel {
namespace {

TEST(StoredRecordTest, SetupIsSixLittleEndianFields) {
  const CommSettingsRecord stored{7, 0, 0, 0, 0x00, 0x84, 0x03, 0x00, 2,    0,    0,    0,
                                  2, 0, 0, 0, 0xd0, 0x07, 0,    0,    0xff, 0xff, 0xff, 0xff};
  const CommSettings settings{7, 230400, 2, 2, 2000, -1};
  EXPECT_EQ(CommSettingsFromRecord(stored), settings);
  EXPECT_EQ(StoredRecord(settings), stored);
}

TEST(StoredRecordTest, MessageKeepsPaddingAndTheCharactersBeyondItsLength) {
  StampSettingsRecord stored{};
  const std::uint8_t head[] = {1, 0xaa, 0xbb, 0xcc, 0xfb, 0xff, 0xff, 0xff, 4,   3,  2,
                               1, 24,   0,    0,    0,    3,    '~',  'n',  '~', 'Z'};
  std::ranges::copy(head, stored.begin());
  stored.back() = 0x7f;
  StampSettings settings;
  settings.Enabled = 1;
  settings.Padding = {0xaa, 0xbb, 0xcc};
  settings.PosX = -5;
  settings.PosY = 0x01020304;
  settings.FontSize = 24;
  settings.MsgLength = 3;
  settings.MsgText = {'~', 'n', '~', 'Z'};
  settings.MsgText.back() = 0x7f;
  EXPECT_EQ(StampSettingsFromRecord(stored), settings);
  EXPECT_EQ(StoredRecord(settings), stored);

  StampSettingsRecord defaults{};
  const std::uint8_t defaultHead[] = {0, 0,  0, 0, 200, 0, 0,   0,   10,  0,   0,
                                      0, 10, 0, 0, 0,   5, '~', 'd', ' ', '~', 't'};
  std::ranges::copy(defaultHead, defaults.begin());
  EXPECT_EQ(StoredRecord(StampSettings{}), defaults);
}

}  // namespace
}  // namespace kavrel
