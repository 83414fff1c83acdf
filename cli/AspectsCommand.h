#pragma once
// morvelt-cli aspects: the aspect lists of a chart, and of a chart against a target moment or a
// dynamic chart, as JSON or CSV.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ChartCommand.h"
#include "cli/Options.h"
#include "core/Aspects.h"
#include "core/Settings.h"

namespace morvelt::cli {

struct TAspectsRequest {
  TChartRequest chart;
  bool hasTarget = false;
  TCivilDateTime target;   // same place and zone as the chart
  int dynamicMethod = -1;  // -1: the target chart is the plain chart of the target moment
  TAspectOptions options;  // orb mode and result filter
};

// The chart options followed by the aspect options, in the order --help lists them.
std::vector<TOptionSpec> aspectsOptionSpecs();
// Reads and checks the options; throws TUsageError.
TAspectsRequest aspectsRequestFrom(const TParsedOptions& options);

// Folder of the shipped data: $MORVELT_DATA_DIR, else share/morvelt beside the program's bin/.
std::string cliDataDir();

// The settings the command line computes with: every default, the dignity matrix of the default
// rulership system and the shipped aspect sets ("<dataDir>templates/<section>.dat"). A set whose
// file cannot be read keeps the built-in values, and err says which file.
void loadCliEngineSettings(TSettings& settings, std::ostream& err, const char* command);

// The lists in generation order. Without a target only the natal list is filled; the other two
// are printed empty.
void writeAspectsJson(const TAspectLists& lists, std::ostream& out);
void writeAspectsCsv(const TAspectLists& lists, std::ostream& out);

std::string aspectsHelp();
int runAspectsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
