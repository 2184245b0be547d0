// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/PagePainter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "formats/escp/EscpFailure.h"
#include "formats/escp/EscpUnits.h"
#include "formats/escp/RasterBytes.h"

namespace kavrel::escp {
namespace {

constexpr auto kMostPixels =
    static_cast<std::int64_t>(bmp::Bitmap::kMaxRgbBytes / sizeof(bmp::Rgb));
constexpr std::uint8_t kTopDot = 0x80;

// Each colour's index is the set of inks that make it.
std::vector<bmp::PaletteEntry> PaletteOf(bool colour) {
  constexpr bmp::PaletteEntry kWhite{255, 255, 255, 0};
  constexpr bmp::PaletteEntry kBlackDot{0, 0, 0, 0};
  // Without colour, index 1 is black, and Dot writes index 1 for every ink.
  if (!colour) return {kWhite, kBlackDot};
  // With colour, each of the eight combinations of the three ink bits has its own entry, from
  // white at 0 to black at 7, so ORing a band's inks into a pixel gives the colour of those inks
  // laid over one another.
  return {kWhite,           {0, 255, 255, 0}, {255, 0, 255, 0}, {0, 0, 255, 0},
          {255, 255, 0, 0}, {0, 255, 0, 0},   {255, 0, 0, 0},   kBlackDot};
}

std::int32_t PelsPerMetre(std::int64_t step) {
  const std::int64_t scaled = kUnitsPerInch * 10000;
  const std::int64_t divisor = 254 * step;
  // Rounds pixels per metre to the nearest whole number: a step of 120 units (1/360 inch) gives
  // (864000000 + 30480) / 60960 = 14173.
  return static_cast<std::int32_t>((2 * scaled + divisor) / (2 * divisor));
}

// Rows past what a bitmap holds are left off: a stream says how tall it is only at its end.
bmp::Bitmap BlankPage(const PageExtent& extent) {
  const std::int64_t width = extent.Across().Pixels();
  if (width > kMostPixels) FailEscp("image too large");
  // The height is cut to the rows that fit in kMostPixels at this width, and Dot drops any dot
  // below them; the width is never cut, and a page too wide fails instead.
  const std::int64_t height = std::min(extent.Down().Pixels(), kMostPixels / width);
  bmp::HeaderForm form;
  form.XPelsPerMeter = PelsPerMetre(extent.Across().Step());
  form.YPelsPerMeter = PelsPerMetre(extent.Down().Step());
  // Four bits per pixel hold the eight colour indexes; one bit holds white and black.
  const std::uint16_t bitCount = extent.HasColour() ? 4 : 1;
  return bmp::Bitmap(width, height, bitCount, PaletteOf(extent.HasColour()),
                     bmp::ChannelMasks::Default(bitCount), std::move(form));
}

}  // namespace

// The axes come from the same extent that sized the page, so Dot maps positions onto the grid the
// page was built for.
PagePainter::PagePainter(const PageExtent& extent)
    : across_(extent.Across()),
      down_(extent.Down()),
      colour_(extent.HasColour()),
      page_(BlankPage(extent)) {}

void PagePainter::Print(const Band& band) {
  if (band.Raster) {
    PrintRows(band);
  } else {
    PrintColumns(band);
  }
}

void PagePainter::PrintColumns(const Band& band) {
  // Bit-image data goes column by column, Rows / 8 bytes each, top byte first: with 24 dots, a
  // byte 0xA0 second in column 5 sets rows 8 and 10 of that column.
  const std::size_t bytesPerColumn = band.Rows / 8;
  for (std::size_t column = 0; column < band.Columns; ++column) {
    for (std::size_t i = 0; i < bytesPerColumn; ++i) {
      const std::uint8_t byte = band.Data[column * bytesPerColumn + i];
      // Blank bytes are skipped, since ORing nothing changes no pixel.
      if (byte == 0) continue;
      for (std::size_t bit = 0; bit < 8; ++bit) {
        if ((byte & (kTopDot >> bit)) != 0) {
          Dot(band, static_cast<std::int64_t>(column), static_cast<std::int64_t>(i * 8 + bit));
        }
      }
    }
  }
}

void PagePainter::PrintRows(const Band& band) {
  RasterBytes bytes(band.Data, band.Compressed);
  // Each raster row fills whole bytes, so 10 columns take 2 bytes and the 6 bits past column 9 are
  // never drawn.
  const std::size_t rowBytes = (std::size_t{band.Columns} + 7) / 8;
  for (std::int64_t row = 0; row < band.Rows; ++row) {
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // Bytes missing from the data read as blank.
      const std::uint8_t byte = bytes.Next().value_or(0);
      if (byte == 0) continue;
      for (std::size_t bit = 0; bit < 8; ++bit) {
        const std::size_t column = i * 8 + bit;
        if (column < band.Columns && (byte & (kTopDot >> bit)) != 0) {
          Dot(band, static_cast<std::int64_t>(column), row);
        }
      }
    }
  }
}

void PagePainter::Dot(const Band& band, std::int64_t column, std::int64_t row) {
  // The band's origin plus whole dots, in EscpUnits units, turned into a pixel row by the vertical
  // axis.
  const std::int64_t row64 = down_.PixelOf(band.Y + row * band.DotHeight);
  // Rows below the clipped page are dropped; columns need no check because the width was never
  // cut.
  if (row64 >= page_.Height()) return;
  const auto y = static_cast<std::int32_t>(row64);
  const auto x = static_cast<std::int32_t>(across_.PixelOf(band.X + column * band.DotWidth));
  // ORing keeps the dots of earlier bands, so a magenta dot over a yellow one gives the index of
  // both inks.
  const std::uint32_t ink = colour_ ? band.Inks : 1;
  page_.SetPixelValue(x, y, page_.PixelValue(x, y) | ink);
}

}  // namespace kavrel::escp
