#pragma once
// morvelt-cli daily-contacts: the daily contact file of a record over a span of days, the same
// file the batch window writes.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace morvelt::cli {

std::vector<TOptionSpec> dailyContactsOptionSpecs();
std::string dailyContactsHelp();
int runDailyContactsCommand(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err);

}  // namespace morvelt::cli
