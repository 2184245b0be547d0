// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "settings/StoredRecords.h"

#include <algorithm>

#include "base/LittleEndian.h"

namespace kavrel {
namespace {

// Field offsets in the 272-byte stamp record: the enabled byte is at 0, then the 32-bit fields;
// the length byte at 16 and up to 255 characters from 17 end exactly at 272.
constexpr std::size_t kPosXAt = 4;
constexpr std::size_t kPosYAt = 8;
constexpr std::size_t kFontSizeAt = 12;
constexpr std::size_t kMarkupLengthAt = 16;
constexpr std::size_t kMarkupAt = 17;

// Reads the 32-bit little-endian field at offset as signed.
template <std::size_t N>
std::int32_t Int32At(const std::array<std::uint8_t, N>& record, std::size_t offset) {
  return static_cast<std::int32_t>(*ReadLittleEndian32(record, offset));
}

template <std::size_t N>
void PutInt32(std::array<std::uint8_t, N>& record, std::size_t offset, std::int32_t value) {
  WriteLittleEndian32(record, offset, static_cast<std::uint32_t>(value));
}

}  // namespace

CommSettingsRecord StoredRecord(const CommSettings& settings) {
  // Starts from zeros, so the record depends only on the six settings, each at its own 4-byte
  // offset.
  CommSettingsRecord record{};
  PutInt32(record, 0, settings.Port);
  PutInt32(record, 4, settings.BaudRate);
  PutInt32(record, 8, static_cast<std::int32_t>(settings.Parity));
  PutInt32(record, 12, static_cast<std::int32_t>(settings.StopBits));
  PutInt32(record, 16, settings.ActivityTime);
  PutInt32(record, 20, settings.BufferKB);
  return record;
}

CommSettings CommSettingsFromRecord(const CommSettingsRecord& record) {
  return {Int32At(record, 0),
          Int32At(record, 4),
          static_cast<Parity>(record[8]),
          static_cast<StopBits>(record[12]),
          Int32At(record, 16),
          Int32At(record, 20)};
}

StampSettingsRecord StoredRecord(const StampSettings& settings, const StampSettingsRecord& before) {
  StampSettingsRecord record = before;
  // An enabled stamp keeps any nonzero stored byte, so a stored 5 stays 5; a stored 0 becomes 1,
  // and a disabled stamp always writes 0.
  if (!settings.Enabled || record[0] == 0) record[0] = settings.Enabled ? 1 : 0;
  PutInt32(record, kPosXAt, settings.PosX);
  PutInt32(record, kPosYAt, settings.PosY);
  PutInt32(record, kFontSizeAt, settings.FontSize);
  const std::string markup = FittingMarkup(settings.Markup);
  // Only markup.size() characters are written after the length byte; the stored characters beyond
  // them keep their old bytes.
  record[kMarkupLengthAt] = static_cast<std::uint8_t>(markup.size());
  std::ranges::transform(markup, record.begin() + kMarkupAt,
                         [](char c) { return static_cast<std::uint8_t>(c); });
  return record;
}

StampSettings StampSettingsFromRecord(const StampSettingsRecord& record) {
  StampSettings settings;
  settings.Enabled = record[0] != 0;
  settings.PosX = Int32At(record, kPosXAt);
  settings.PosY = Int32At(record, kPosYAt);
  settings.FontSize = Int32At(record, kFontSizeAt);
  // Reads exactly the number of characters the length byte gives; the bytes after them are
  // ignored.
  const auto markup = std::span(record).subspan(kMarkupAt, record[kMarkupLengthAt]);
  settings.Markup.assign(markup.begin(), markup.end());
  return settings;
}

}  // namespace kavrel
