// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdlib>
#include <string>

#include "NetpbmImage.h"
#include "formats/bmp/Rgb32Image.h"

namespace kavrel::testing {

// A PostScript file rendered by Ghostscript itself, as a reference to compare with: in colour
// (ppmraw), cut to its bounding box when asked, at the resolution given. Empty when gs fails.
inline bmp::Rgb32Image RenderedByGhostscript(const std::string& source, const std::string& output,
                                             double dotsPerInch, const std::string& options = "") {
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r" +
                              std::to_string(dotsPerInch) + " " + options + " -sOutputFile='" +
                              output + "' '" + source + "'";
  if (std::system(command.c_str()) != 0) return {};
  return ReadNetpbm(output);
}

}  // namespace kavrel::testing
