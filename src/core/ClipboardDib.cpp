// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ClipboardDib.h"

#include <new>
#include <optional>

#include "EKavrel.h"
#include "LittleEndian.h"

namespace kavrel {
namespace {

// Byte offsets within a BMP file: the file-size field, then the information header's size, bit
// count and image size. The monochrome palette holds two 4-byte entries.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kSizeField = 2;
constexpr std::size_t kInfoSizeField = 14;
constexpr std::size_t kBitCountField = 28;
constexpr std::size_t kImageSizeField = 34;
constexpr std::uint64_t kMonochromePalette = 8;

[[noreturn]] void InsufficientData() {
  throw EKavrel("Error: Insufficient data received");
}

// Throws the short-transfer error when the data cannot supply four bytes at the offset.
std::uint32_t Field32(std::span<const std::uint8_t> file, std::size_t offset) {
  const std::optional<std::uint32_t> value = ReadLittleEndian32(file, offset);
  if (!value) InsufficientData();
  return *value;
}

// The file size the block is cut to, as the header gives it.
std::uint64_t DeclaredFileSize(std::span<const std::uint8_t> file) {
  const std::optional<std::uint16_t> bitCount = ReadLittleEndian16(file, kBitCountField);
  if (!bitCount) InsufficientData();
  // For a 1-bit image the size is rebuilt from its parts, in 64 bits: a 40-byte header and 1000
  // bytes of image give 40 + 1000 + 8 + 14 = 1062.
  if (*bitCount != 1) return Field32(file, kSizeField);
  return std::uint64_t{Field32(file, kInfoSizeField)} + Field32(file, kImageSizeField) +
         kMonochromePalette + kFileHeaderSize;
}

std::size_t ColourTableBytes(std::span<const std::uint8_t> block) {
  // Fields past the end of the block read as 0. A 12-byte header has 3-byte entries and its bit
  // count at offset 10; larger headers have 4-byte entries.
  const std::uint32_t headerSize = ReadLittleEndian32(block, 0).value_or(0);
  if (headerSize == 12) {
    const std::uint16_t bits = ReadLittleEndian16(block, 10).value_or(0);
    return bits <= 8 ? (std::size_t{1} << bits) * 3 : 0;
  }
  const std::uint16_t bits = ReadLittleEndian16(block, 14).value_or(0);
  const std::uint32_t compression = ReadLittleEndian32(block, 16).value_or(0);
  const std::uint32_t used = ReadLittleEndian32(block, 32).value_or(0);
  constexpr std::uint32_t kBitFields = 3;
  // Only a 40-byte header with BI_BITFIELDS compression is followed by three 4-byte masks. A
  // nonzero colours-used count sets the table size; otherwise an 8-bit image has 256 * 4 = 1024
  // bytes.
  const std::size_t masks = headerSize == 40 && compression == kBitFields ? 12 : 0;
  if (used != 0) return std::size_t{used} * 4 + masks;
  return (bits <= 8 ? (std::size_t{1} << bits) * 4 : 0) + masks;
}

}  // namespace

std::vector<std::uint8_t> MakeClipboardDib(std::span<const std::uint8_t> file) {
  const std::uint64_t fileSize = DeclaredFileSize(file);
  // The length is checked before the lower bound, so a declared size under 14 fails with the
  // allocation message only when the data is long enough.
  if (file.size() < fileSize) InsufficientData();
  if (fileSize < kFileHeaderSize) throw EKavrel("Error: Could not allocate memory for bitmap");
  try {
    // Bytes past the declared size are dropped.
    return {file.begin() + kFileHeaderSize, file.begin() + static_cast<std::ptrdiff_t>(fileSize)};
  } catch (const std::bad_alloc&) {
    throw EKavrel("Error: Could not allocate memory for bitmap");
  }
}

std::vector<std::uint8_t> BmpFileFromPackedBitmap(std::span<const std::uint8_t> block) {
  const std::uint32_t headerSize = ReadLittleEndian32(block, 0).value_or(0);
  // The pixels start after the file header, the information header and the colour table: 14 + 40 +
  // 1024 = 1078 for an 8-bit image.
  const auto pixelOffset =
      static_cast<std::uint32_t>(kFileHeaderSize + headerSize + ColourTableBytes(block));
  std::vector<std::uint8_t> file{'B', 'M'};
  // The file size counts the 14 header bytes plus the whole block; the reserved field stays 0.
  AppendLittleEndian32(file, static_cast<std::uint32_t>(kFileHeaderSize + block.size()));
  AppendLittleEndian32(file, 0);
  AppendLittleEndian32(file, pixelOffset);
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

}  // namespace kavrel
