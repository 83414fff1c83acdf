#pragma once
// A profile as a researcher keeps it: a CSV table for other tools (UTF-8, one header row, ISO
// dates, '.' as decimal mark whatever the locale) and a plain-text report. One row per cell of
// every factor, with the factor's test repeated on each of its rows, so a spreadsheet or a
// statistics package reads the whole result as one table.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "profiles/ControlGroup.h"
#include "profiles/ProfileFactors.h"

namespace morvelt {

struct TProfileSummary {
  std::string listName;
  int records = 0;
  std::string date;  // ISO 8601 date of the export, "2026-12-14"
  int houseSystem = 0;
  const std::vector<TFactor>* factors = nullptr;
  const std::vector<std::vector<int>>* counts = nullptr;
  const TControlGroup* control = nullptr;  // may be null: counts only
  std::string referenceName;
};

// The header of the table, in order.
std::vector<std::string> profileCsvHeader();
void writeProfileCsv(std::ostream& out, const TProfileSummary& s);
// The report: the list, the method and its limits, then every tested factor.
std::string profileReport(const TProfileSummary& s);

// A number with '.' and as many digits as it takes to read back the same double.
std::string plainNumber(double v);
// Today's date as "YYYY-MM-DD" (UTC).
std::string isoToday();

}  // namespace morvelt
