// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavrel {

class Clipboard;

// Puts the hardcopy on the clipboard: a BMP file as received goes as far as its header says,
// one made anew goes whole. Throws KavrelError when the clipboard cannot be had or the bitmap
// cannot be made; the clipboard keeps what it held.
void PostToClipboard(Clipboard& clipboard, std::vector<std::uint8_t> file, bool asReceived);

}  // namespace kavrel
