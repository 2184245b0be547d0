// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

#include "ports/Clipboard.h"

namespace kavrel::testing {

// For deliveries that never go to the clipboard: it cannot be opened.
class UnusedClipboard final : public Clipboard {
 public:
  bool Open() override { return false; }
  void PostBitmapFile(std::vector<std::uint8_t>) override {}
  void Close() override {}
};

}  // namespace kavrel::testing
