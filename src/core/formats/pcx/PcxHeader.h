// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "formats/bmp/Bitmap.h"

namespace kavrel::pcx {

inline constexpr std::size_t kHeaderSize = 128;

// The 128-byte header that starts every PCX file.
struct PcxHeader {
  std::uint8_t Manufacturer = 0;
  std::uint8_t Version = 0;
  std::uint8_t Encoding = 0;
  std::uint8_t BitsPerPixel = 0;
  std::uint16_t XMin = 0;
  std::uint16_t YMin = 0;
  std::uint16_t XMax = 0;
  std::uint16_t YMax = 0;
  std::uint16_t HorizontalDpi = 0;
  std::uint16_t VerticalDpi = 0;
  std::array<bmp::PaletteEntry, 16> Palette{};
  std::uint8_t Planes = 0;
  std::uint16_t BytesPerLine = 0;

  std::int64_t Width() const { return std::int64_t{XMax} - XMin + 1; }
  std::int64_t Height() const { return std::int64_t{YMax} - YMin + 1; }
  unsigned BitsPerPixelInAll() const { return unsigned{BitsPerPixel} * Planes; }
};

// The bytes must hold the whole header.
PcxHeader ReadPcxHeader(std::span<const std::uint8_t> file);

// Why no image this decoder reads can have the header, or nothing when it can.
std::optional<std::string_view> FindHeaderFault(const PcxHeader& header);

}  // namespace kavrel::pcx
