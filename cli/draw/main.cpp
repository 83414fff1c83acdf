// morvelt-cli-wheel: the drawing half of morvelt-cli, which runs it for "morvelt-cli wheel ..."
// (with the arguments after "wheel") and "morvelt-cli report ..." (with "report" first). Kept
// apart so the text commands never load Qt's drawing libraries.

#include <iostream>
#include <string>
#include <vector>

#include "cli/draw/ReportCommand.h"
#include "cli/draw/WheelCommand.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = 0;
  if (!args.empty() && args.front() == "report") {
    args.erase(args.begin());
    status = morvelt::cli::runReportCommand(args, std::cout, std::cerr);
  } else {
    status = morvelt::cli::runWheelCommand(args, std::cout, std::cerr);
  }
  std::cout.flush();
  return status;
}
