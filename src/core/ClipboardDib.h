// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kavrel {

// The packed bitmap (information header, colour table, pixels) that a received BMP file
// carries after its 14-byte file header, as far as its file-size field reaches. A 1-bit
// image's file size is recomputed, since instruments are known to send a wrong one.
// Throws EKavrel "Error: Insufficient data received" when the transfer is too short, and
// "Error: Could not allocate memory for bitmap" when no block can be made.
std::vector<std::uint8_t> MakeClipboardDib(std::span<const std::uint8_t> file);

// A BMP file around a packed bitmap: what other programs expect under image/bmp.
std::vector<std::uint8_t> BmpFileFromPackedBitmap(std::span<const std::uint8_t> block);

}  // namespace kavrel
