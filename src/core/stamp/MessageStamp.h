// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "formats/bmp/Bitmap.h"
#include "ports/LocaleFormats.h"
#include "ports/WallClock.h"
#include "stamp/CompiledStamp.h"

namespace kavrel {

class TextPainter;

// Draws stamps onto hardcopies in the regional formats of the program's start.
class MessageStamp {
 public:
  MessageStamp(LocaleFormats formats, TextPainter& painter);

  // The stamp with this date and time, its top-left corner at the stamp's position, wrapping
  // at the bitmap's right edge and running down without a bottom limit. Returns the text,
  // its lines joined by line feeds, when any of it landed on the bitmap, else nothing;
  // nothing is drawn when the stamp is inactive.
  std::string Draw(const CompiledStamp& stamp, bmp::Bitmap& bitmap, const LocalDateTime& at);

 private:
  std::vector<std::string> StampLines(const CompiledStamp& stamp, const LocalDateTime& at) const;

  const LocaleFormats formats_;
  TextPainter& painter_;
};

}  // namespace kavrel
