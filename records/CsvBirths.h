#pragma once
// Births typed into a spreadsheet: one per line, "name; date; time; place; country". The name is
// "first name surname" or "surname, first name"; dates are 1985-07-14, 14/7/1985 or 14.7.1985;
// times 14:05 or 14:05:30 (clock time at the place). A header line, blank lines and lines
// starting with "#" are skipped. A line that does not read is reported with why.

#include <string_view>
#include <vector>

#include "records/BirthSource.h"

namespace morvelt {

struct TCsvBirths {
  std::vector<TBirthSource> births;
  std::vector<TBirthProblem> problems;
};

TCsvBirths readCsvBirths(std::string_view text);

}  // namespace morvelt
