// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any transfer that starts like a bitmap, on its way to the clipboard.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/KavrelError.h"
#include "base/LittleEndian.h"
#include "delivery/ClipboardDib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span file(data, size);
  std::vector<std::uint8_t> bitmap;
  try {
    bitmap = kavrel::MakeClipboardDib(file);
  } catch (const kavrel::KavrelError&) {
    return 0;
  }
  // The file as far as the size it is given, that size written into its header, and not a
  // byte beyond what was received.
  constexpr std::size_t kFileHeader = 14;
  constexpr std::size_t kSizeField = 2;
  if (bitmap.size() < kFileHeader || bitmap.size() > file.size()) __builtin_trap();
  if (kavrel::ReadLittleEndian32(bitmap, kSizeField) != bitmap.size()) __builtin_trap();
  if (!std::equal(bitmap.begin(), bitmap.begin() + kSizeField, file.begin()) ||
      !std::equal(bitmap.begin() + kSizeField + 4, bitmap.end(), file.begin() + kSizeField + 4)) {
    __builtin_trap();
  }
  return 0;
}
