#pragma once
// morvelt-cli records: the people of a records file; and the chart of one of them for
// morvelt-cli chart --file F --record ID.

#include <ostream>
#include <string>
#include <vector>

#include "cli/ChartCommand.h"
#include "cli/Options.h"
#include "core/DataRegistro.h"

namespace morvelt::cli {

std::vector<TOptionSpec> recordsOptionSpecs();
std::string recordsHelp();
int runRecordsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What morvelt-cli chart --file F --record ID asks for.
struct TRecordChartRequest {
  std::string path;
  int id = 0;
  int houseSystem = 0;
  TOutputFormat format = TOutputFormat::kJson;
};

// The two options that make morvelt-cli chart read its moment and place from a records file.
std::vector<TOptionSpec> recordChartOptionSpecs();
// True when the chart options name a records file or record.
bool wantsRecordChart(const TParsedOptions& options);
// Reads and checks --file, --record, --houses and --format; throws TUsageError, also when a
// moment or place option is given as well.
TRecordChartRequest recordChartRequestFrom(const TParsedOptions& options);
// Loads the record's header, natal event and birth place into subject, ready for the chart
// calculation. When the file cannot be used or has no such record, prints the program's message
// and returns false; the file is only read.
bool loadRecordSubject(const TRecordChartRequest& request, TDataRegistro& subject,
                       std::ostream& err);

}  // namespace morvelt::cli
