// morvelt-cli-wheel: the drawing half of morvelt-cli, which runs it for "morvelt-cli wheel ...".
// Kept apart so the text commands never load Qt's drawing libraries.

#include <iostream>
#include <string>
#include <vector>

#include "cli/draw/WheelCommand.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = morvelt::cli::runWheelCommand(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
