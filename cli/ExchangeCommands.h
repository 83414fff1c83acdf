#pragma once
// morvelt-cli import and export-aaf: births exchanged with other astrology programs.

#include <ostream>
#include <string>
#include <vector>

namespace morvelt::cli {

int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runExportAafCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
