// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"

namespace kavrel::bmp {

// Expands RLE8 or RLE4 pixel data (by the bitmap's bit count) into a bottom-up bitmap. Runs
// and deltas that leave the bitmap are cut at its edge; data that ends early, or an end of
// bitmap, leaves the pixels not reached at 0.
void ExpandRunLengthPixels(std::span<const std::uint8_t> data, Bitmap& bitmap);

}  // namespace kavrel::bmp
