// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/Clipboard.h"

namespace kavrel {

// Offers a posted bitmap both as a BMP file (image/bmp) and as an image, so that any
// program can paste it.
class QtClipboard final : public Clipboard {
 public:
  bool Open() override;
  void PostBitmapFile(std::vector<std::uint8_t> file) override;
  void Close() override {}
};

}  // namespace kavrel
