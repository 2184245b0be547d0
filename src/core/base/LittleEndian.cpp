// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "base/LittleEndian.h"

namespace kavrel {
namespace {

// The offset is checked before the subtraction, so a huge offset cannot wrap the bound; width is
// at most 4 so the result fits 32 bits.
std::optional<std::uint32_t> ReadLittleEndian(std::span<const std::uint8_t> bytes,
                                              std::size_t offset, std::size_t width) {
  if (offset > bytes.size() || bytes.size() - offset < width) return std::nullopt;
  std::uint32_t value = 0;
  // Walks from the highest-addressed byte down: bytes 0x34 0x12 give 0x1234.
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[offset + i];
  return value;
}

}  // namespace

std::optional<std::uint16_t> ReadLittleEndian16(std::span<const std::uint8_t> bytes,
                                                std::size_t offset) {
  const auto value = ReadLittleEndian(bytes, offset, 2);
  if (!value) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

std::optional<std::uint32_t> ReadLittleEndian32(std::span<const std::uint8_t> bytes,
                                                std::size_t offset) {
  return ReadLittleEndian(bytes, offset, 4);
}

// The low word sits at offset and the high word at offset + 4; a missing byte in either half
// yields nothing.
std::optional<std::uint64_t> ReadLittleEndian64(std::span<const std::uint8_t> bytes,
                                                std::size_t offset) {
  const auto low = ReadLittleEndian32(bytes, offset);
  if (!low) return std::nullopt;
  const auto high = ReadLittleEndian32(bytes, offset + 4);
  if (!high) return std::nullopt;
  return (std::uint64_t{*high} << 32) | *low;
}

// Least significant byte first: 0x1234 appends 0x34 and then 0x12.
void AppendLittleEndian16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// Nothing is checked here; the caller must ensure offset + 4 does not exceed the size.
void WriteLittleEndian32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace kavrel
