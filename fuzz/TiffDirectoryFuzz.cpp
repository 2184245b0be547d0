// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a transfer may bring them. A directory that passes the check declares a
// picture a bitmap holds, and tiles a decoder can allocate.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/KavrelError.h"
#include "formats/bmp/Bitmap.h"
#include "formats/tiff/TiffDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  kavrel::tiff::TiffLayout layout;
  try {
    layout = kavrel::tiff::CheckTiff(bytes);
  } catch (const kavrel::KavrelError&) {
    return 0;
  }
  const std::uint64_t pixels = std::uint64_t{layout.Width} * layout.Height;
  if (!kavrel::tiff::IsTiff(bytes) || pixels == 0 ||
      pixels > kavrel::bmp::Bitmap::kMaxRgbBytes / 4 || layout.BitsPerSample == 0 ||
      layout.BitsPerSample > 16 || layout.SamplesPerPixel == 0) {
    __builtin_trap();
  }
  return 0;
}
