// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "recognition/Recogniser.h"

#include <new>

#include "base/KavrelError.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpLayout.h"

namespace kavrel {

HardcopyFormat Recogniser::Recognise(std::span<const std::uint8_t> bytes) const {
  if (bmp::HasBmpSignature(bytes)) return HardcopyFormat::Bmp;
  throw KavrelError("Error: Not a valid bitmap");
}

bmp::Bitmap Recogniser::Decode(HardcopyFormat format, std::span<const std::uint8_t> bytes) const {
  try {
    switch (format) {
      case HardcopyFormat::Bmp:
        return bmp::DecodeBmp(bytes);
    }
  } catch (const std::bad_alloc&) {
    throw KavrelError("Bitmap image is not valid");  // an image this machine cannot hold
  }
  throw KavrelError("Error: Not a valid bitmap");
}

}  // namespace kavrel
