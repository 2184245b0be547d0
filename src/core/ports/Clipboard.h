// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

namespace kavrel {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the clipboard cannot be had.
  virtual bool Open() = 0;
  // Replaces the contents with a bitmap, given as the bytes of a BMP file.
  virtual void PostBitmapFile(std::vector<std::uint8_t> file) = 0;
  virtual void Close() = 0;
};

}  // namespace kavrel
