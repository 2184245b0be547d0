// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kavrel {

// The bitmap a received BMP file puts on the clipboard: the file as far as its file-size
// field reaches. A 1-bit image's file size is recomputed and written into the copy, since
// instruments are known to send a wrong one. Throws KavrelError "Error: Insufficient data
// received" when the transfer is too short, and "Error: Could not allocate memory for bitmap"
// when no bitmap can be made.
std::vector<std::uint8_t> MakeClipboardDib(std::span<const std::uint8_t> file);

}  // namespace kavrel
