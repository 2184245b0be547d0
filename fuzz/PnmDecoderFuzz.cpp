// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a renderer's page may hold them: a page decodes at a bitmap's depth, a
// black and white one at 1 bit on its two colours.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/KavrelError.h"
#include "formats/pnm/PnmDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<kavrel::bmp::Bitmap> page;
  try {
    page.emplace(kavrel::pnm::DecodePnm(std::span(data, size)));
  } catch (const kavrel::KavrelError&) {
    return 0;
  }
  const bool mono = size > 1 && data[1] == '4';
  if (mono != (page->BitCount() == 1)) __builtin_trap();
  if (mono && page->Palette().size() != 2) __builtin_trap();
  return 0;
}
