// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

namespace kavrel::escp {

// The inks a dot can carry; colours print over one another. Black covers all three.
inline constexpr std::uint8_t kYellow = 1;
inline constexpr std::uint8_t kMagenta = 2;
inline constexpr std::uint8_t kCyan = 4;
inline constexpr std::uint8_t kBlack = kYellow | kMagenta | kCyan;

// One pass of the head printing graphics, in the page's units.
struct Band {
  // Where its first dot lies.
  std::int64_t X = 0;
  std::int64_t Y = 0;
  // From one column, or one row, of dots to the next.
  std::int64_t DotWidth = 0;
  std::int64_t DotHeight = 0;
  std::uint32_t Columns = 0;
  std::uint32_t Rows = 0;
  // Rows of bytes, each starting anew (ESC .), rather than columns of bytes top first.
  bool Raster = false;
  bool Compressed = false;
  std::uint8_t Inks = kBlack;
  std::span<const std::uint8_t> Data;
};

}  // namespace kavrel::escp
