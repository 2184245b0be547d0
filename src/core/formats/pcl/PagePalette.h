// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/bmp/Bitmap.h"
#include "formats/pcl/ColourModel.h"

namespace kavrel::pcl {

// The colours a page's raster can make, white first so that a new bitmap starts blank: a
// palette of the fewest bits that holds them, or 24-bit pixels when no palette does.
class PagePalette {
 public:
  explicit PagePalette(std::span<const ColourModel> models);

  std::uint16_t BitCount() const { return bitCount_; }
  const std::vector<bmp::PaletteEntry>& Entries() const { return entries_; }
  // The pixel value for these levels of the inks of the page's model'th colour model.
  std::uint32_t Value(std::size_t model, std::span<const std::uint32_t> levels) const;

 private:
  bool ListColours();
  std::uint32_t ValueOf(bmp::Rgb colour) const;

  std::vector<ColourModel> models_;
  std::vector<bmp::PaletteEntry> entries_;
  std::uint16_t bitCount_ = 24;
  // For each model, the value of each combination of levels; empty for a model with too many.
  std::vector<std::vector<std::uint32_t>> values_;
};

}  // namespace kavrel::pcl
