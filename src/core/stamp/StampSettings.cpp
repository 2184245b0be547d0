// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/StampSettings.h"

#include <algorithm>

namespace kavrel {
namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string FittingMarkup(std::string_view text) {
  std::size_t length = std::min(text.size(), kLongestMarkup);
  // When the text is cut, the cut steps back over UTF-8 continuation bytes to a character's first
  // byte: a two-byte character at bytes 254 and 255 is dropped, leaving 254 bytes.
  if (length < text.size()) {
    while (length > 0 && IsContinuationByte(text[length])) --length;
  }
  return std::string(text.substr(0, length));
}

}  // namespace kavrel
