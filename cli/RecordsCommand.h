#pragma once
// morvelt-cli records: the people of a records file; and the chart of one of them for
// morvelt-cli chart --file F --record ID.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ChartCommand.h"
#include "cli/Options.h"
#include "core/ChartCalc.h"
#include "core/Settings.h"
#include "records/RecordsStore.h"

namespace morvelt::cli {

std::vector<TOptionSpec> recordsOptionSpecs();
std::string recordsHelp();
int runRecordsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The two options that make morvelt-cli chart read its moment and place from a records file.
std::vector<TOptionSpec> recordChartOptionSpecs();
// True when the chart options name a records file or record.
bool wantsRecordChart(const TParsedOptions& options);
// The chart request of a stored birth: --file and --record name it, --houses and --format as for
// any chart. Throws TUsageError when an option is wrong or missing, when a moment or place
// option is given as well, when the file cannot be used (with the program's own message) or has
// no such record. The file is only read.
TChartRequest chartRequestFromRecord(const TParsedOptions& options);

// The one way a command loads a record and computes its chart: through loadAndComputeSubject
// (records/LoadSubject.h) on the file opened for reading only. Throws TUsageError with the
// program's message when the file cannot be used, the record is not in it or its birth cannot
// be charted (the message names the field); the command then exits with status 2.
void openRecordsOrThrow(TRecordsStore& store, const std::string& path);
void loadRecordChart(TRecordsStore& store, TChartCalc& calc, TDataRegistro& subject,
                     std::int32_t id, int houseSystem, const TNewEventDefaults& defaults);
void loadRecordChart(const std::string& path, std::int32_t id, int houseSystem, TChartCalc& calc,
                     TDataRegistro& subject);
// Prints a refused record or file ("morvelt-cli COMMAND: message") and gives exit status 2.
int recordRefused(std::string_view command, const TUsageError& e, std::ostream& err);

}  // namespace morvelt::cli
