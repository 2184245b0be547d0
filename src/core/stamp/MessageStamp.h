// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "formats/bmp/Bitmap.h"
#include "ports/LocaleFormats.h"
#include "stamp/CompiledStamp.h"

namespace kavrel {

class TextPainter;
class WallClock;

// Draws the stamp in force onto hardcopies. The stamp may be replaced at any time (a
// confirmed Message Stamp dialog); the regional formats are those of the program's start.
class MessageStamp {
 public:
  MessageStamp(const CompiledStamp& stamp, WallClock& clock, LocaleFormats formats,
               TextPainter& painter);

  bool IsActive() const { return stamp_.IsActive(); }
  // The stamp with the date and time of this moment, its top-left corner at the stamp's
  // position, wrapping at the bitmap's right edge and running down without a bottom limit.
  // Nothing is drawn when the stamp is inactive.
  void StampBitmap(bmp::Bitmap& bitmap);

 private:
  std::string StampText();

  const CompiledStamp& stamp_;
  WallClock& clock_;
  const LocaleFormats formats_;
  TextPainter& painter_;
};

}  // namespace kavrel
