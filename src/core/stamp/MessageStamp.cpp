// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/MessageStamp.h"

#include <algorithm>
#include <utility>

#include "ports/TextPainter.h"
#include "stamp/DateTimeTexts.h"
#include "stamp/WrapLines.h"

namespace kavrel {
namespace {

std::string FillFormat(std::string_view format, const std::string& time, const std::string& date) {
  std::string text;
  for (std::size_t at = 0; at < format.size();) {
    const std::string_view rest = format.substr(at);
    if (rest.starts_with("%0:s")) {
      text += time;
      at += 4;
    } else if (rest.starts_with("%1:s")) {
      text += date;
      at += 4;
    } else if (rest.starts_with("%%")) {
      text += '%';
      at += 2;
    } else {
      text += rest.front();
      ++at;
    }
  }
  return text;
}

}  // namespace

MessageStamp::MessageStamp(const CompiledStamp& stamp, LocaleFormats formats, TextPainter& painter)
    : stamp_(stamp), formats_(std::move(formats)), painter_(painter) {}

std::string MessageStamp::StampText(const LocalDateTime& at) const {
  return FillFormat(stamp_.StampFormat, LongTimeText(at, formats_), ShortDateText(at, formats_));
}

std::string MessageStamp::StampBitmap(bmp::Bitmap& bitmap, const LocalDateTime& at) {
  if (!IsActive()) return {};
  const std::string text = StampText(at);
  painter_.UseFont(stamp_.StampFontSize);
  const std::int64_t x = stamp_.StampX;
  const std::int64_t step = std::max(painter_.CellHeight(), 1);
  bmp::Rgb32Image image = bitmap.ToRgb32();
  std::int64_t y = stamp_.StampY;
  bool drawn = false;
  for (const std::string& line : WrapLines(text, bitmap.Width() - x, painter_)) {
    if (y >= bitmap.Height()) break;
    const bool visible = y + step > 0 && x < bitmap.Width() && x + painter_.TextWidth(line) > 0;
    if (visible) painter_.DrawLine(image, stamp_.StampX, static_cast<std::int32_t>(y), line);
    drawn = drawn || visible;
    y += step;
  }
  bitmap.TakeChangedColours(image);
  return drawn ? text : std::string();
}

}  // namespace kavrel
