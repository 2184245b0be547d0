// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QImage>

#include "formats/bmp/Bitmap.h"

namespace kavrel {

// The bitmap as a 32-bit RGB image, for Qt to draw and scale. Takes its time on a large
// bitmap: off the window's thread there.
QImage ImageOf(const bmp::Bitmap& bitmap);

}  // namespace kavrel
