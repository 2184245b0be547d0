// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

#include "dialogs/PreviewFit.h"

namespace kavrel {

// Where the window's picture area of the given width draws a picture, the area being as tall
// as the result: across the whole width in the picture's proportions, or, for a picture
// taller than wide, as tall as the area is wide and centred. Without a picture, the area of a
// 4:3 screen.
PreviewRect FitHardcopy(std::int32_t width, std::int32_t pictureWidth, std::int32_t pictureHeight);

}  // namespace kavrel
