// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bmp/Bitmap.h"
#include "ports/WallClock.h"

namespace kavrel {

class ImageEncoder;

// Whether a hardcopy for this file is saved as PNG: its name ends in ".png", in any case.
bool IsPngFileName(std::string_view name);

// Hardcopies as lossless PNG files that show exactly the bitmap: a palette bitmap stays
// indexed, with its whole palette, at the smallest depth that holds that palette and every
// index in its pixels; any other bitmap becomes 8-bit RGB, with alpha where it has an alpha
// channel.
class PngHardcopy {
 public:
  // software: the program and its version, as the file names its maker.
  PngHardcopy(ImageEncoder& encoder, std::string software);

  // The file carries its maker, the capture time and, when a stamp was drawn, its text.
  std::vector<std::uint8_t> Encode(const bmp::Bitmap& bitmap, const LocalDateTime& captured,
                                   std::string_view stampText) const;

 private:
  ImageEncoder& encoder_;
  std::string software_;
};

}  // namespace kavrel
