#pragma once
// morvelt-cli chart: the chart of a local moment and place, as JSON or CSV.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/DignityMatrix.h"

namespace morvelt::cli {

enum class TOutputFormat { kJson, kCsv };

// What the chart options ask for, checked.
struct TChartRequest {
  TCivilDateTime local;  // date and clock time at the place, in `calendar`
  TCalendar calendar = TCalendar::kStandard;
  double tz = 0.0;       // hours east of Greenwich; ignored when gmt
  bool gmt = false;      // the clock time is already Greenwich time
  double lat = 0.0;      // north positive
  double lonEast = 0.0;  // east positive, as the command line takes it
  int houseSystem = 0;
  TOutputFormat format = TOutputFormat::kJson;
  // With --place: the other places of that name, for standard error.
  std::string placeNote;
  // A stored birth instead of the moment and place above (record id > 0).
  std::string recordFile;
  int recordId = 0;
};

// The options of the chart command, in the order --help lists them.
std::vector<TOptionSpec> chartOptionSpecs();
// Reads and checks the chart options; throws TUsageError.
TChartRequest chartRequestFrom(const TParsedOptions& options);
// House system by index 0..15 or by its name in the list (letter case ignored); throws TUsageError.
int houseSystemArgument(std::string_view text);
// Event and place of a subject for a request (longitude stored west positive).
void fillSubject(const TChartRequest& request, TDataRegistro& subject);
// The request's moment and place taken back from a subject (a loaded record).
void requestMomentFrom(const TDataRegistro& subject, TChartRequest& request);

// The computed chart: jd_ut, delta_t_s, armc, obliquity, asc, house_system, items, cusps.
// Signs are 1..12 from Aries for items and cusps alike. Each item also carries its dignity in
// the matrix given and its occupied and ruled houses.
void writeChartJson(const TDataRegistro& subject, const TDignityMatrix& dignities,
                    std::ostream& out);
void writeChartCsv(const TDataRegistro& subject, const TDignityMatrix& dignities,
                   std::ostream& out);

std::string chartHelp();
int runChartCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
