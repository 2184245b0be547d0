// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

namespace kavrel {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the contents with a bitmap, given as the bytes of a BMP file; false when the
  // clipboard cannot be had. May be called from any thread.
  virtual bool PostBitmapFile(std::vector<std::uint8_t> file) = 0;
};

}  // namespace kavrel
