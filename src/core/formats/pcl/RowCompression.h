// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/pcl/SeedRow.h"

namespace kavrel::pcl {

bool IsSupportedCompression(std::int64_t mode);

// Applies one transfer's data to the plane's seed row: modes 0 (unencoded), 1 (run-length)
// and 2 (TIFF PackBits) replace the row, 3 (delta row) and 9 (compressed replacement delta
// row) change it. Data that ends inside a command gives what it holds.
void DecompressRow(std::int64_t mode, std::span<const std::uint8_t> data, SeedRow& row);

}  // namespace kavrel::pcl
