#pragma once
// morvelt-cli eclipses: the solar and lunar eclipses of a span of years.

#include <ostream>
#include <string>
#include <vector>

namespace morvelt::cli {

int runEclipsesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
