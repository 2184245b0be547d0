// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/CompileStamp.h"

#include <string_view>

namespace kavrel {
namespace {

// What a tilde code stands for; nothing when the character after the tilde is no code.
std::string_view TildeCode(char code) {
  switch (code) {
    case 'd':
      return "%1:s";
    case 't':
      return "%0:s";
    case 'n':
      return "\r";
    case '~':
      return "~";
    default:
      return {};
  }
}

std::string CompileMarkup(std::string_view markup) {
  std::string format;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    if (c == '%') {
      format += "%%";
    } else if (c != '~') {
      format += c;
    } else if (i + 1 < markup.size()) {
      const std::string_view code = TildeCode(markup[i + 1]);
      format += code;
      if (!code.empty()) ++i;
    }
  }
  return format;
}

}  // namespace

CompiledStamp CompileStamp(const StampSettings& settings) {
  CompiledStamp stamp;
  if (settings.Enabled != 0) stamp.StampFormat = CompileMarkup(MsgTextOf(settings));
  stamp.StampX = settings.PosX;
  stamp.StampY = settings.PosY;
  stamp.StampFontSize = settings.FontSize;
  return stamp;
}

}  // namespace kavrel
