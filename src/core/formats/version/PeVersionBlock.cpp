// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/version/PeVersionBlock.h"

#include <cerrno>
#include <optional>
#include <span>

#include "base/LittleEndian.h"
#include "base/SystemError.h"

namespace kavrel {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Data directory 2 is the resource table; type 16 is the version resource, named by id 1.
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kVersionType = 16;
constexpr std::uint32_t kVersionName = 1;
// The high bit of an entry's name marks a string name, and of its value a subdirectory offset.
constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::size_t kSectionHeaderSize = 40;

// Filled from a 40-byte section header: VirtualSize at 8, VirtualAddress at 12, SizeOfRawData at
// 16, PointerToRawData at 20.
struct Section {
  std::uint32_t VirtualAddress;
  std::uint32_t VirtualSize;
  std::uint32_t RawSize;
  std::uint32_t RawOffset;
};

struct FileRange {
  std::uint64_t Offset;
  std::uint64_t Length;  // from the address to the end of its section's data in the file
};

// The first section covering the address wins; its span is VirtualSize, or RawSize when that is
// zero. Example: a section at 0x2000 with VirtualSize 0x1800, RawSize 0x1000 and RawOffset 0x600
// maps 0x2400 to offset 0xA00 and length 0xC00, and refuses 0x3200.
FileRange MapAddress(const std::vector<Section>& sections, std::uint32_t address) {
  for (const Section& section : sections) {
    const std::uint32_t span = section.VirtualSize != 0 ? section.VirtualSize : section.RawSize;
    if (address < section.VirtualAddress || address - section.VirtualAddress >= span) continue;
    const std::uint32_t within = address - section.VirtualAddress;
    // Past the raw data lies memory the loader fills with zeros, not part of the file.
    if (within >= section.RawSize) throw SystemError(ENOEXEC);
    return {std::uint64_t{section.RawOffset} + within, section.RawSize - within};
  }
  throw SystemError(ENOEXEC);
}

// The value of the entry with the numeric id (or of the first entry, without an id) of the
// resource directory at `offset`.
std::optional<std::uint32_t> FindEntry(Bytes resources, std::size_t offset,
                                       std::optional<std::uint32_t> id) {
  // Counts of named and id entries sit at 12 and 14; the eight-byte entries follow the 16-byte
  // header. A named entry's high bit keeps it from ever equalling an id.
  const std::size_t count = std::size_t{ExecutableField16(resources, offset + 12)} +
                            ExecutableField16(resources, offset + 14);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = offset + 16 + i * 8;
    const std::uint32_t name = ExecutableField32(resources, entry);
    const std::uint32_t value = ExecutableField32(resources, entry + 4);
    if (!id || ((name & kHighBit) == 0 && name == *id)) return value;
  }
  return std::nullopt;
}

// A missing entry means no version resource (ENODATA), and a leaf where a subdirectory belongs is
// malformed (ENOEXEC); stripping the high bit leaves the offset within resources.
std::uint32_t Subdirectory(std::optional<std::uint32_t> entry) {
  if (!entry) throw SystemError(ENODATA);
  if ((*entry & kHighBit) == 0) throw SystemError(ENOEXEC);
  return *entry & ~kHighBit;
}

}  // namespace

std::vector<std::uint8_t> ReadPeVersionBlock(ExecutableFile& file) {
  const auto dosHeader = file.Read(0, 64);
  // e_lfanew at 0x3C points to the PE signature; the 24 bytes read next are the signature and the
  // COFF file header.
  const std::uint32_t peHeader = ExecutableField32(dosHeader, 0x3C);
  const auto fileHeader = file.Read(peHeader, 24);
  if (fileHeader[0] != 'P' || fileHeader[1] != 'E' || fileHeader[2] != 0 || fileHeader[3] != 0) {
    throw SystemError(ENOEXEC);
  }
  const std::uint16_t sectionCount = ExecutableField16(fileHeader, 6);
  const std::uint16_t optionalSize = ExecutableField16(fileHeader, 20);
  // An optional header shorter than the fields below makes those reads throw ENOEXEC.
  const auto optionalHeader = file.Read(std::uint64_t{peHeader} + 24, optionalSize);

  std::size_t directories = 0;
  // Data directories start at 96 in PE32 and 112 in PE32+; the four bytes before them count the
  // directories, and that count must include index 2.
  switch (ExecutableField16(optionalHeader, 0)) {
    case 0x10B:  // PE32
      directories = 96;
      break;
    case 0x20B:  // PE32+
      directories = 112;
      break;
    default:
      throw SystemError(ENOEXEC);
  }
  if (ExecutableField32(optionalHeader, directories - 4) <= kResourceDirectoryIndex) {
    throw SystemError(ENODATA);
  }
  // Each directory is eight bytes, address then size, so the resource address lies at directories
  // + 16.
  const std::uint32_t resourceAddress =
      ExecutableField32(optionalHeader, directories + std::size_t{kResourceDirectoryIndex} * 8);
  if (resourceAddress == 0) throw SystemError(ENODATA);

  const auto table = file.Read(std::uint64_t{peHeader} + 24 + optionalSize,
                               std::uint64_t{sectionCount} * kSectionHeaderSize);
  std::vector<Section> sections;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t header = i * kSectionHeaderSize;
    sections.push_back({ExecutableField32(table, header + 12), ExecutableField32(table, header + 8),
                        ExecutableField32(table, header + 16),
                        ExecutableField32(table, header + 20)});
  }

  // Offsets inside the resource tree count from its start, up to the end of its section.
  const FileRange resourceRange = MapAddress(sections, resourceAddress);
  const auto resources = file.Read(resourceRange.Offset, resourceRange.Length);
  const std::uint32_t names = Subdirectory(FindEntry(resources, 0, kVersionType));
  const std::uint32_t languages = Subdirectory(FindEntry(resources, names, kVersionName));
  // The first language entry is taken, whatever its id.
  const auto language = FindEntry(resources, languages, std::nullopt);
  if (!language) throw SystemError(ENODATA);
  if ((*language & kHighBit) != 0) throw SystemError(ENOEXEC);

  // The language entry's value points to a data entry holding the data's address at +0 and its
  // size at +4.
  const std::uint32_t dataAddress = ExecutableField32(resources, *language);
  const std::uint32_t dataSize = ExecutableField32(resources, *language + 4);
  const FileRange data = MapAddress(sections, dataAddress);
  // The data must fit within its section's raw bytes in the file.
  if (dataSize > data.Length) throw SystemError(ENOEXEC);
  return file.Read(data.Offset, dataSize);
}

}  // namespace kavrel
