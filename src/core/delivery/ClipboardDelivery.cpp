// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/ClipboardDelivery.h"

#include "base/KavrelError.h"
#include "delivery/ClipboardDib.h"
#include "ports/Clipboard.h"

namespace kavrel {

void PostToClipboard(Clipboard& clipboard, std::vector<std::uint8_t> file, bool asReceived) {
  // Made before the clipboard is touched, so a refused bitmap leaves the user's contents.
  std::vector<std::uint8_t> bitmap = asReceived ? MakeClipboardDib(file) : std::move(file);
  if (!clipboard.PostBitmapFile(std::move(bitmap))) {
    throw KavrelError("Error: Could not open clipboard");
  }
}

}  // namespace kavrel
