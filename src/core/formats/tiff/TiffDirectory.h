// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

namespace kavrel::tiff {

// What the first image's directory declares, as far as a decoder allocates by it.
struct TiffLayout {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint32_t SamplesPerPixel = 1;
  std::uint32_t BitsPerSample = 1;
  bool Tiled = false;
};

// Whether the bytes begin with a classic TIFF header, in either byte order.
bool IsTiff(std::span<const std::uint8_t> bytes);

// Reads the first image's directory and checks every size a decoder would take from it before
// it is trusted: the image fits a bitmap, samples are at most 16 bits, and tiles are whole
// multiples of 16 no larger than the image needs. Throws KavrelError
// "Error: Not a valid TIFF image: <reason>" otherwise.
TiffLayout CheckTiff(std::span<const std::uint8_t> bytes);

}  // namespace kavrel::tiff
