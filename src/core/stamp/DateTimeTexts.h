// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "ports/LocaleFormats.h"
#include "ports/WallClock.h"

namespace kavrel {

// Hours as the settings ask (24- or 12-hour, with or without a leading zero), then minutes and
// seconds in two digits each, joined by the time separator; a 12-hour time carries the AM or PM
// designator before or after it, one blank between.
std::string LongTimeText(const LocalDateTime& now, const LocaleFormats& formats);
std::string ShortDateText(const LocalDateTime& now, const LocaleFormats& formats);
// The local date and time as ISO 8601 writes it: 2026-03-07T14:05:09.
std::string IsoDateTimeText(const LocalDateTime& now);

}  // namespace kavrel
