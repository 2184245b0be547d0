// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/SeedRow.h"

#include <algorithm>

namespace kavrel::pcl {

// Returns 0 at or past the capacity, otherwise clips the count. Capacity 10, offset 8 and count 5
// give 2. Growing the row zero-fills any skipped bytes.
std::size_t SeedRow::Reserve(std::size_t offset, std::size_t count) {
  if (offset >= capacity_) return 0;
  const std::size_t fitting = std::min(count, capacity_ - offset);
  if (bytes_.size() < offset + fitting) bytes_.resize(offset + fitting);
  return fitting;
}

void SeedRow::Put(std::size_t offset, std::uint8_t byte, std::size_t count) {
  const std::size_t fitting = Reserve(offset, count);
  if (fitting == 0) return;
  // Writes only the bytes that fit; the rest are dropped.
  std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), fitting, byte);
}

void SeedRow::Put(std::size_t offset, std::span<const std::uint8_t> bytes) {
  const std::size_t fitting = Reserve(offset, bytes.size());
  if (fitting == 0) return;
  // Copies only the leading bytes that fit and drops the rest.
  std::copy_n(bytes.begin(), fitting, bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace kavrel::pcl
