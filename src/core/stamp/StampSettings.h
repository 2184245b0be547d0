// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// The markup, UTF-8.
std::string_view MsgTextOf(const StampSettings& settings);
// Stores the text as the markup, cut to the 255 bytes the record holds without splitting a
// character: one that would not fit whole is left out whole. The bytes after the text keep
// what they held.
void SetMsgText(StampSettings& settings, std::string_view text);

// The stored "Message" value, little-endian, the text as a length byte and 255 characters.
using StampSettingsRecord = std::array<std::uint8_t, 272>;
StampSettingsRecord StoredRecord(const StampSettings& settings);
StampSettings StampSettingsFromRecord(const StampSettingsRecord& record);

}  // namespace kavrel
