#pragma once
// morvelt-cli chart --composite|--davison --file F --record A --record2 B: the midpoint
// composite or the Davison chart of two stored births.

#include <ostream>
#include <vector>

#include "cli/Options.h"

namespace morvelt::cli {

std::vector<TOptionSpec> pairChartOptionSpecs();
bool wantsPairChart(const TParsedOptions& options);
// The lines the chart command's help adds for these options.
std::string pairChartHelp();
// Prints the chart; usage errors are reported here too.
int runPairChart(const TParsedOptions& options, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
