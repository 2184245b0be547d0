// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcx/PcxHeader.h"

#include "base/LittleEndian.h"

namespace kavrel::pcx {
namespace {

constexpr std::uint8_t kZSoft = 0x0A;
constexpr std::uint8_t kRunLength = 1;
// These are byte offsets in the 128-byte header: the 16-colour palette, the plane count, and the
// bytes per line of one plane.
constexpr std::size_t kPaletteField = 16;
constexpr std::size_t kPlanesField = 65;
constexpr std::size_t kBytesPerLineField = 66;

std::uint16_t Field16(std::span<const std::uint8_t> file, std::size_t offset) {
  // The optional is dereferenced unchecked. The highest field read, at offset 66, lies inside the
  // header that callers must supply.
  return *ReadLittleEndian16(file, offset);
}

bool IsKnownVersion(std::uint8_t version) {
  // 1 was never written: Paintbrush went from 0 to 2.
  return version == 0 || (version >= 2 && version <= 5);
}

// Planar 1-bit images of up to 16 colours, packed 1-plane pixels, or 8-bit planes for true colour.
bool IsKnownLayout(std::uint8_t bitsPerPixel, std::uint8_t planes) {
  // These are the pairs DecodePcx maps to a bitmap depth. Bits per pixel times planes then comes
  // to 1 to 4, 8 or 24.
  switch (bitsPerPixel) {
    case 1:
      return planes >= 1 && planes <= 4;
    case 2:
    case 4:
      return planes == 1;
    case 8:
      return planes == 1 || planes == 3;
    default:
      return false;
  }
}

}  // namespace

PcxHeader ReadPcxHeader(std::span<const std::uint8_t> file) {
  PcxHeader header;
  header.Manufacturer = file[0];
  header.Version = file[1];
  header.Encoding = file[2];
  header.BitsPerPixel = file[3];
  header.XMin = Field16(file, 4);
  header.YMin = Field16(file, 6);
  header.XMax = Field16(file, 8);
  header.YMax = Field16(file, 10);
  header.HorizontalDpi = Field16(file, 12);
  header.VerticalDpi = Field16(file, 14);
  for (std::size_t i = 0; i < header.Palette.size(); ++i) {
    const std::size_t at = kPaletteField + 3 * i;
    // The file's three colour bytes are stored into the entry in reverse order, with the fourth
    // field zero.
    header.Palette[i] = {file[at + 2], file[at + 1], file[at], 0};
  }
  header.Planes = file[kPlanesField];
  header.BytesPerLine = Field16(file, kBytesPerLineField);
  return header;
}

std::optional<std::string_view> FindHeaderFault(const PcxHeader& header) {
  if (header.Manufacturer != kZSoft) return "no ZSoft mark";
  if (!IsKnownVersion(header.Version)) return "unknown version";
  if (header.Encoding != kRunLength) return "not run-length encoded";
  if (!IsKnownLayout(header.BitsPerPixel, header.Planes)) return "unknown bits and planes";
  // This is checked before the line length, so Width() is at least 1 when that check runs.
  if (header.XMax < header.XMin || header.YMax < header.YMin) return "empty window";
  // Each plane's line must hold the window's pixels. A 100-pixel 1-bit window needs 100 bits, so
  // 12 bytes (96 bits) fail and 13 pass; widening to 64 bits keeps the product from overflowing.
  if (std::int64_t{header.BytesPerLine} * 8 < header.Width() * header.BitsPerPixel) {
    return "lines shorter than the window";
  }
  return std::nullopt;
}

}  // namespace kavrel::pcx
