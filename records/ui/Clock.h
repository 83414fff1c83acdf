#pragma once
// The present moment from the machine's clock, as a desktop day number in local time with the
// milliseconds dropped: what "now" means for a new record or a new event.

#include <QDateTime>

#include "core/DayNumber.h"

namespace morvelt {

inline double nowDayNumber() {
  const QDateTime now = QDateTime::currentDateTime();
  TCivilDateTime c;
  c.year = now.date().year();
  c.month = now.date().month();
  c.day = now.date().day();
  c.hour = now.time().hour();
  c.minute = now.time().minute();
  c.second = now.time().second();
  return encodeDayNumber(c);
}

}  // namespace morvelt
