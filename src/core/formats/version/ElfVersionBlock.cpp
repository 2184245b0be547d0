// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/version/ElfVersionBlock.h"

#include <algorithm>
#include <cerrno>
#include <span>

#include "base/LittleEndian.h"
#include "base/SystemError.h"

namespace kavrel {
namespace {

using Bytes = std::span<const std::uint8_t>;

// ELF identification bytes 4 and 5 must name the 64-bit class and little-endian data.
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::uint64_t kSectionHeaderSize = 64;
constexpr std::uint32_t kNoBits = 8;                // SHT_NOBITS: occupies no room in the file
constexpr std::uint16_t kIndexInSection0 = 0xFFFF;  // SHN_XINDEX

// The size test leaves room for the terminating NUL, so an offset at or past the end, or a name
// running to the end without a NUL, gives false.
bool NameIs(Bytes names, std::uint32_t offset, std::string_view wanted) {
  if (offset > names.size() || names.size() - offset <= wanted.size()) return false;
  return std::equal(wanted.begin(), wanted.end(), names.begin() + offset,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }) &&
         names[offset + wanted.size()] == 0;
}

}  // namespace

std::vector<std::uint8_t> ReadElfVersionBlock(ExecutableFile& file) {
  // A file shorter than the 64-byte header throws ENOEXEC; offsets 0x28 to 0x3E hold e_shoff,
  // e_shentsize, e_shnum and e_shstrndx.
  const auto header = file.Read(0, 64);
  if (header[4] != kClass64 || header[5] != kLittleEndian) throw SystemError(ENOEXEC);
  const std::uint64_t tableOffset = ExecutableField64(header, 0x28);
  const std::uint16_t entrySize = ExecutableField16(header, 0x3A);
  std::uint64_t count = ExecutableField16(header, 0x3C);
  std::uint32_t namesIndex = ExecutableField16(header, 0x3E);
  if (tableOffset == 0) throw SystemError(ENODATA);
  if (entrySize < kSectionHeaderSize) throw SystemError(ENOEXEC);

  // Files with very many sections keep the real count and name index in section 0.
  const auto first = file.Read(tableOffset, kSectionHeaderSize);
  if (count == 0) count = ExecutableField64(first, 32);
  if (namesIndex == kIndexInSection0) namesIndex = ExecutableField32(first, 40);
  // Bounding count by file size over entry size keeps count times entrySize from overflowing;
  // keeping namesIndex below count keeps sectionHeader inside the table.
  if (count > file.Size() / entrySize || namesIndex >= count) throw SystemError(ENOEXEC);
  const auto table = file.Read(tableOffset, count * entrySize);

  // Takes only the first 64 bytes of each entry, so larger entries' extra bytes are skipped.
  const auto sectionHeader = [&table, entrySize](std::uint64_t index) {
    return Bytes(table).subspan(static_cast<std::size_t>(index * entrySize), kSectionHeaderSize);
  };
  const Bytes namesHeader = sectionHeader(namesIndex);
  const auto names =
      file.Read(ExecutableField64(namesHeader, 24), ExecutableField64(namesHeader, 32));

  // The first section with the name wins. A SHT_NOBITS section (type at offset 4) has no bytes in
  // the file, so it counts as no block.
  for (std::uint64_t i = 0; i < count; ++i) {
    const Bytes section = sectionHeader(i);
    if (!NameIs(names, ExecutableField32(section, 0), kVersionSectionName)) continue;
    if (ExecutableField32(section, 4) == kNoBits) throw SystemError(ENODATA);
    return file.Read(ExecutableField64(section, 24), ExecutableField64(section, 32));
  }
  throw SystemError(ENODATA);
}

}  // namespace kavrel
