// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/ImageDecoder.h"

namespace kavrel {

// TIFF files through libtiff, read from memory, no single allocation larger than a picture at
// the limit needs. libtiff's complaints become the refusal's reason, never a line on stderr.
class LibTiffDecoder final : public ImageDecoder {
 public:
  PackedImage DecodeTiff(std::span<const std::uint8_t> file, std::uint64_t mostPixels) override;
};

}  // namespace kavrel
