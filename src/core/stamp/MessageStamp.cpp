// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/MessageStamp.h"

#include <algorithm>
#include <utility>

#include "ports/TextPainter.h"
#include "stamp/DateTimeTexts.h"
#include "stamp/WrapLine.h"

namespace kavrel {
namespace {

// A line feed goes before every line but the first, found by address; no lines give empty text.
std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (&line != &lines.front()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

MessageStamp::MessageStamp(LocaleFormats formats, TextPainter& painter)
    : formats_(std::move(formats)), painter_(painter) {}

std::vector<std::string> MessageStamp::StampLines(const CompiledStamp& stamp,
                                                  const LocalDateTime& at) const {
  // Starts with one empty line so text before any break has a place; n line breaks give n+1 lines,
  // and a trailing break leaves an empty last line.
  std::vector<std::string> lines(1);
  for (const StampPart& part : stamp.Parts) {
    switch (part.Is) {
      case StampPart::Text:
        lines.back() += part.Characters;
        break;
      case StampPart::Date:
        lines.back() += ShortDateText(at, formats_);
        break;
      case StampPart::Time:
        lines.back() += LongTimeText(at, formats_);
        break;
      case StampPart::LineBreak:
        lines.emplace_back();
        break;
    }
  }
  return lines;
}

std::string MessageStamp::Draw(const CompiledStamp& stamp, bmp::Bitmap& bitmap,
                               const LocalDateTime& at) {
  if (!stamp.IsActive()) return {};
  const std::vector<std::string> lines = StampLines(stamp, at);
  painter_.UseFont(stamp.FontSize);
  const std::int64_t x = stamp.X;
  // At least 1, so y always advances even when the font reports no height.
  const std::int64_t step = std::max(painter_.CellHeight(), 1);
  // Drawing goes into an RGB32 copy, which is handed back to the bitmap once all lines are drawn.
  bmp::Rgb32Image image = bitmap.ToRgb32();
  std::int64_t y = stamp.Y;
  bool drawn = false;
  for (const std::string& line : lines) {
    // The width runs from x to the right edge; x past the edge makes it negative, so each word
    // becomes its own piece.
    for (const std::string& piece : WrapLine(line, bitmap.Width() - x, painter_)) {
      // Leaves only this line's pieces; every later line then stops at once too, because y no
      // longer changes.
      if (y >= bitmap.Height()) break;
      // A piece counts as landed when its cell overlaps the bitmap at all; pieces above the top
      // still move y down.
      const bool visible = y + step > 0 && x < bitmap.Width() && x + painter_.TextWidth(piece) > 0;
      if (visible) painter_.DrawLine(image, stamp.X, static_cast<std::int32_t>(y), piece);
      drawn = drawn || visible;
      y += step;
    }
  }
  bitmap.TakeChangedColours(image);
  // The whole text is returned even when only part of it landed.
  return drawn ? JoinedLines(lines) : std::string();
}

}  // namespace kavrel
