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
inline constexpr std::size_t kCompressionField = 30;
inline constexpr std::size_t kImageSizeField = 34;
inline constexpr std::size_t kXPelsPerMeterField = 38;
inline constexpr std::size_t kYPelsPerMeterField = 42;
inline constexpr std::size_t kColoursUsedField = 46;
inline constexpr std::size_t kColoursImportantField = 50;
inline constexpr std::size_t kInfoHeaderSize = 40;

// The 12-byte core header of the oldest bitmaps: 16-bit sizes and 3-byte colour-table entries.
inline constexpr std::size_t kCoreHeaderSize = 12;
inline constexpr std::size_t kCoreWidthField = 18;
inline constexpr std::size_t kCoreHeightField = 20;
inline constexpr std::size_t kCorePlanesField = 22;
inline constexpr std::size_t kCoreBitCountField = 24;

// Longer information headers carry the channel masks in the header itself (from 52 bytes, the
// alpha mask from 56); a 40-byte header with bit fields has them right after it. Offsets
// below count from the start of the information header.
inline constexpr std::size_t kMasksInHeaderFrom = 52;
inline constexpr std::size_t kAlphaMaskInHeaderFrom = 56;
inline constexpr std::size_t kMasksOffset = 40;
inline constexpr std::size_t kColourSpaceOffset = 56;
inline constexpr std::size_t kProfileDataOffset = 112;
inline constexpr std::size_t kProfileSizeOffset = 116;
inline constexpr std::size_t kV5HeaderSize = 124;

enum Compression : std::uint32_t {
  kUncompressed = 0,
  kRunLength8 = 1,
  kRunLength4 = 2,
  kBitFields = 3,
};

// The colour space a V5 header names when it carries no profile of its own.
inline constexpr std::uint32_t kColourSpaceSrgb = 0x73524742;  // 'sRGB'

// Whether the bytes begin with "BM", the one thing every BMP file has.
bool HasBmpSignature(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::bmp
