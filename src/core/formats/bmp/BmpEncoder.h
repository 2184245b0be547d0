// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

#include "formats/bmp/Bitmap.h"

namespace kavrel::bmp {

// The bitmap as a BMP file in its own form: the same bit depth, palette, header size, row
// order and masks; run-length encoded pixels come back uncompressed. Throws KavrelError "Bitmap
// image is not valid" for a bitmap its form cannot hold.
std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap);

}  // namespace kavrel::bmp
