// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/DateTimeTexts.h"

#include <array>
#include <string_view>

namespace kavrel {
namespace {

// Keeps the last two decimal digits and pads a single digit with a zero: 2026 gives "26", 7 gives
// "07".
std::string TwoDigits(std::int32_t value) {
  const std::string digits = std::to_string(value % 100);
  return digits.size() < 2 ? "0" + digits : digits;
}

template <std::size_t N>
std::string NameOf(const std::array<std::string, N>& names, std::int32_t index) {
  // An index outside the table gives empty text rather than reading past the array.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
  return names[static_cast<std::size_t>(index)];
}

// The run of d's picks the form: one gives the day as is, two pads it to two digits, three gives
// the short weekday name and four or more the full one, both indexed directly by DayOfWeek.
std::string DayField(std::size_t letters, const LocalDateTime& now, const LocaleFormats& formats) {
  switch (letters) {
    case 1:
      return std::to_string(now.Day);
    case 2:
      return TwoDigits(now.Day);
    case 3:
      return NameOf(formats.ShortDayNames, now.DayOfWeek);
    default:
      return NameOf(formats.DayNames, now.DayOfWeek);
  }
}

std::string MonthField(std::size_t letters, const LocalDateTime& now,
                       const LocaleFormats& formats) {
  switch (letters) {
    case 1:
      return std::to_string(now.Month);
    case 2:
      return TwoDigits(now.Month);
    case 3:
      // Month 1 reads the first name; a month with no entry in the table gives empty text.
      return NameOf(formats.ShortMonthNames, now.Month - 1);
    default:
      return NameOf(formats.MonthNames, now.Month - 1);
  }
}

std::string YearField(std::size_t letters, const LocalDateTime& now) {
  // One or two y's give the last two digits, three or more the whole year: "yy" gives "26" for
  // 2026, "yyyy" gives "2026".
  return letters <= 2 ? TwoDigits(now.Year) : std::to_string(now.Year);
}

// Counts the characters equal to the one at `at`, so the count is at least 1 whenever `at` is
// inside the pattern, which keeps ShortDateText moving forward.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
  std::size_t end = at;
  while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
  return end - at;
}

// Text in single quotes from `at`, the opening quote; returns where the pattern goes on.
std::size_t AppendQuoted(std::string_view pattern, std::size_t at, std::string& text) {
  for (std::size_t i = at + 1; i < pattern.size(); ++i) {
    if (pattern[i] != '\'') {
      text += pattern[i];
    } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
      text += '\'';
      ++i;
    } else {
      return i + 1;
    }
  }
  return pattern.size();
}

}  // namespace

std::string LongTimeText(const LocalDateTime& now, const LocaleFormats& formats) {
  std::int32_t hour = now.Hour;
  // 12-hour time maps 0 to 12 and 13 to 1: 14:05:09 with ":", no leading zero and "PM" after it
  // gives "2:05:09 PM".
  if (!formats.TwentyFourHour) hour = hour % 12 == 0 ? 12 : hour % 12;
  const std::string hours = formats.HourLeadingZero ? TwoDigits(hour) : std::to_string(hour);
  std::string time = hours + formats.TimeSeparator + TwoDigits(now.Minute) + formats.TimeSeparator +
                     TwoDigits(now.Second);
  if (formats.TwentyFourHour) return time;
  // The designator is chosen from the 24-hour hour, so hour 0 shows as 12 with AM.
  const std::string& designator = now.Hour < 12 ? formats.AmDesignator : formats.PmDesignator;
  // An empty designator adds no blank.
  if (designator.empty()) return time;
  return formats.DesignatorFirst ? designator + " " + time : time + " " + designator;
}

// Walks the pattern once: quoted text is copied literally, a run of d, M or y becomes that field,
// and any other character is copied as often as it repeats; "dd/MM/yyyy" on 7 March 2026 gives
// "07/03/2026".
std::string ShortDateText(const LocalDateTime& now, const LocaleFormats& formats) {
  const std::string_view pattern = formats.ShortDatePattern;
  std::string text;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const char c = pattern[at];
    if (c == '\'') {
      at = AppendQuoted(pattern, at, text);
      continue;
    }
    const std::size_t letters = RunLength(pattern, at);
    if (c == 'd') {
      text += DayField(letters, now, formats);
    } else if (c == 'M') {
      text += MonthField(letters, now, formats);
    } else if (c == 'y') {
      text += YearField(letters, now);
    } else {
      text.append(letters, c);
    }
    at += letters;
  }
  return text;
}

std::string IsoDateTimeText(const LocalDateTime& now) {
  std::string year = std::to_string(now.Year);
  // Pads the year to four digits: 987 gives "0987".
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + TwoDigits(now.Month) + "-" + TwoDigits(now.Day) + "T" + TwoDigits(now.Hour) +
         ":" + TwoDigits(now.Minute) + ":" + TwoDigits(now.Second);
}

}  // namespace kavrel
