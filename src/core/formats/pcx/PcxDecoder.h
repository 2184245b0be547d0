// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"

namespace kavrel::pcx {

// Whether the bytes start with a run-length encoded PCX header that DecodePcx reads: the ZSoft
// mark, a known version, a known layout of bits and planes and a window its lines can hold.
bool IsPcx(std::span<const std::uint8_t> bytes);

// Decodes a PCX image at its own depth: 1 bit in 1 plane stays a 1-bit bitmap, 1 bit in 2 to 4
// planes and 2 or 4 bits in 1 plane become 4 bits with the header's palette, 8 bits take the
// 256-colour palette at the end of the file, 3 planes of 8 bits become 24-bit pixels. A 1-bit
// image whose header gives both colours the same is black on white. The resolution comes
// along in pixels per metre. Throws KavrelError "Error: Not a valid PCX image: <reason>" for a
// header it does not read, pixel data that ends before the image does, a missing 256-colour
// palette, or an image too large for a bitmap.
bmp::Bitmap DecodePcx(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::pcx
