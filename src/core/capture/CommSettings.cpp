// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/CommSettings.h"

#include "base/LittleEndian.h"

namespace kavrel {
namespace {

// Callers pass offsets 0 to 20, the places of the six fields; the unsigned word is reinterpreted
// as signed.
std::int32_t Int32At(const CommSettingsRecord& record, std::size_t offset) {
  return static_cast<std::int32_t>(*ReadLittleEndian32(record, offset));
}

}  // namespace

// Six 4-byte little-endian fields in a fixed order: Port at 0, BaudRate 4, Parity 8, StopBits 12,
// ActivityTime 16, BufferKB 20. The record starts zeroed, and negative values keep their
// two's-complement bits.
CommSettingsRecord StoredRecord(const CommSettings& settings) {
  CommSettingsRecord record{};
  std::size_t offset = 0;
  for (const std::int32_t field : {settings.Port, settings.BaudRate, settings.Parity,
                                   settings.StopBits, settings.ActivityTime, settings.BufferKB}) {
    WriteLittleEndian32(record, offset, static_cast<std::uint32_t>(field));
    offset += 4;
  }
  return record;
}

CommSettings CommSettingsFromRecord(const CommSettingsRecord& record) {
  // Reads back in the same order StoredRecord writes.
  return {Int32At(record, 0),  Int32At(record, 4),  Int32At(record, 8),
          Int32At(record, 12), Int32At(record, 16), Int32At(record, 20)};
}

bool IsUsableBufferKB(std::int32_t kb) {
  return kb >= 1 && kb <= kLargestBufferKB;
}

bool IsUsableActivityTime(std::int32_t ms) {
  return ms >= 0;
}

std::uint32_t ReceiveBufferBytes(const CommSettings& settings) {
  // A size outside 1 to kLargestBufferKB falls back to the default.
  const std::int32_t kb =
      IsUsableBufferKB(settings.BufferKB) ? settings.BufferKB : CommSettings{}.BufferKB;
  // Shifting by 10 multiplies by 1024, for example 64 KB gives 65536 bytes.
  return static_cast<std::uint32_t>(kb) << 10;
}

std::uint32_t ActivityTimeMs(const CommSettings& settings) {
  // A negative time is replaced by the default, so the unsigned cast never sees a negative value.
  const std::int32_t ms = IsUsableActivityTime(settings.ActivityTime) ? settings.ActivityTime
                                                                      : CommSettings{}.ActivityTime;
  return static_cast<std::uint32_t>(ms);
}

LineParameters LineParametersOf(const CommSettings& settings) {
  // Only the low byte of Parity and StopBits is kept, for example 0x102 becomes 2.
  return {settings.BaudRate, static_cast<std::uint8_t>(settings.Parity & 0xFF),
          static_cast<std::uint8_t>(settings.StopBits & 0xFF)};
}

}  // namespace kavrel
