// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

#include "ports/Clipboard.h"

namespace kavrel::testing {

// For tests where no hardcopy goes to the clipboard: the desktop's stays untouched.
class UnusedClipboard final : public Clipboard {
 public:
  bool PostBitmapFile(std::vector<std::uint8_t>) override { return false; }
};

}  // namespace kavrel::testing
