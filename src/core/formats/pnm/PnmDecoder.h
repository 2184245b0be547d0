// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"

namespace kavrel::pnm {

// Decodes a raw PBM, PGM or PPM file, as a renderer writes a page: black and white stays a
// 1-bit bitmap (white, black), grey becomes 8 bits over a grey palette, colour 24 bits.
// Samples of fewer than 8 bits are scaled to 8; the file has no resolution, the renderer gives
// it. Throws KavrelError
// "Error: Not a valid PNM image: <reason>" for another form, samples over 8 bits, pixels cut
// short, or an image too large for a bitmap.
bmp::Bitmap DecodePnm(std::span<const std::uint8_t> bytes, std::int32_t pixelsPerMetre = 0);

}  // namespace kavrel::pnm
