// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcx/PcxDecoder.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "base/KavrelError.h"
#include "formats/pcx/PcxFailure.h"
#include "formats/pcx/PcxHeader.h"
#include "formats/pcx/PcxRunLength.h"

namespace kavrel::pcx {
namespace {

constexpr std::uint8_t kPaletteMark = 0x0C;
constexpr std::size_t kPaletteColours = 256;
// The palette block is the mark byte plus three bytes for each of 256 colours, 769 bytes in all,
// and it ends the file.
constexpr std::size_t kTrailingPaletteSize = 1 + 3 * kPaletteColours;
// A run of two bytes gives at most 63.
constexpr std::uint64_t kLongestRun = 63;

// True only when the file can hold the header and the palette block after it, and the block starts
// with the mark. The length test comes first, so the index never reaches before the start.
bool HasTrailingPalette(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kHeaderSize + kTrailingPaletteSize &&
         bytes[bytes.size() - kTrailingPaletteSize] == kPaletteMark;
}

// Takes the 768 colour bytes after the mark, three to an entry, and stores each triple in reverse
// order with the fourth field zero, as ReadPcxHeader does.
std::vector<bmp::PaletteEntry> TrailingPalette(std::span<const std::uint8_t> bytes) {
  if (!HasTrailingPalette(bytes)) FailPcx("256-colour palette missing");
  const auto colours = bytes.last(kTrailingPaletteSize - 1);
  std::vector<bmp::PaletteEntry> palette(kPaletteColours);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {colours[3 * i + 2], colours[3 * i + 1], colours[3 * i], 0};
  }
  return palette;
}

std::vector<bmp::PaletteEntry> HeaderPalette(const PcxHeader& header) {
  // Uses the first 2^n entries of the header's 16-entry palette, where n is bits per pixel times
  // planes: 1 bit in 3 planes gives 8 colours, and 4 bits in 1 plane gives 16. Only n from 1 to 4
  // reaches here after the header check, so the slice stays inside the array.
  const auto colours = std::size_t{1} << header.BitsPerPixelInAll();
  std::vector<bmp::PaletteEntry> palette(
      header.Palette.begin(), header.Palette.begin() + static_cast<std::ptrdiff_t>(colours));
  // Writers that keep no palette for monochrome leave it zero.
  if (colours == 2 && palette[0] == palette[1]) {
    palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  }
  return palette;
}

std::vector<bmp::PaletteEntry> PaletteOf(const PcxHeader& header,
                                         std::span<const std::uint8_t> bytes) {
  // 8-bit images take the palette block at the end of the file, 24-bit ones need no palette, and
  // every other accepted layout uses the header's.
  switch (header.BitsPerPixelInAll()) {
    case 8:
      return TrailingPalette(bytes);
    case 24:
      return {};
    default:
      return HeaderPalette(header);
  }
}

std::uint16_t BitCountOf(const PcxHeader& header) {
  const unsigned bits = header.BitsPerPixelInAll();
  // The 2-, 3- and 4-bit layouts all widen to 4-bit pixels. Their values stay below 2^n, so they
  // still index the 2^n-entry palette.
  if (bits == 1 || bits == 8 || bits == 24) return static_cast<std::uint16_t>(bits);
  return 4;
}

std::int32_t PelsPerMetre(std::uint16_t dotsPerInch) {
  // An inch is 0.0254 metres, and adding 127 rounds to the nearest value: 300 dpi gives (3000000 +
  // 127) / 254 = 11811.
  return static_cast<std::int32_t>((std::int64_t{dotsPerInch} * 10000 + 127) / 254);
}

std::span<const std::uint8_t> PixelData(const PcxHeader& header,
                                        std::span<const std::uint8_t> bytes) {
  // Leaves out the trailing palette for 8-bit images. The subtraction relies on PaletteOf having
  // run first and confirmed that the file is that long.
  const std::size_t end =
      header.BitsPerPixelInAll() == 8 ? bytes.size() - kTrailingPaletteSize : bytes.size();
  return bytes.subspan(kHeaderSize, end - kHeaderSize);
}

std::size_t ScanLineSize(const PcxHeader& header) {
  return std::size_t{header.Planes} * header.BytesPerLine;
}

// Refuses before the bitmap is made when the data cannot fill it even in the longest runs.
void CheckDataCanFill(const PcxHeader& header, std::span<const std::uint8_t> data) {
  // Two bytes expand to at most 63 and an odd last byte to at most 1. So 5 data bytes give no more
  // than 2 * 63 + 1 = 127, and one row of 3 planes with 50-byte lines (150 bytes) is refused.
  const std::uint64_t needed = ScanLineSize(header) * static_cast<std::uint64_t>(header.Height());
  if (needed > data.size() / 2 * kLongestRun + data.size() % 2) FailPcx("pixel data cut short");
}

bmp::Bitmap MakeBitmap(const PcxHeader& header, std::vector<bmp::PaletteEntry> palette) {
  bmp::HeaderForm form;
  form.XPelsPerMeter = PelsPerMetre(header.HorizontalDpi);
  form.YPelsPerMeter = PelsPerMetre(header.VerticalDpi);
  const std::uint16_t bitCount = BitCountOf(header);
  // Any KavrelError from building the bitmap is reported through FailPcx, so callers see the PCX
  // message prefix.
  try {
    return bmp::Bitmap(header.Width(), header.Height(), bitCount, std::move(palette),
                       bmp::ChannelMasks::Default(bitCount), std::move(form));
  } catch (const KavrelError&) {
    FailPcx("image too large");
  }
}

// A scan line holds each plane's line in turn; pixels pack from the top bit of a byte.
std::uint32_t PixelAt(const PcxHeader& header, std::span<const std::uint8_t> line, std::size_t x) {
  const std::size_t stride = header.BytesPerLine;
  // True colour puts plane 0 into bits 16 to 23, plane 1 into bits 8 to 15 and plane 2 into bits 0
  // to 7.
  if (header.BitsPerPixelInAll() == 24) {
    return std::uint32_t{line[x]} << 16 | std::uint32_t{line[stride + x]} << 8 |
           line[2 * stride + x];
  }
  const unsigned bits = header.BitsPerPixel;
  const std::size_t bit = x * bits;
  // The shift brings the pixel's field down to the low bits. With 1 bit per pixel, x = 3 sits 3
  // bits from the top, so shift = 8 - 1 - 3 = 4; with 4 bits, x = 1 gives shift 0.
  const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
  const unsigned mask = (1u << bits) - 1;
  std::uint32_t value = 0;
  for (std::size_t plane = 0; plane < header.Planes; ++plane) {
    const unsigned sample = (unsigned{line[plane * stride + bit / 8]} >> shift) & mask;
    // Plane 0 gives the lowest bits, so four 1-bit planes build a colour index from 0 to 15.
    value |= sample << (plane * bits);
  }
  return value;
}

}  // namespace

bool IsPcx(std::span<const std::uint8_t> bytes) {
  // Looks only at the header. A file that passes can still fail in DecodePcx for short data or a
  // missing palette.
  return bytes.size() >= kHeaderSize && !FindHeaderFault(ReadPcxHeader(bytes));
}

bmp::Bitmap DecodePcx(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) FailPcx("header cut short");
  const PcxHeader header = ReadPcxHeader(bytes);
  if (const auto fault = FindHeaderFault(header)) FailPcx(*fault);
  // The order matters here. PaletteOf confirms the trailing palette before PixelData subtracts its
  // size, and CheckDataCanFill runs before MakeBitmap, so a header claiming a huge image over few
  // data bytes fails before the bitmap's memory is taken.
  std::vector<bmp::PaletteEntry> palette = PaletteOf(header, bytes);
  const std::span<const std::uint8_t> data = PixelData(header, bytes);
  CheckDataCanFill(header, data);
  bmp::Bitmap bitmap = MakeBitmap(header, std::move(palette));
  PcxRunLength runs(data);
  // One buffer serves every row, and the run decoder carries an unfinished run from one row into
  // the next.
  std::vector<std::uint8_t> line(ScanLineSize(header));
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    if (!runs.Fill(line)) FailPcx("pixel data cut short");
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      // The header check ensures each plane's line holds at least Width * BitsPerPixel bits, so
      // PixelAt stays inside the buffer.
      bitmap.SetPixelValue(x, y, PixelAt(header, line, static_cast<std::size_t>(x)));
    }
  }
  return bitmap;
}

}  // namespace kavrel::pcx
