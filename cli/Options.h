#pragma once
// Command-line options shared by every subcommand: declared once as a table (name, value or flag,
// help text), parsed into a map, and the value parsers that give clear messages on bad input.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/DayNumber.h"

namespace morvelt::cli {

struct TOptionSpec {
  std::string name;       // without the leading "--"
  std::string valueName;  // empty for a flag
  std::string help;
  bool takesValue() const { return !valueName.empty(); }
};

// A problem with the command line: reported on stderr with exit status 2.
struct TUsageError {
  std::string message;
};

// Reports a command's usage error on err and returns the exit status for it.
int usageError(std::string_view command, const TUsageError& e, std::ostream& err);

class TParsedOptions {
 public:
  bool has(std::string_view name) const;
  // The value given, or nothing when the option was absent.
  std::optional<std::string> value(std::string_view name) const;
  // The value of an option the command cannot do without.
  const std::string& required(std::string_view name) const;

 private:
  friend TParsedOptions parseOptions(const std::vector<std::string>& args,
                                     const std::vector<TOptionSpec>& specs);
  std::map<std::string, std::string, std::less<>> values_;
};

// "--name value", "--name=value" and flags; "-h"/"--help" are always known. Throws TUsageError
// on an unknown or repeated option, a missing value, a value given to a flag, or a bare word.
TParsedOptions parseOptions(const std::vector<std::string>& args,
                            const std::vector<TOptionSpec>& specs);

// Help lines for a table of options, aligned in two columns.
std::string describeOptions(const std::vector<TOptionSpec>& specs);

// A decimal number within [min, max]; what names the option in the message.
// Names typed on the command line match in any letter case.
bool sameIgnoringCase(std::string_view a, std::string_view b);

double parseNumber(std::string_view text, std::string_view what, double min, double max);
// An integer within [min, max].
int parseInteger(std::string_view text, std::string_view what, int min, int max);
// YYYY-MM-DD, a real date of the calendar; years numbered astronomically (0 is 1 BC, -43 is
// 44 BC: "-0043-03-15"), -9999 to 9999. Before 15 Oct 1582 the standard calendar is Julian.
TCivilDateTime parseDate(std::string_view text, std::string_view what,
                         TCalendar calendar = TCalendar::kStandard);
// The --calendar option every command with a date takes, and its value: "julian" or
// "gregorian"; absent, dates before 15 Oct 1582 are Julian and later ones Gregorian.
TOptionSpec calendarOptionSpec();
TCalendar calendarOption(const TParsedOptions& options);
// HH:MM or HH:MM:SS, 00:00:00 to 23:59:59; fills the time fields of `into`.
void parseTime(std::string_view text, std::string_view what, TCivilDateTime& into);

// The file a command writes (--out of daily-contacts, wheel and report): a regular file, a link
// to one, or a new name in a folder that exists. A device, a pipe, a socket, a folder or a loop
// of links is refused before anything is computed. Returns the path; throws TUsageError.
std::string checkedOutFile(const std::string& path, std::string_view what = "--out");

}  // namespace morvelt::cli
