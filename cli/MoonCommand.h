#pragma once
// morvelt-cli lunations: the new and full moons of the ephemeris data file; morvelt-cli hexagram:
// the hexagram of a phase angle.

#include <ostream>
#include <string>
#include <vector>

namespace morvelt::cli {

int runLunationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runHexagramCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
