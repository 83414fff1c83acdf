#pragma once
// The subcommands of morvelt-cli. A new subcommand is one entry in the table of Commands.cpp and
// a run function in its own file (cli/<Name>Command.{h,cpp}). Commands that print text link the
// core and records layers only; a command that draws lives under cli/draw/ in the drawing
// program and its table entry runs that program (see DrawingProgram.h).

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace morvelt::cli {

// Exit statuses: the chart (or other result) was printed; it was printed but the calculation
// reported an error on stderr; the command line was wrong and nothing was computed.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCalcError = 1;
inline constexpr int kExitUsage = 2;

struct TCommand {
  std::string_view name;
  std::string_view summary;
  // Arguments after the subcommand name.
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const std::vector<TCommand>& commands();

// The whole program: arguments without the program name.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same with another table of commands (the drawing program's, or a test's).
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::vector<TCommand>& table);

}  // namespace morvelt::cli
