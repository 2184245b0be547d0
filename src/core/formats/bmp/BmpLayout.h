// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kavrel::bmp {

// A BMP file: the 14-byte file header, then the information header. Offsets count from the
// first byte of the file; every field is little-endian.
inline constexpr std::size_t kFileHeaderSize = 14;
inline constexpr std::size_t kFileSizeField = 2;
inline constexpr std::size_t kPixelOffsetField = 10;
inline constexpr std::size_t kInfoSizeField = 14;
inline constexpr std::size_t kWidthField = 18;
inline constexpr std::size_t kHeightField = 22;
inline constexpr std::size_t kPlanesField = 26;
inline constexpr std::size_t kBitCountField = 28;
inline constexpr std::size_t kImageSizeField = 34;
inline constexpr std::size_t kInfoHeaderSize = 40;

// Whether the bytes begin with "BM", the one thing every BMP file has.
bool HasBmpSignature(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::bmp
