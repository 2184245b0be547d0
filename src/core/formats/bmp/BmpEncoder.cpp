// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/bmp/BmpEncoder.h"

#include <limits>

#include "base/KavrelError.h"
#include "base/LittleEndian.h"

namespace kavrel::bmp {
namespace {

// Writes a Bitmap back out as a BMP file in the header form it carries. EncodeBmp first asks
// FormHolds whether that form can hold the bitmap, then sums the sizes of the file header,
// information header, trailing masks, colour table, rows and profile, refusing any total past 32
// bits. It then appends, in file order, the file header, the core or information header, the
// colour table, the rows and the profile. Extension rewrites the stored header bytes past 40 with
// the current masks and the profile's place. The core header stores each side in 16 bits, hence
// this limit.
constexpr std::uint16_t kCoreLargestSide = std::numeric_limits<std::uint16_t>::max();

bool IsCore(const Bitmap& bitmap) {
  return bitmap.Form().InfoSize == kCoreHeaderSize;
}

bool MasksInHeader(const HeaderForm& form) {
  return form.InfoSize >= kMasksInHeaderFrom;
}

// Core colour-table entries are blue, green and red; information-header entries add a reserved
// byte.
std::size_t EntrySize(const Bitmap& bitmap) {
  return IsCore(bitmap) ? 3 : 4;
}

// A bit-field bitmap whose header is shorter than 52 bytes stores its red, green and blue masks as
// 12 bytes right after the header; longer headers hold them inside.
std::size_t MaskBytesAfterHeader(const Bitmap& bitmap) {
  return bitmap.Form().BitFields && !MasksInHeader(bitmap.Form()) ? 12 : 0;
}

bool FormHolds(const Bitmap& bitmap) {
  const HeaderForm& form = bitmap.Form();
  const bool direct = !bitmap.IsIndexed();
  // A core header has no sign for top-down rows, no compression field for bit fields and unsigned
  // 16-bit sides, and its direct pixels must use the default masks.
  if (IsCore(bitmap)) {
    return (bitmap.BitCount() != 16 && bitmap.BitCount() != 32) && !form.TopDown &&
           !form.BitFields && bitmap.Width() <= kCoreLargestSide &&
           bitmap.Height() <= kCoreLargestSide &&
           (!direct || bitmap.Masks() == ChannelMasks::Default(bitmap.BitCount()));
  }
  // The header is written as 40 bytes plus the extension, so an extension of any other length
  // would make InfoSize disagree with the bytes written.
  if (form.InfoSize < kInfoHeaderSize || form.Extension.size() != form.InfoSize - kInfoHeaderSize) {
    return false;
  }
  // Only a header of at least 124 bytes has room to say where the profile is.
  if (!form.Profile.empty() && form.InfoSize < kV5HeaderSize) return false;
  // Bit fields apply only to direct pixels of 16 or 32 bits; without them a direct bitmap must
  // keep the default masks, the only ones an uncompressed header implies.
  if (form.BitFields) return direct && bitmap.BitCount() != 24;
  return !direct || bitmap.Masks() == ChannelMasks::Default(bitmap.BitCount());
}

// The header's bytes beyond the first 40, with the masks and the profile's place as written.
std::vector<std::uint8_t> Extension(const Bitmap& bitmap, std::uint32_t profileOffset) {
  const HeaderForm& form = bitmap.Form();
  std::vector<std::uint8_t> extension = form.Extension;
  // Offsets here count from the start of the extension, that is from byte 40 of the header: red at
  // 40, green at 44, blue at 48, and alpha at 52 only when the header reaches 56 bytes.
  if (form.BitFields && MasksInHeader(form)) {
    const ChannelMasks& masks = bitmap.Masks();
    WriteLittleEndian32(extension, 0, masks.Red);
    WriteLittleEndian32(extension, 4, masks.Green);
    WriteLittleEndian32(extension, 8, masks.Blue);
    if (form.InfoSize >= kAlphaMaskInHeaderFrom) WriteLittleEndian32(extension, 12, masks.Alpha);
  }
  if (form.InfoSize >= kV5HeaderSize) {
    const bool profile = !form.Profile.empty();
    // For example, 112 - 40 = 72 bytes into the extension; with no profile, both its place and its
    // size are written as 0.
    WriteLittleEndian32(extension, kProfileDataOffset - kMasksOffset, profile ? profileOffset : 0);
    WriteLittleEndian32(extension, kProfileSizeOffset - kMasksOffset,
                        static_cast<std::uint32_t>(form.Profile.size()));
  }
  return extension;
}

void AppendInfoHeader(std::vector<std::uint8_t>& out, const Bitmap& bitmap,
                      std::uint32_t imageBytes, std::uint32_t profileOffset) {
  const HeaderForm& form = bitmap.Form();
  AppendLittleEndian32(out, form.InfoSize);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(bitmap.Width()));
  // A negative height marks top-down rows.
  const std::int32_t height = form.TopDown ? -bitmap.Height() : bitmap.Height();
  AppendLittleEndian32(out, static_cast<std::uint32_t>(height));
  AppendLittleEndian16(out, 1);
  AppendLittleEndian16(out, bitmap.BitCount());
  // Run-length compression is never written, so RLE pixels come out uncompressed.
  AppendLittleEndian32(out, form.BitFields ? kBitFields : kUncompressed);
  AppendLittleEndian32(out, imageBytes);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(form.XPelsPerMeter));
  AppendLittleEndian32(out, static_cast<std::uint32_t>(form.YPelsPerMeter));
  // Colours used is the palette size, 0 for direct bitmaps without one.
  AppendLittleEndian32(out, static_cast<std::uint32_t>(bitmap.Palette().size()));
  AppendLittleEndian32(out, form.ColoursImportant);
  const std::vector<std::uint8_t> extension = Extension(bitmap, profileOffset);
  out.insert(out.end(), extension.begin(), extension.end());
  if (MaskBytesAfterHeader(bitmap) > 0) {
    AppendLittleEndian32(out, bitmap.Masks().Red);
    AppendLittleEndian32(out, bitmap.Masks().Green);
    AppendLittleEndian32(out, bitmap.Masks().Blue);
  }
}

void AppendCoreHeader(std::vector<std::uint8_t>& out, const Bitmap& bitmap) {
  AppendLittleEndian32(out, kCoreHeaderSize);
  AppendLittleEndian16(out, static_cast<std::uint16_t>(bitmap.Width()));
  AppendLittleEndian16(out, static_cast<std::uint16_t>(bitmap.Height()));
  AppendLittleEndian16(out, 1);
  AppendLittleEndian16(out, bitmap.BitCount());
}

void AppendPalette(std::vector<std::uint8_t>& out, const Bitmap& bitmap) {
  for (const PaletteEntry& entry : bitmap.Palette()) {
    out.insert(out.end(), {entry.Blue, entry.Green, entry.Red});
    if (!IsCore(bitmap)) out.push_back(entry.Reserved);
  }
}

// A bottom-up file stores the bottom row first, so rows go out from index Height-1 down to 0;
// top-down files write them in index order.
void AppendRows(std::vector<std::uint8_t>& out, const Bitmap& bitmap) {
  for (std::int32_t row = 0; row < bitmap.Height(); ++row) {
    const auto bytes = bitmap.Row(bitmap.Form().TopDown ? row : bitmap.Height() - 1 - row);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap) {
  if (!FormHolds(bitmap)) throw KavrelError("Bitmap image is not valid");
  // For example, an 8-bit bitmap with 256 palette entries and a 40-byte header gives 14 + 40 + 0 +
  // 256 * 4 = 1078, which is also the pixel data's offset.
  const std::uint64_t headers = kFileHeaderSize + bitmap.Form().InfoSize +
                                MaskBytesAfterHeader(bitmap) +
                                bitmap.Palette().size() * EntrySize(bitmap);
  // The arithmetic is done in 64 bits so that RowBytes times Height cannot wrap before the size
  // check.
  const std::uint64_t imageBytes =
      std::uint64_t{bitmap.RowBytes()} * static_cast<std::uint64_t>(bitmap.Height());
  const std::uint64_t total = headers + imageBytes + bitmap.Form().Profile.size();
  // The file-size and offset fields are 32-bit.
  if (total > std::numeric_limits<std::uint32_t>::max()) {
    throw KavrelError("Bitmap image is not valid");
  }
  std::vector<std::uint8_t> out{'B', 'M'};
  out.reserve(total);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(total));
  // The two reserved 16-bit fields are written as 0.
  AppendLittleEndian32(out, 0);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(headers));
  if (IsCore(bitmap)) {
    AppendCoreHeader(out, bitmap);
  } else {
    // The profile's place is counted from the start of the information header, not from the start
    // of the file. For example, a 2x2 32-bit bitmap with a 124-byte header has headers = 138 and
    // imageBytes = 16, so its profile starts at file byte 154 and the header records 140.
    const auto profileOffset = static_cast<std::uint32_t>(headers + imageBytes - kFileHeaderSize);
    AppendInfoHeader(out, bitmap, static_cast<std::uint32_t>(imageBytes), profileOffset);
  }
  AppendPalette(out, bitmap);
  AppendRows(out, bitmap);
  out.insert(out.end(), bitmap.Form().Profile.begin(), bitmap.Form().Profile.end());
  return out;
}

}  // namespace kavrel::bmp
