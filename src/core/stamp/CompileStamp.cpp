// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/CompileStamp.h"

#include <string_view>

namespace kavrel {
namespace {

class PartsBuilder {
 public:
  void AddCharacter(char c) {
    // A line feed right after a carriage return ends the same line.
    if (c == '\n' && afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      return;
    }
    if (c == '\r' || c == '\n') {
      AddLineBreak(c == '\r');
      return;
    }
    afterCarriageReturn_ = false;
    if (parts_.empty() || parts_.back().Is != StampPart::Text) parts_.push_back({});
    parts_.back().Characters += c;
  }
  void Add(StampPart::Kind kind) {
    afterCarriageReturn_ = false;
    parts_.push_back({kind, {}});
  }
  // "~n" ends its line as a carriage return does.
  void AddLineBreak(bool carriageReturn) {
    parts_.push_back({StampPart::LineBreak, {}});
    afterCarriageReturn_ = carriageReturn;
  }
  std::vector<StampPart> Take() { return std::move(parts_); }

 private:
  std::vector<StampPart> parts_;
  bool afterCarriageReturn_ = false;
};

// Applies the tilde code; false when the character after the tilde is no code.
bool AddTildeCode(char code, PartsBuilder& builder) {
  switch (code) {
    case 'd':
      builder.Add(StampPart::Date);
      return true;
    case 't':
      builder.Add(StampPart::Time);
      return true;
    case 'n':
      builder.AddLineBreak(true);
      return true;
    case '~':
      builder.AddCharacter('~');
      return true;
    default:
      return false;
  }
}

std::vector<StampPart> CompileMarkup(std::string_view markup) {
  PartsBuilder builder;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '~') {
      builder.AddCharacter(markup[i]);
    } else if (i + 1 < markup.size() && AddTildeCode(markup[i + 1], builder)) {
      ++i;
    }
  }
  return builder.Take();
}

}  // namespace

CompiledStamp CompileStamp(const StampSettings& settings) {
  CompiledStamp stamp;
  if (settings.Enabled) stamp.Parts = CompileMarkup(settings.Markup);
  stamp.X = settings.PosX;
  stamp.Y = settings.PosY;
  stamp.FontSize = settings.FontSize;
  return stamp;
}

}  // namespace kavrel
