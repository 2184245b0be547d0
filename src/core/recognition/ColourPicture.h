// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>

#include "formats/bmp/Bitmap.h"

namespace kavrel {

// A drawn picture as an 8-bit bitmap indexing its colours in the order they first appear;
// nothing where it has more than 256.
std::optional<bmp::Bitmap> IndexedPicture(const bmp::Rgb32Image& image,
                                          const bmp::HeaderForm& form);
// A drawn picture as a 24-bit bitmap.
bmp::Bitmap TrueColourPicture(const bmp::Rgb32Image& image, bmp::HeaderForm form);

}  // namespace kavrel
