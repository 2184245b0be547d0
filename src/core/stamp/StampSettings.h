// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstdint>

namespace kavrel {

// The date and time stamp drawn onto a hardcopy: whether it is on, where, how large, and its
// markup. No field is range-checked: what the user typed is kept.
struct StampSettings {
  std::uint8_t Enabled = 0;  // any value but 0 is on
  std::array<std::uint8_t, 3> Padding{};
  std::int32_t PosX = 200;
  std::int32_t PosY = 10;
  std::int32_t FontSize = 10;
  // The markup is the first MsgLength characters; the others are carried through unchanged.
  std::uint8_t MsgLength = 5;
  std::array<char, 255> MsgText{'~', 'd', ' ', '~', 't'};

  friend bool operator==(const StampSettings&, const StampSettings&) = default;
};

// The stored "Message" value, little-endian, the text as a length byte and 255 characters.
using StampSettingsRecord = std::array<std::uint8_t, 272>;
StampSettingsRecord StoredRecord(const StampSettings& settings);
StampSettings StampSettingsFromRecord(const StampSettingsRecord& record);

}  // namespace kavrel
