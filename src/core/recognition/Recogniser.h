// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"
#include "recognition/HardcopyFormat.h"

namespace kavrel {

// Tells what a transfer is from its bytes alone, and makes the picture it shows.
class Recogniser {
 public:
  // Throws KavrelError "Error: Not a valid bitmap" for bytes that no format reads.
  HardcopyFormat Recognise(std::span<const std::uint8_t> bytes) const;
  // The picture; throws KavrelError when the bytes do not hold a valid one of their format.
  bmp::Bitmap Decode(HardcopyFormat format, std::span<const std::uint8_t> bytes) const;
};

}  // namespace kavrel
