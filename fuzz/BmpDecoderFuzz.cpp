// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a transfer or a file chosen by the user may bring them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/KavrelError.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpEncoder.h"

namespace {

// Beyond these the copies and the pixel-by-pixel work make each run slow: the checks need no
// large images to find a fault, and the decoder itself sees every size.
constexpr std::uint64_t kLargestRewrittenImage = 1 << 20;
constexpr std::uint64_t kLargestRemappedImage = 1 << 16;

bool SameBitmap(const kavrel::bmp::Bitmap& a, const kavrel::bmp::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitCount() != b.BitCount() ||
      a.Palette() != b.Palette() || a.Masks() != b.Masks() || a.Form() != b.Form()) {
    return false;
  }
  for (std::int32_t y = 0; y < a.Height(); ++y) {
    if (!std::ranges::equal(a.Row(y), b.Row(y))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrel::bmp;
  std::optional<Bitmap> bitmap;
  try {
    bitmap.emplace(DecodeBmp(std::span(data, size)));
  } catch (const kavrel::KavrelError&) {
    return 0;
  }
  const auto pixels =
      static_cast<std::uint64_t>(bitmap->Width()) * static_cast<std::uint64_t>(bitmap->Height());
  if (pixels > kLargestRewrittenImage) return 0;
  // Whatever decodes is written back in its own form and reads back the same.
  Bitmap again = DecodeBmp(EncodeBmp(*bitmap));
  if (!SameBitmap(*bitmap, again)) __builtin_trap();
  if (pixels > kLargestRemappedImage) return 0;
  // Its unchanged 32-bit copy changes nothing when taken back.
  again.TakeChangedColours(again.ToRgb32());
  if (!SameBitmap(*bitmap, again)) __builtin_trap();
  return 0;
}
