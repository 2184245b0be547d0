// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"

namespace kavrel::escp {

// Whether the bytes are a stream of Epson printer commands that prints graphics: the first
// byte past any NUL, CR, LF and FF is ESC, every command is whole, and a bit image or a raster
// prints at least one column.
bool IsEscp(std::span<const std::uint8_t> bytes);

// Renders the graphics an ESC/P or ESC/P 2 stream prints: 8-, 24- and 48-dot bit images in
// every density of ESC * (and ESC K, L, Y, Z as ESC ? assigns them), ESC . rasters plain or
// in runs, placed by the line feeds, spacings, tabs and absolute and relative moves of both
// languages. The page is cropped to the bands printed, at the finest grid their dots fall on
// (1/216 inch for 9-pin passes interleaved by ESC J 1); each dot is one pixel. Black prints
// a 1-bit bitmap; with ESC r colours the pixels index a palette of white and the seven
// colours the inks make over one another. Text is not printed. Throws KavrelError
// "Error: Not a valid ESC/P image: <reason>" for a command cut short, a bit-image mode or
// raster compression it cannot size, a stream without graphics, or a page too wide for a
// bitmap; rows below what a bitmap holds are left off.
bmp::Bitmap DecodeEscp(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::escp
