// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/bmp/BmpDecoder.h"

#include <algorithm>

#include "base/KavrelError.h"
#include "base/LittleEndian.h"
#include "formats/bmp/RunLengthPixels.h"

namespace kavrel::bmp {
namespace {

constexpr std::uint32_t kColourSpaceEmbedded = 0x4D424544;  // 'MBED'
constexpr std::uint32_t kColourSpaceLinked = 0x4C494E4B;    // 'LINK'
// Three 32-bit masks (red, green, blue) that follow a header too short to hold them.
constexpr std::size_t kMaskBytes = 12;

[[noreturn]] void NotValid() {
  throw KavrelError("Bitmap image is not valid");
}

[[noreturn]] void StreamReadError() {
  throw KavrelError("Stream read error");
}

// A read past the end becomes "Stream read error", not "Bitmap image is not valid", so a cut-off
// file is told apart from a malformed one.
std::uint16_t Field16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const auto value = ReadLittleEndian16(bytes, offset);
  if (!value) StreamReadError();
  return *value;
}

std::uint32_t Field32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const auto value = ReadLittleEndian32(bytes, offset);
  if (!value) StreamReadError();
  return *value;
}

// What the headers say, checked, before any pixel is read.
struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = kUncompressed;
  ChannelMasks masks;
  // Byte offset of the colour table from the start of the file.
  std::size_t paletteAt = 0;
  std::size_t paletteEntries = 0;
  // 4 bytes per colour-table entry for information headers, 3 for the core header.
  std::size_t entrySize = 4;
  HeaderForm form;
};

// Run-length pixels are taken only bottom-up and only at their own depth (8 bits or 4 bits),
// channel masks only at 16 or 32 bits, and any other compression value is refused.
bool AcceptsCoding(std::uint16_t bitCount, std::uint32_t compression, bool topDown) {
  switch (compression) {
    case kUncompressed:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
             bitCount == 32;
    case kRunLength8:
      return bitCount == 8 && !topDown;
    case kRunLength4:
      return bitCount == 4 && !topDown;
    case kBitFields:
      return bitCount == 16 || bitCount == 32;
    default:
      return false;
  }
}

std::size_t FullPalette(std::uint16_t bitCount) {
  return bitCount <= 8 ? std::size_t{1} << bitCount : 0;
}

// The core header's 16-bit fields keep width and height non-negative. 16 and 32 bits are refused
// here although uncompressed coding allows them elsewhere. The palette is always full and starts
// right after the header, in 3-byte entries.
Layout CoreLayout(std::span<const std::uint8_t> file) {
  Layout layout;
  layout.width = Field16(file, kCoreWidthField);
  layout.height = Field16(file, kCoreHeightField);
  if (Field16(file, kCorePlanesField) != 1) NotValid();
  layout.bitCount = Field16(file, kCoreBitCountField);
  if (layout.bitCount == 16 || layout.bitCount == 32 ||
      !AcceptsCoding(layout.bitCount, kUncompressed, false)) {
    NotValid();
  }
  layout.masks = ChannelMasks::Default(layout.bitCount);
  layout.paletteAt = kFileHeaderSize + kCoreHeaderSize;
  layout.paletteEntries = FullPalette(layout.bitCount);
  layout.entrySize = 3;
  layout.form.InfoSize = kCoreHeaderSize;
  return layout;
}

// A header large enough to hold the masks has them at kMasksOffset inside it. Otherwise they lie
// just past the header's end. Alpha is read only from a header that holds it, and is 0 otherwise.
ChannelMasks MasksOf(std::span<const std::uint8_t> file, std::uint32_t infoSize) {
  const std::size_t headerAt = kFileHeaderSize;
  const std::size_t at =
      headerAt + (infoSize >= kMasksInHeaderFrom ? kMasksOffset : std::size_t{infoSize});
  ChannelMasks masks{Field32(file, at), Field32(file, at + 4), Field32(file, at + 8), 0};
  if (infoSize >= kAlphaMaskInHeaderFrom) masks.Alpha = Field32(file, at + 12);
  return masks;
}

// A V5 header's profile comes along when the file holds it; otherwise the header is made to
// name sRGB, so that the bitmap written back points at nothing that is not there. Where the
// profile lies is the writer's business: the header keeps no place for it.
void TakeProfile(std::span<const std::uint8_t> file, HeaderForm& form) {
  if (form.InfoSize < kV5HeaderSize) return;
  const std::span<std::uint8_t> header(form.Extension);
  const std::size_t offsetAt = kProfileDataOffset - kMasksOffset;
  const std::size_t sizeAt = kProfileSizeOffset - kMasksOffset;
  // The profile's place is counted from the header's start, hence the file header is added; 64
  // bits keep the sum from wrapping.
  const std::uint64_t at = kFileHeaderSize + std::uint64_t{*ReadLittleEndian32(header, offsetAt)};
  const std::uint64_t size = *ReadLittleEndian32(header, sizeAt);
  WriteLittleEndian32(header, offsetAt, 0);
  WriteLittleEndian32(header, sizeAt, 0);
  // Written so that nothing can overflow: "at" is checked first, then the size against what
  // remains. With a 1000-byte file and "at" 900, a size of 100 is taken and 101 is not.
  if (size > 0 && at <= file.size() && size <= file.size() - at) {
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(at);
    form.Profile.assign(begin, begin + static_cast<std::ptrdiff_t>(size));
    return;
  }
  // Only when no profile was taken: a header naming an embedded or linked profile is made to name
  // sRGB, and any other colour space stays as it was.
  const std::size_t colourSpaceAt = kColourSpaceOffset - kMasksOffset;
  const std::uint32_t colourSpace = *ReadLittleEndian32(header, colourSpaceAt);
  if (colourSpace == kColourSpaceEmbedded || colourSpace == kColourSpaceLinked) {
    WriteLittleEndian32(header, colourSpaceAt, kColourSpaceSrgb);
  }
}

Layout InfoLayout(std::span<const std::uint8_t> file, std::uint32_t infoSize) {
  Layout layout;
  // Each field is narrowed to int32 first so that a negative height arrives signed and marks a
  // top-down bitmap. Negating even the smallest int32 fits in 64 bits, and Bitmap then refuses the
  // resulting 2^31.
  layout.width = static_cast<std::int32_t>(Field32(file, kWidthField));
  layout.height = static_cast<std::int32_t>(Field32(file, kHeightField));
  HeaderForm& form = layout.form;
  form.TopDown = layout.height < 0;
  if (form.TopDown) layout.height = -layout.height;
  if (Field16(file, kPlanesField) != 1) NotValid();
  layout.bitCount = Field16(file, kBitCountField);
  layout.compression = Field32(file, kCompressionField);
  // TopDown is passed so that top-down run-length bitmaps are refused.
  if (!AcceptsCoding(layout.bitCount, layout.compression, form.TopDown)) NotValid();

  form.InfoSize = infoSize;
  form.BitFields = layout.compression == kBitFields;
  form.XPelsPerMeter = static_cast<std::int32_t>(Field32(file, kXPelsPerMeterField));
  form.YPelsPerMeter = static_cast<std::int32_t>(Field32(file, kYPelsPerMeterField));
  form.ColoursImportant = Field32(file, kColoursImportantField);
  // infoSize is at least 40 here, and DecodeBmp has already checked that the header lies inside
  // the file, so the subspan stays in range.
  const auto extension =
      file.subspan(kFileHeaderSize + kInfoHeaderSize, infoSize - kInfoHeaderSize);
  form.Extension.assign(extension.begin(), extension.end());
  TakeProfile(file, form);

  layout.masks = form.BitFields ? MasksOf(file, infoSize) : ChannelMasks::Default(layout.bitCount);
  // The palette starts after the masks only when they followed the header.
  const bool masksFollowHeader = form.BitFields && infoSize < kMasksInHeaderFrom;
  layout.paletteAt = kFileHeaderSize + infoSize + (masksFollowHeader ? kMaskBytes : 0);
  const std::uint32_t coloursUsed = Field32(file, kColoursUsedField);
  const std::size_t full = FullPalette(layout.bitCount);
  // 0 or too many means a full palette. At 8 bits, 16 reads 16 entries and 300 reads 256. At 16 to
  // 32 bits full is 0, so no palette is read at all.
  layout.paletteEntries = coloursUsed == 0 || coloursUsed > full ? full : coloursUsed;
  return layout;
}

std::vector<PaletteEntry> ReadPalette(std::span<const std::uint8_t> file, const Layout& layout) {
  // Divided rather than multiplied so that a huge entry count cannot overflow; a palette running
  // past the file's end is a stream read error.
  if (layout.paletteAt > file.size() ||
      (file.size() - layout.paletteAt) / layout.entrySize < layout.paletteEntries) {
    StreamReadError();
  }
  std::vector<PaletteEntry> palette(layout.paletteEntries);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::size_t at = layout.paletteAt + i * layout.entrySize;
    palette[i] = {file[at], file[at + 1], file[at + 2],
                  layout.entrySize == 4 ? file[at + 3] : std::uint8_t{0}};
  }
  return palette;
}

// File rows run bottom-up unless the form says top-down. Rows the data does not reach stay 0, and
// a cut-off last row is copied only as far as it goes.
void CopyRows(std::span<const std::uint8_t> data, Bitmap& bitmap) {
  const std::size_t rowBytes = bitmap.RowBytes();
  for (std::int32_t row = 0; row < bitmap.Height(); ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * rowBytes;
    if (at >= data.size()) return;
    const std::int32_t y = bitmap.Form().TopDown ? row : bitmap.Height() - 1 - row;
    const auto bytes = data.subspan(at, std::min(rowBytes, data.size() - at));
    std::ranges::copy(bytes, bitmap.Row(y).begin());
  }
}

// The offset counts from the file's start, and 0 means the pixels follow the palette. An offset at
// or past the end gives no data, which leaves every pixel 0.
std::span<const std::uint8_t> PixelData(std::span<const std::uint8_t> file, const Layout& layout) {
  const std::uint32_t offset = Field32(file, kPixelOffsetField);
  const std::size_t paletteEnd = layout.paletteAt + layout.paletteEntries * layout.entrySize;
  const std::size_t at = offset != 0 ? offset : paletteEnd;
  return at < file.size() ? file.subspan(at) : std::span<const std::uint8_t>();
}

}  // namespace

Bitmap DecodeBmp(std::span<const std::uint8_t> file) {
  // Fewer than 2 bytes is a stream read error; otherwise a wrong signature means the file is not a
  // bitmap.
  if (!HasBmpSignature(file)) {
    if (file.size() < 2) StreamReadError();
    NotValid();
  }
  const std::uint32_t infoSize = Field32(file, kInfoSizeField);
  // Either the 12-byte core header or at least 40 bytes; sizes in between are refused.
  if (infoSize != kCoreHeaderSize && infoSize < kInfoHeaderSize) NotValid();
  if (file.size() - kFileHeaderSize < infoSize) StreamReadError();

  // The palette is read and the pixel data located before the Bitmap is built, so a cut-off
  // palette is reported before a size or depth the constructor refuses.
  Layout layout = infoSize == kCoreHeaderSize ? CoreLayout(file) : InfoLayout(file, infoSize);
  std::vector<PaletteEntry> palette = ReadPalette(file, layout);
  const std::span<const std::uint8_t> pixels = PixelData(file, layout);
  Bitmap bitmap(layout.width, layout.height, layout.bitCount, std::move(palette), layout.masks,
                std::move(layout.form));
  // Run-length data is expanded into the bitmap; everything else is copied row by row as stored.
  if (layout.compression == kRunLength8 || layout.compression == kRunLength4) {
    ExpandRunLengthPixels(pixels, bitmap);
  } else {
    CopyRows(pixels, bitmap);
  }
  return bitmap;
}

}  // namespace kavrel::bmp
