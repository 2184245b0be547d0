// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

namespace kavrel {

// What a transfer holds, as its bytes tell.
enum class HardcopyFormat { Bmp, Pcx, Tiff, Pcl, Escp, Hpgl, PostScript };

}  // namespace kavrel
