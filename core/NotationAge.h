#pragma once
// Ages: whole years, months and days between two dates.

#include <string>

namespace morvelt {

struct TAge {
  int years = 0;
  int months = 0;
  int days = 0;
};

// Calendar difference from the earlier to the later of two desktop day numbers (the time of
// day is ignored). A day that does not reach the earlier day of the month borrows the length
// of the earlier date's month.
TAge ageBetween(double a, double b);

// "%d años", then " %d mes"/" %d meses" with `months`, " %d día"/" %d días" with `days`; with
// `minus` and a earlier than b the text starts with "-".
std::string ageText(double a, double b, bool months, bool days, bool minus);

}  // namespace morvelt
