// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "ports/PackedImage.h"

namespace kavrel {

// Image files that a library reads for the core.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // The first picture of a TIFF file whose directory the core has checked: grey and palette
  // pictures of 1, 2, 4 or 8 bits as indices at their own depth (grey as a ramp from black to
  // white), any other as RGB, or RGB with alpha where it has alpha. Throws KavrelError when the
  // file cannot be read or holds more than mostPixels pixels.
  virtual PackedImage DecodeTiff(std::span<const std::uint8_t> file, std::uint64_t mostPixels) = 0;
};

}  // namespace kavrel
