#pragma once
// Desktop day numbers to and from the date and time pickers, and the present moment from the
// machine's clock (local time, milliseconds dropped): what "now" means for a new record or event.
// A QDate's fields are proleptic Gregorian, so pickers built on it convert in that calendar.

#include <QDateTime>

#include "core/DayNumber.h"

namespace morvelt {

inline double dayNumberOf(const QDate& d, const QTime& t) {
  TCivilDateTime c;
  c.year = d.year();
  c.month = d.month();
  c.day = d.day();
  c.hour = t.hour();
  c.minute = t.minute();
  c.second = t.second();
  c.msec = t.msec();
  return encodeDayNumber(c, TCalendar::kGregorian);
}

inline QDate qDateOf(const TCivilDateTime& c) { return QDate(c.year, c.month, c.day); }
inline QTime qTimeOf(const TCivilDateTime& c) { return QTime(c.hour, c.minute, c.second, c.msec); }

inline double nowDayNumber() {
  const QDateTime now = QDateTime::currentDateTime();
  return dropMilliseconds(dayNumberOf(now.date(), now.time()));
}

}  // namespace morvelt
