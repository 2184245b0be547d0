// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ports/PackedImage.h"

namespace kavrel {

// A text that travels with the image, both parts UTF-8.
struct ImageText {
  std::string Keyword;
  std::string Text;
};

class ImageEncoder {
 public:
  virtual ~ImageEncoder() = default;
  // The whole PNG file. Throws KavrelError when it cannot be made.
  virtual std::vector<std::uint8_t> EncodePng(const PackedImage& image,
                                              std::span<const ImageText> texts) = 0;
};

}  // namespace kavrel
