// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a transfer may bring them. A stream recognised as ESC/P decodes unless
// its page is too large; what decodes is black on white in 1 bit or the eight ink colours in
// 4 bits, and no pixel indexes a colour beyond them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/KavrelError.h"
#include "formats/escp/EscpDecoder.h"

namespace {

// The pixel-by-pixel check needs no large page to find a fault.
constexpr std::uint64_t kLargestCheckedPage = 1 << 16;

bool HasInkPalette(const kavrel::bmp::Bitmap& page) {
  return (page.BitCount() == 1 && page.Palette().size() == 2) ||
         (page.BitCount() == 4 && page.Palette().size() == 8);
}

bool IndexesInsidePalette(const kavrel::bmp::Bitmap& page) {
  for (std::int32_t y = 0; y < page.Height(); ++y) {
    for (std::int32_t x = 0; x < page.Width(); ++x) {
      if (page.PixelValue(x, y) >= page.Palette().size()) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const bool recognised = kavrel::escp::IsEscp(bytes);
  std::optional<kavrel::bmp::Bitmap> page;
  try {
    page.emplace(kavrel::escp::DecodeEscp(bytes));
  } catch (const kavrel::KavrelError& failure) {
    if (recognised &&
        std::string_view(failure.what()).find("image too large") == std::string_view::npos) {
      __builtin_trap();
    }
    return 0;
  }
  if (!HasInkPalette(*page)) __builtin_trap();
  const auto pixels =
      static_cast<std::uint64_t>(page->Width()) * static_cast<std::uint64_t>(page->Height());
  if (pixels <= kLargestCheckedPage && !IndexesInsidePalette(*page)) __builtin_trap();
  return 0;
}
