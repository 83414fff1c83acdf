#pragma once
// morvelt-cli contacts: the moments a transiting planet reaches a longitude, a natal item or a
// natal cusp; the same searches as "Rango", "Siguiente" and "Anterior" of the contacts window.

#include <ostream>
#include <string>
#include <vector>

namespace morvelt::cli {

int runContactsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
