#pragma once
// morvelt-cli prompt: a prompt template expanded for Radix 1 and Radix 2, with every aspect of
// the lists taken part (the window's aspect selection does not exist here).

#include <ostream>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace morvelt::cli {

std::vector<TOptionSpec> promptOptionSpecs();
std::string promptHelp();
int runPromptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
