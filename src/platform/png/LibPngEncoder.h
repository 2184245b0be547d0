// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/ImageEncoder.h"

namespace kavrel {

// PNG files through libpng, in memory, at the depth and with the palette the image has.
// Texts of plain ASCII go in tEXt chunks, others in uncompressed iTXt chunks.
class LibPngEncoder final : public ImageEncoder {
 public:
  std::vector<std::uint8_t> EncodePng(const PackedImage& image,
                                      std::span<const ImageText> texts) override;
};

}  // namespace kavrel
