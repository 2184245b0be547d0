// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string_view>

namespace kavrel {

// What a transfer holds, as its bytes tell.
enum class HardcopyFormat { Bmp, Pcx, Tiff, Pcl, Escp, Hpgl, PostScript };

// The name users know the format by, as reports and the event log give it.
constexpr std::string_view HardcopyFormatName(HardcopyFormat format) {
  switch (format) {
    case HardcopyFormat::Bmp:
      return "BMP";
    case HardcopyFormat::Pcx:
      return "PCX";
    case HardcopyFormat::Tiff:
      return "TIFF";
    case HardcopyFormat::Pcl:
      return "PCL";
    case HardcopyFormat::Escp:
      return "ESC/P";
    case HardcopyFormat::Hpgl:
      return "HP-GL";
    case HardcopyFormat::PostScript:
      return "PostScript";
  }
  return "unknown";
}

}  // namespace kavrel
