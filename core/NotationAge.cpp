/*
 * Computes calendar ages. ageBetween orders the two day numbers, then subtracts year, month and
 * day in turn, borrowing from the larger unit when a part goes negative. ageText turns that result
 * into Spanish words and adds a sign.
 */
#include "core/NotationAge.h"

#include "core/DayNumber.h"

namespace morvelt {

TAge ageBetween(double a, double b) {
  const bool aFirst = toLinearDays(a) <= toLinearDays(b);
  const TCivilDateTime from = decodeDayNumber(aFirst ? a : b);
  const TCivilDateTime to = decodeDayNumber(aFirst ? b : a);
  TAge age;
  age.years = to.year - from.year;
  if (to.month < from.month) {
    age.months += 12;
    --age.years;
  }
  age.months += to.month - from.month;
  if (to.day < from.day) {
    // For 31 Jan to 1 Mar: months 2, then day 1 < 31 borrows 31 days, giving 0 years, 1 month, 1
    // day.
    age.days += daysInMonth(from.year, from.month);
    if (age.months == 0) {
      // With no month to borrow, a year is taken instead. 15 Mar 2020 to 10 Mar 2021 gives 0
      // years, 11 months, 26 days.
      --age.years;
      age.months = 11;
    } else {
      --age.months;
    }
  }
  age.days += to.day - from.day;
  return age;
}

std::string ageText(double a, double b, bool months, bool days, bool minus) {
  const TAge age = ageBetween(a, b);
  std::string text = std::to_string(age.years) + " años";
  if (months) text += " " + std::to_string(age.months) + (age.months < 2 ? " mes" : " meses");
  if (days) text += " " + std::to_string(age.days) + (age.days < 2 ? " día" : " días");
  // A sign only where something is shown: "-0 años 0 mes" would read as a wrong age.
  const bool zero = age.years == 0 && (!months || age.months == 0) && (!days || age.days == 0);
  // The sign comes from the day numbers, not from the age, which is always non-negative.
  if (minus && !zero && toLinearDays(a) < toLinearDays(b)) text.insert(0, "-");
  return text;
}

}  // namespace morvelt
