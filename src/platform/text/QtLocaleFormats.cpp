// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/text/QtLocaleFormats.h"

#include <algorithm>

namespace kavrel {
namespace {

constexpr QChar kQuoted = u'\'';

// The format with every quoted character replaced by a quote, so that only fields remain
// letters.
QString FieldsOnly(const QString& format) {
  // Each quote and everything between quotes becomes a quote. For example, "h 'h' m" becomes "h
  // ''' m", so the quoted letter is no longer taken for the hour field.
  QString fields = format;
  bool quoted = false;
  for (QChar& c : fields) {
    if (c == kQuoted) quoted = !quoted;
    if (quoted || c == kQuoted) c = kQuoted;
  }
  return fields;
}

qsizetype HourAt(const QString& fields) {
  // The first h or H marks the hour field; -1 means the format has none.
  const auto hour = std::ranges::find_if(fields, [](QChar c) { return c == u'h' || c == u'H'; });
  return hour == fields.end() ? -1 : hour - fields.begin();
}

// What stands between the hours and the minutes, when that is a plain separator.
QString TimeSeparator(const QString& fields, qsizetype hourEnd) {
  // Searching from the hour's end finds the minute field after the hour. With no hour or no
  // minute, the separator falls back to ":".
  const qsizetype minuteAt = fields.indexOf(u'm', hourEnd);
  if (hourEnd < 0 || minuteAt < 0) return QStringLiteral(":");
  const QString between = fields.mid(hourEnd, minuteAt - hourEnd);
  // "hh.mm" gives ".". "HHmm" (nothing between) or "hh ''' mm" (quoted text between) gives ":".
  const bool plain = !between.isEmpty() &&
                     std::none_of(between.begin(), between.end(),
                                  [](QChar c) { return c.isLetterOrNumber() || c == kQuoted; });
  return plain ? between : QStringLiteral(":");
}

void ReadLongTime(const QLocale& locale, LocaleFormats& formats) {
  const QString fields = FieldsOnly(locale.timeFormat(QLocale::LongFormat));
  const qsizetype hourAt = HourAt(fields);
  qsizetype hourEnd = hourAt;
  while (hourEnd >= 0 && hourEnd < fields.size() && fields[hourEnd] == fields[hourAt]) ++hourEnd;
  // An 'a' or 'A' anywhere in the format marks the AM/PM field; without one the clock counts 24
  // hours.
  const qsizetype designatorAt = fields.indexOf(u'a', 0, Qt::CaseInsensitive);
  formats.TwentyFourHour = designatorAt < 0;
  formats.HourLeadingZero = hourAt >= 0 && hourEnd - hourAt >= 2;
  // For example, "AP h:mm" has the designator at 0 and the hour at 3, so the designator comes
  // first.
  formats.DesignatorFirst = designatorAt >= 0 && designatorAt < hourAt;
  formats.TimeSeparator = TimeSeparator(fields, hourEnd).toStdString();
  formats.AmDesignator = locale.amText().toStdString();
  formats.PmDesignator = locale.pmText().toStdString();
}

void ReadNames(const QLocale& locale, LocaleFormats& formats) {
  for (int month = 1; month <= 12; ++month) {
    const auto at = static_cast<std::size_t>(month - 1);
    formats.MonthNames[at] = locale.monthName(month, QLocale::LongFormat).toStdString();
    formats.ShortMonthNames[at] = locale.monthName(month, QLocale::ShortFormat).toStdString();
  }
  for (std::size_t day = 0; day < 7; ++day) {
    // Qt numbers the days 1 for Monday through 7 for Sunday, while the names here start at Sunday,
    // so index 0 asks Qt for 7.
    const int qtDay = day == 0 ? 7 : static_cast<int>(day);  // Qt counts from Monday
    formats.DayNames[day] = locale.dayName(qtDay, QLocale::LongFormat).toStdString();
    formats.ShortDayNames[day] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
  }
}

}  // namespace

LocaleFormats LocaleFormatsOf(const QLocale& locale) {
  LocaleFormats formats;
  // The short date pattern is passed on in Qt's own format syntax, unconverted.
  formats.ShortDatePattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
  ReadLongTime(locale, formats);
  ReadNames(locale, formats);
  return formats;
}

}  // namespace kavrel
