// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "formats/bmp/Bitmap.h"
#include "ports/PackedImage.h"

namespace kavrel {

// The picture a library decoded, at its own depth where a bitmap has it: indices of 1, 4 and
// 8 bits stay, 2 bits become 4, RGB becomes 24 bits, and alpha is laid over white paper. The
// resolution comes along. Throws KavrelError "Bitmap image is not valid" for a picture whose
// size, palette or pixels do not agree, or that is too large for a bitmap.
bmp::Bitmap BitmapOfPacked(const PackedImage& image);

}  // namespace kavrel
