// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kavrel::pcl {

// One plane's latest row, which the delta modes change in place. It holds no more bytes than
// its capacity: what lands beyond is dropped, as a printer drops what lies past the raster's
// width.
class SeedRow {
 public:
  explicit SeedRow(std::size_t capacity) : capacity_(capacity) {}

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }
  // Writes count copies of the byte at offset, growing the row over the bytes it skips.
  void Put(std::size_t offset, std::uint8_t byte, std::size_t count = 1);
  void Put(std::size_t offset, std::span<const std::uint8_t> bytes);

 private:
  // How many of count bytes at offset fit, growing the row to hold them.
  std::size_t Reserve(std::size_t offset, std::size_t count);

  std::size_t capacity_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace kavrel::pcl
