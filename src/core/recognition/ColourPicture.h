// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "formats/bmp/Bitmap.h"

namespace kavrel {

// A drawn picture as a bitmap: 8 bits indexing its colours, in the order they first appear,
// where there are at most 256, else 24 bits.
bmp::Bitmap BitmapOfColours(const bmp::Rgb32Image& image, bmp::HeaderForm form);

}  // namespace kavrel
