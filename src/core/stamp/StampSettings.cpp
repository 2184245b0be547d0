// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/StampSettings.h"

#include <algorithm>

#include "base/LittleEndian.h"

namespace kavrel {
namespace {

constexpr std::size_t kPaddingAt = 1;
constexpr std::size_t kPosXAt = 4;
constexpr std::size_t kPosYAt = 8;
constexpr std::size_t kFontSizeAt = 12;
constexpr std::size_t kMsgLengthAt = 16;
constexpr std::size_t kMsgTextAt = 17;

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::int32_t Int32At(const StampSettingsRecord& record, std::size_t offset) {
  return static_cast<std::int32_t>(*ReadLittleEndian32(record, offset));
}

}  // namespace

std::string_view MsgTextOf(const StampSettings& settings) {
  return {settings.MsgText.data(), settings.MsgLength};
}

void SetMsgText(StampSettings& settings, std::string_view text) {
  std::size_t length = std::min(text.size(), settings.MsgText.size());
  if (length < text.size()) {
    while (length > 0 && IsContinuationByte(text[length])) --length;
  }
  std::ranges::copy(text.substr(0, length), settings.MsgText.begin());
  settings.MsgLength = static_cast<std::uint8_t>(length);
}

StampSettingsRecord StoredRecord(const StampSettings& settings) {
  StampSettingsRecord record{};
  record[0] = settings.Enabled;
  std::ranges::copy(settings.Padding, record.begin() + kPaddingAt);
  WriteLittleEndian32(record, kPosXAt, static_cast<std::uint32_t>(settings.PosX));
  WriteLittleEndian32(record, kPosYAt, static_cast<std::uint32_t>(settings.PosY));
  WriteLittleEndian32(record, kFontSizeAt, static_cast<std::uint32_t>(settings.FontSize));
  record[kMsgLengthAt] = settings.MsgLength;
  std::ranges::transform(settings.MsgText, record.begin() + kMsgTextAt,
                         [](char c) { return static_cast<std::uint8_t>(c); });
  return record;
}

StampSettings StampSettingsFromRecord(const StampSettingsRecord& record) {
  StampSettings settings;
  settings.Enabled = record[0];
  std::copy_n(record.begin() + kPaddingAt, settings.Padding.size(), settings.Padding.begin());
  settings.PosX = Int32At(record, kPosXAt);
  settings.PosY = Int32At(record, kPosYAt);
  settings.FontSize = Int32At(record, kFontSizeAt);
  settings.MsgLength = record[kMsgLengthAt];
  std::ranges::transform(std::span(record).subspan(kMsgTextAt), settings.MsgText.begin(),
                         [](std::uint8_t byte) { return static_cast<char>(byte); });
  return settings;
}

}  // namespace kavrel
