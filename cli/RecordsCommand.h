#pragma once
// morvelt-cli records: the people of a records file; and the chart of one of them for
// morvelt-cli chart --file F --record ID.

#include <ostream>
#include <string>
#include <vector>

#include "cli/ChartCommand.h"
#include "cli/Options.h"
#include "core/ChartCalc.h"
#include "core/Settings.h"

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

// The present moment of this machine's clock as a local desktop day number, whole seconds.
double presentLocalDayNumber();

// Loads and computes the request's record through the program's own path (the person, its
// natal event and place; without a stored birth the present moment at the settings' default
// place and zone). False, with the program's message on err, when the file cannot be opened.
bool loadRecordSubject(const TChartRequest& request, const TSettings& settings, TChartCalc& calc,
                       TDataRegistro& subject, std::ostream& err);

}  // namespace morvelt::cli
