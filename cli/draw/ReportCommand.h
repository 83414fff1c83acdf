#pragma once
// morvelt-cli report: a chart report of Kestrane (kinds 0-4 and 7) over up to nine records of a
// records file, built by the same code as the " Reportes" window and written as RTF, or as PDF
// with the pages of the print preview. Runs without a display.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace morvelt::cli {

std::vector<TOptionSpec> reportOptionSpecs();
std::string reportHelp();
int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
