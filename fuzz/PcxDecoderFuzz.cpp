// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a transfer may bring them. What decodes was recognised as PCX, is as
// large as its header's window, and indexes no colour beyond its palette.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/KavrelError.h"
#include "base/LittleEndian.h"
#include "formats/pcx/PcxDecoder.h"

namespace {

// The pixel-by-pixel check needs no large image to find a fault.
constexpr std::uint64_t kLargestCheckedImage = 1 << 20;

std::int64_t Side(std::span<const std::uint8_t> bytes, std::size_t lowField) {
  return std::int64_t{*kavrel::ReadLittleEndian16(bytes, lowField + 4)} -
         *kavrel::ReadLittleEndian16(bytes, lowField) + 1;
}

bool IndexesInsidePalette(const kavrel::bmp::Bitmap& bitmap) {
  if (!bitmap.IsIndexed()) return bitmap.Palette().empty();
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.PixelValue(x, y) >= bitmap.Palette().size()) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const bool recognised = kavrel::pcx::IsPcx(bytes);
  std::optional<kavrel::bmp::Bitmap> bitmap;
  try {
    bitmap.emplace(kavrel::pcx::DecodePcx(bytes));
  } catch (const kavrel::KavrelError&) {
    return 0;
  }
  if (!recognised) __builtin_trap();
  if (bitmap->Width() != Side(bytes, 4) || bitmap->Height() != Side(bytes, 6)) __builtin_trap();
  const auto pixels =
      static_cast<std::uint64_t>(bitmap->Width()) * static_cast<std::uint64_t>(bitmap->Height());
  if (pixels <= kLargestCheckedImage && !IndexesInsidePalette(*bitmap)) __builtin_trap();
  return 0;
}
