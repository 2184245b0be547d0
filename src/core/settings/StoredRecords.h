// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sources/CommSettings.h"
#include "stamp/StampSettings.h"

namespace kavrel {

// The stored "Setup" value: port, baud rate, parity, stop bits, activity time and buffer size,
// each a little-endian 32-bit field.
using CommSettingsRecord = std::array<std::uint8_t, 24>;
CommSettingsRecord StoredRecord(const CommSettings& settings);
// Only the low bytes of the parity and stop-bit codes count.
CommSettings CommSettingsFromRecord(const CommSettingsRecord& record);

// The stored "Message" value: the enabled byte, three bytes of padding, position and font size
// as little-endian 32-bit fields, and the markup as a length byte and 255 characters.
using StampSettingsRecord = std::array<std::uint8_t, 272>;
// The settings written over a record that was stored before: what they do not say (the
// padding, the characters beyond the markup, an enabled byte other than 1) stays.
StampSettingsRecord StoredRecord(const StampSettings& settings, const StampSettingsRecord& before);
// Any enabled byte but 0 is on.
StampSettings StampSettingsFromRecord(const StampSettingsRecord& record);

// The record's defaults with as much of the stored bytes over them as the record holds.
template <std::size_t N>
std::array<std::uint8_t, N> Overlaid(std::array<std::uint8_t, N> record,
                                     std::span<const std::uint8_t> stored) {
  for (std::size_t i = 0; i < N && i < stored.size(); ++i) record[i] = stored[i];
  return record;
}

}  // namespace kavrel
