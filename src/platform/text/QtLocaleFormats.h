// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QLocale>

#include "ports/LocaleFormats.h"

namespace kavrel {

// The locale's short date and, from its long time format, the hour style, the separator
// between hours and minutes and the AM/PM designators with their place.
LocaleFormats LocaleFormatsOf(const QLocale& locale);

}  // namespace kavrel
