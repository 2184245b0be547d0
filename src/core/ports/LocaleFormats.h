// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <string>

namespace kavrel {

// The user's regional date and time settings, read once when the program starts.
struct LocaleFormats {
  // The short date: d and dd the day, M and MM the month, MMM and MMMM its name, ddd and
  // dddd the day's name, y and yy the year in two digits, yyyy in full; text in single quotes
  // ('' a quote) and every other character is copied.
  std::string ShortDatePattern = "dd/MM/yyyy";
  std::string TimeSeparator = ":";
  bool TwentyFourHour = true;
  bool HourLeadingZero = true;
  // In a 12-hour setting, before the hours or after the seconds.
  bool DesignatorFirst = false;
  std::string AmDesignator = "AM";
  std::string PmDesignator = "PM";
  // January first; Sunday first.
  std::array<std::string, 12> MonthNames;
  std::array<std::string, 12> ShortMonthNames;
  std::array<std::string, 7> DayNames;
  std::array<std::string, 7> ShortDayNames;
};

}  // namespace kavrel
