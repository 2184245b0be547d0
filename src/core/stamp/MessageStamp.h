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

// Draws the stamp in force onto hardcopies. The stamp may be replaced at any time (a
// confirmed Message Stamp dialog); the regional formats are those of the program's start.
class MessageStamp {
 public:
  MessageStamp(const CompiledStamp& stamp, LocaleFormats formats, TextPainter& painter);

  bool IsActive() const { return stamp_.IsActive(); }
  // The stamp with this date and time, its top-left corner at the stamp's position, wrapping
  // at the bitmap's right edge and running down without a bottom limit. Returns the text
  // when any of it landed on the bitmap, else nothing; nothing is drawn when the stamp is
  // inactive.
  std::string StampBitmap(bmp::Bitmap& bitmap, const LocalDateTime& at);

 private:
  std::string StampText(const LocalDateTime& at) const;

  const CompiledStamp& stamp_;
  const LocaleFormats formats_;
  TextPainter& painter_;
};

}  // namespace kavrel
