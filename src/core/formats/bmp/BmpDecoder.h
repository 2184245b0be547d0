// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"

namespace kavrel::bmp {

// Decodes a BMP file of any form a Windows bitmap takes: the 12-byte core header or an
// information header of 40 bytes or more (V4, V5); 1, 4, 8, 16, 24 or 32 bits; bit fields; RLE8
// and RLE4; bottom-up or top-down. Throws KavrelError "Bitmap image is not valid" for a header it
// does not accept and "Stream read error" when the file ends inside the headers or the colour
// table. Pixel data that ends early is no failure: the pixels it does not reach stay 0.
Bitmap DecodeBmp(std::span<const std::uint8_t> file);

}  // namespace kavrel::bmp
