// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/ClipboardDib.h"

#include <new>
#include <optional>

#include "base/KavrelError.h"
#include "base/LittleEndian.h"
#include "formats/bmp/BmpLayout.h"

namespace kavrel {
namespace {

// A byte count added into the recomputed size of a 1-bit image.
constexpr std::uint64_t kMonochromePalette = 8;

[[noreturn]] void InsufficientData() {
  throw KavrelError("Error: Insufficient data received");
}

// Reads a 32-bit little-endian field. A file too short to hold it throws the insufficient-data
// error instead of returning.
std::uint32_t Field32(std::span<const std::uint8_t> file, std::size_t offset) {
  const std::optional<std::uint32_t> value = ReadLittleEndian32(file, offset);
  if (!value) InsufficientData();
  return *value;
}

// The file size the bitmap is cut to, as the header gives it.
std::uint64_t DeclaredFileSize(std::span<const std::uint8_t> file) {
  // The bit count is read first, so a file too short to hold it counts as too short.
  const std::optional<std::uint16_t> bitCount = ReadLittleEndian16(file, bmp::kBitCountField);
  if (!bitCount) InsufficientData();
  // For any bit count but 1, the header's own file-size field is used. For a 1-bit image, the info
  // size, image size, palette bytes and file header size are added in 64 bits, so two large 32-bit
  // fields cannot wrap. Example: info 40 and image 1000 give 1048 plus kFileHeaderSize.
  if (*bitCount != 1) return Field32(file, bmp::kFileSizeField);
  return std::uint64_t{Field32(file, bmp::kInfoSizeField)} + Field32(file, bmp::kImageSizeField) +
         kMonochromePalette + bmp::kFileHeaderSize;
}

}  // namespace

std::vector<std::uint8_t> MakeClipboardDib(std::span<const std::uint8_t> file) {
  const std::uint64_t fileSize = DeclaredFileSize(file);
  // A declared size beyond what arrived is refused first. After this check the cut below stays
  // inside the received bytes.
  if (file.size() < fileSize) InsufficientData();
  // A declared size below the file header is refused before any copy is made, so the copy always
  // holds at least a whole file header.
  if (fileSize < bmp::kFileHeaderSize) {
    throw KavrelError("Error: Could not allocate memory for bitmap");
  }
  try {
    // Only the declared prefix is copied. Bytes past it are dropped.
    std::vector<std::uint8_t> bitmap(file.begin(),
                                     file.begin() + static_cast<std::ptrdiff_t>(fileSize));
    // For a 1-bit image this replaces the size that was sent. For other images it writes back the
    // value just read.
    WriteLittleEndian32(bitmap, bmp::kFileSizeField, static_cast<std::uint32_t>(fileSize));
    return bitmap;
  } catch (const std::bad_alloc&) {
    // A failed allocation reports the same error as an undersized header.
    throw KavrelError("Error: Could not allocate memory for bitmap");
  }
}

}  // namespace kavrel
