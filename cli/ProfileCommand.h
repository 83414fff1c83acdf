#pragma once
// morvelt-cli profile: the sign tendencies of a list of records (Brisolde's "Tendencias Signos"),
// with the affinity to a main record and a shuffle control group when asked.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace morvelt::cli {

std::vector<TOptionSpec> profileOptionSpecs();
std::string profileHelp();
int runProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
