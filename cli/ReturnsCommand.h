#pragma once
// morvelt-cli returns: the solar or lunar returns of a stored birth over a span of years.

#include <ostream>
#include <string>
#include <vector>

namespace morvelt::cli {

int runReturnsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
