// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"

namespace kavrel::pcl {

// Whether the bytes are a PCL job that carries raster graphics: after an optional universal
// exit and PJL lines, a PCL escape, and somewhere a raster transfer.
bool IsPcl(std::span<const std::uint8_t> bytes);

// The raster graphics of the job's first page that has any, cropped to the area they cover:
// 1-bit black on white for one plane, else a palette of the colours the planes can make, or
// 24-bit where no palette holds them. Compression modes 0, 1, 2, 3 and 9; planes by
// ESC *r#U or Configure Raster Data. Throws KavrelError "Error: Not a valid PCL image: ..."
// for a stream it cannot draw.
bmp::Bitmap DecodePcl(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::pcl
