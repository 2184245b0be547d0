// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/Clipboard.h"

namespace kavrel {

// The desktop's clipboard. Only the application's thread may touch it: a bitmap posted from
// another thread is prepared there and handed over to the application's thread.
class QtClipboard final : public Clipboard {
 public:
  bool PostBitmapFile(std::vector<std::uint8_t> file) override;
};

}  // namespace kavrel
