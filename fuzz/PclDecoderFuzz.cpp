// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a transfer or a file chosen by the user may bring them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/KavrelError.h"
#include "formats/pcl/PclDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  // Recognition reads the whole stream too, and must neither throw nor crash.
  static_cast<void>(kavrel::pcl::IsPcl(bytes));
  try {
    const kavrel::bmp::Bitmap bitmap = kavrel::pcl::DecodePcl(bytes);
    // Every image it gives is a picture on white paper: its first colour is white.
    if (bitmap.IsIndexed() && bitmap.Palette().front().Colour() != 0xFFFFFFFFu) __builtin_trap();
  } catch (const kavrel::KavrelError&) {
    return 0;
  }
  return 0;
}
