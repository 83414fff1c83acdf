/*
 * Dispatches the program's arguments to a subcommand. The first argument is matched by exact name
 * against a table of commands, and the remaining arguments go to that entry's run function. Help
 * words print the usage and command list to standard output with status 0. No argument prints the
 * same text to standard error with the usage status. An exception escaping a command becomes one
 * internal-error line and the calculation-error status, so a throwing command still ends with one
 * of the statuses the usage text lists.
 */
#include "cli/Commands.h"

#include <exception>

#include "cli/AspectsCommand.h"
#include "cli/AtlasCommands.h"
#include "cli/ChartCommand.h"
#include "cli/ContactsCommand.h"
#include "cli/DailyContactsCommand.h"
#include "cli/DrawingProgram.h"
#include "cli/EclipsesCommand.h"
#include "cli/ExchangeCommands.h"
#include "cli/MoonCommand.h"
#include "cli/ProfileCommand.h"
#include "cli/PromptCommand.h"
#include "cli/RecordsCommand.h"
#include "cli/ReturnsCommand.h"

namespace morvelt::cli {
namespace {

void usage(std::ostream& out) {
  out << "Usage: morvelt-cli COMMAND [OPTIONS]\n"
         "\n"
         "Morvelt's calculation core from a terminal.\n"
         "\n"
         "Commands:\n";
  // Names are padded to a column of 10. For example, "chart" (5 letters) gets 5 spaces, and
  // "daily-contacts" (14 letters) gets a single space so it never runs into its summary.
  for (const TCommand& c : commands())
    out << "  " << c.name << std::string(c.name.size() < 10 ? 10 - c.name.size() : 1, ' ')
        << c.summary << "\n";
  out << "\n"
         "'morvelt-cli COMMAND --help' describes the options of a command.\n"
         "Exit status: 0 done, 1 printed but the calculation reported an error,\n"
         "2 wrong command line (nothing computed).\n";
}

}  // namespace

const std::vector<TCommand>& commands() {
  // The table is built once, on the first call, as a function-local static, so any caller gets it
  // fully constructed. Its order is the order the usage text lists.
  static const std::vector<TCommand> kCommands{
      {"chart", "compute the chart of a moment and place", runChartCommand},
      {"aspects", "the aspect lists of a chart, or of a chart and a target chart",
       runAspectsCommand},
      // drawn by a second program, so the commands above load no drawing library
      {"wheel", "draw the chart wheel as a PNG, SVG or PDF picture", runDrawingProgram},
      {"report", "write a chart report of records as RTF or PDF", runReportProgram},
      {"records", "list the people of a records file (.zkd)", runRecordsCommand},
      {"prompt", "expand a Whisprel prompt template for two charts", runPromptCommand},
      {"places", "search the world atlas by place name", runPlacesCommand},
      {"zone", "the historical time zone of a place at a date", runZoneCommand},
      {"lunations", "new and full moons of the ephemeris data file", runLunationsCommand},
      {"hexagram", "the hexagram of a Sun-Moon phase angle", runHexagramCommand},
      {"contacts", "exact conjunctions of a transiting planet with a point", runContactsCommand},
      {"daily-contacts", "the daily transit contact file of a record over a span of days",
       runDailyContactsCommand},
      {"profile", "sign tendencies of a list of records, with affinity and a control group",
       runProfileCommand},
      {"eclipses", "solar and lunar eclipses of a span of years", runEclipsesCommand},
      {"returns", "solar or lunar returns of a stored birth", runReturnsCommand},
      {"import", "births from an AAF or CSV file into a records file", runImportCommand},
      {"export-aaf", "the births of a records file as AAF (#A93/#B93)", runExportAafCommand},
  };
  return kCommands;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return runCli(args, out, err, commands());
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::vector<TCommand>& table) {
  if (args.empty()) {
    usage(err);
    return kExitUsage;
  }
  const std::string& name = args.front();
  // These words are checked before the table, so they print the usage even if a table entry
  // carried the same name.
  if (name == "--help" || name == "-h" || name == "help") {
    usage(out);
    return kExitOk;
  }
  // This is a linear search, and the first entry with the name wins; a later duplicate is never
  // reached.
  for (const TCommand& c : table) {
    if (c.name != name) continue;
    try {
      // The command receives only the arguments after its own name. Only std::exception and its
      // subclasses are caught here.
      return c.run({args.begin() + 1, args.end()}, out, err);
    } catch (const std::exception& e) {
      err << "morvelt-cli " << name << ": internal error: " << e.what() << "\n";
      return kExitCalcError;
    }
  }
  // Reached when no entry matched, which includes an empty first argument.
  err << "morvelt-cli: unknown command '" << name << "' (try morvelt-cli --help)\n";
  return kExitUsage;
}

}  // namespace morvelt::cli
