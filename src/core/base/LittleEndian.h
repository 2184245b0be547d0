// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kavrel {

// Stored layouts are read and written field by field, never by copying a struct; a field
// that lies beyond the bytes at hand reads as nothing.
std::optional<std::uint16_t> ReadLittleEndian16(std::span<const std::uint8_t> bytes,
                                                std::size_t offset);
std::optional<std::uint32_t> ReadLittleEndian32(std::span<const std::uint8_t> bytes,
                                                std::size_t offset);
std::optional<std::uint64_t> ReadLittleEndian64(std::span<const std::uint8_t> bytes,
                                                std::size_t offset);
void AppendLittleEndian16(std::vector<std::uint8_t>& bytes, std::uint16_t value);
void AppendLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value);
// The field must lie within the bytes.
void WriteLittleEndian32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value);

}  // namespace kavrel
