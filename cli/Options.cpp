/*
 * Parses and checks command-line words for the morvelt-cli commands. parseOptions turns the words
 * into a TParsedOptions map checked against a command's TOptionSpec list. Commands then read
 * values with has, value or required and convert them with parseNumber, parseInteger, parseDate,
 * parseTime or calendarOption. Every check throws TUsageError through fail, and a command's catch
 * passes it to usageError, which prints the message with a pointer to --help and returns
 * kExitUsage. describeOptions renders the same specs as the help table.
 */
#include "cli/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "cli/Commands.h"
#include "core/WriteTarget.h"

namespace morvelt::cli {
namespace {

// Being noreturn lets calendarOption and checkedOutFile end on a call to fail without a return
// statement.
[[noreturn]] void fail(std::string message) { throw TUsageError{std::move(message)}; }

// Linear search by exact name; null when the command has no option of that name.
const TOptionSpec* find(const std::vector<TOptionSpec>& specs, std::string_view name) {
  for (const TOptionSpec& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

bool allDigits(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string quoted(std::string_view t) { return "'" + std::string(t) + "'"; }

}  // namespace

bool TParsedOptions::has(std::string_view name) const {
  return values_.find(name) != values_.end();
}

// Returns a copy of the stored text; flags are stored as an empty string, so value gives "" for a
// flag that was given.
std::optional<std::string> TParsedOptions::value(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// Throws TUsageError naming the option when it was not given; the returned reference lives as long
// as the parsed options.
const std::string& TParsedOptions::required(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) fail("missing option --" + std::string(name));
  return it->second;
}

int usageError(std::string_view command, const TUsageError& e, std::ostream& err) {
  err << "morvelt-cli " << command << ": " << e.message << "\n"
      << "(morvelt-cli " << command << " --help lists the options)\n";
  return kExitUsage;
}

TParsedOptions parseOptions(const std::vector<std::string>& args,
                            const std::vector<TOptionSpec>& specs) {
  TParsedOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // -h and --help are accepted anywhere and may repeat, because this check comes before the
    // duplicate test.
    if (arg == "-h" || arg == "--help") {
      parsed.values_["help"] = "";
      continue;
    }
    // Refuses positional words and short options; "--" alone also fails the length test.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) fail("unexpected argument " + quoted(arg));
    std::string name = arg.substr(2);
    std::optional<std::string> inlineValue;
    // The split is at the first '=', so "--zone=UTC=x" gives the value "UTC=x" and "--from=" an
    // empty value.
    if (const auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const TOptionSpec* spec = find(specs, name);
    if (spec == nullptr) fail("unknown option --" + name);
    // A repeated option is an error, not an override.
    if (parsed.values_.count(name) != 0) fail("option --" + name + " given twice");
    if (!spec->takesValue()) {
      if (inlineValue) fail("option --" + name + " takes no value");
      parsed.values_[name] = "";
      continue;
    }
    if (inlineValue) {
      parsed.values_[name] = *inlineValue;
    } else {
      // the next word is the value even when it starts with '-' (west longitudes, zones)
      if (i + 1 >= args.size()) fail("option --" + name + " needs a value " + spec->valueName);
      parsed.values_[name] = args[++i];
    }
  }
  return parsed;
}

std::string describeOptions(const std::vector<TOptionSpec>& specs) {
  std::vector<std::string> left;
  std::size_t width = 0;
  for (const TOptionSpec& s : specs) {
    // Example: --from YEAR and --help give left columns of 11 and 6 characters, width 11 and pads
    // of 2 and 7 spaces, so both help texts start in one column.
    left.push_back("--" + s.name + (s.takesValue() ? " " + s.valueName : ""));
    width = std::max(width, left.back().size());
  }
  std::string out;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    std::string pad(width - left[i].size() + 2, ' ');
    // continuation lines of a long help text line up under its first line
    std::string help = specs[i].help;
    for (std::size_t p = help.find('\n'); p != std::string::npos; p = help.find('\n', p + 1))
      help.insert(p + 1, std::string(width + 4, ' '));
    out += "  " + left[i] + pad + help + "\n";
  }
  return out;
}

double parseNumber(std::string_view text, std::string_view what, double min, double max) {
  double v = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars takes no leading '+', so one is skipped here and "+12.5" parses as 12.5.
  if (!text.empty() && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  // from_chars can read "inf" and "nan", which isfinite turns away; end != last refuses trailing
  // text such as "12abc".
  if (text.empty() || ec != std::errc() || end != last || !std::isfinite(v))
    fail(std::string(what) + ": " + quoted(text) + " is not a number");
  if (v < min || v > max) {
    char range[64];
    std::snprintf(range, sizeof range, "between %g and %g", min, max);
    fail(std::string(what) + ": " + quoted(text) + " is out of range (" + range + ")");
  }
  return v;
}

int parseInteger(std::string_view text, std::string_view what, int min, int max) {
  int v = 0;
  // A leading '+' is not skipped here, so "+5" is refused as not a whole number.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    fail(std::string(what) + ": " + quoted(text) + " is not a whole number");
  if (v < min || v > max)
    fail(std::string(what) + ": " + quoted(text) + " is out of range (" + std::to_string(min) +
         " to " + std::to_string(max) + ")");
  return v;
}

TCivilDateTime parseDate(std::string_view text, std::string_view what, TCalendar calendar) {
  // Example: "-0044-03-15" has sign 1 and dashes at 5 and 8, and yields year -44, month 3, day 15;
  // a three-digit year or "2024-3-5" fails the position checks.
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const auto d1 = text.find('-', sign);
  const auto d2 = d1 == std::string_view::npos ? d1 : text.find('-', d1 + 1);
  if (d1 == std::string_view::npos || d2 == std::string_view::npos || d1 != sign + 4 ||
      d2 - d1 != 3 || text.size() - d2 != 3 || !allDigits(text.substr(sign, 4)) ||
      !allDigits(text.substr(d1 + 1, 2)) || !allDigits(text.substr(d2 + 1, 2)))
    fail(std::string(what) + ": " + quoted(text) +
         " is not a date YYYY-MM-DD (before year 1: -YYYY-MM-DD, astronomical years)");
  TCivilDateTime c;
  c.year = std::stoi(std::string(text.substr(sign, 4))) * (sign ? -1 : 1);
  c.month = std::stoi(std::string(text.substr(d1 + 1, 2)));
  c.day = std::stoi(std::string(text.substr(d2 + 1, 2)));
  c.hour = c.minute = c.second = c.msec = 0;
  // Whether the day exists depends on calendar; the standard calendar also refuses 5 to 14 October
  // 1582, as its message says.
  if (!isValidCivilDate(c.year, c.month, c.day, calendar))
    fail(std::string(what) + ": " + quoted(text) + " is not a date of the " +
         (calendar == TCalendar::kJulian      ? "Julian calendar"
          : calendar == TCalendar::kGregorian ? "Gregorian calendar"
                                              : "calendar (5 to 14 October 1582 never existed)"));
  return c;
}

TOptionSpec calendarOptionSpec() {
  return {"calendar", "julian|gregorian",
          "calendar of the dates given; by default Julian before\n15 Oct 1582 and Gregorian "
          "from then on"};
}

TCalendar calendarOption(const TParsedOptions& options) {
  const auto v = options.value("calendar");
  // Without --calendar the result is kStandard; the letter case of the value is ignored.
  if (!v) return TCalendar::kStandard;
  if (sameIgnoringCase(*v, "julian")) return TCalendar::kJulian;
  if (sameIgnoringCase(*v, "gregorian")) return TCalendar::kGregorian;
  fail("--calendar: " + quoted(*v) + " is neither julian nor gregorian");
}

void parseTime(std::string_view text, std::string_view what, TCivilDateTime& into) {
  // Only lengths 5 and 8 pass the first test, so the index checks after it stay inside the text;
  // "7:05" is refused for its length, "24:00" for its value.
  const bool withSeconds = text.size() == 8;
  if ((text.size() != 5 && !withSeconds) || text[2] != ':' || (withSeconds && text[5] != ':') ||
      !allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 2)) ||
      (withSeconds && !allDigits(text.substr(6, 2))))
    fail(std::string(what) + ": " + quoted(text) + " is not a time HH:MM or HH:MM:SS");
  const int h = std::stoi(std::string(text.substr(0, 2)));
  const int m = std::stoi(std::string(text.substr(3, 2)));
  const int s = withSeconds ? std::stoi(std::string(text.substr(6, 2))) : 0;
  if (h > 23 || m > 59 || s > 59)
    fail(std::string(what) + ": " + quoted(text) + " is not a time of day");
  // Only the clock fields are set and the date in into is left as it was, so the date is parsed
  // first, as dynamicRequestFrom does.
  into.hour = h;
  into.minute = m;
  into.second = s;
  into.msec = 0;
}

std::string checkedOutFile(const std::string& path, std::string_view what) {
  const std::string name = std::string(what) + ": ";
  // Every kind but kWritable throws; kNoFolder leaves the switch and reaches the message after it.
  switch (targetKind(path)) {
    case TTargetKind::kWritable:
      return path;
    case TTargetKind::kEmptyName:
      fail(name + "the file name is empty");
    case TTargetKind::kNotRegular:
      fail(name + quoted(path) +
           " is not a regular file (a device, a pipe, a socket or a folder); only a file, or a "
           "link to one, is written");
    case TTargetKind::kLinkLoop:
      fail(name + quoted(path) + " is a loop of symbolic links");
    case TTargetKind::kBadName:
      // Only the first 60 characters of the name are quoted in the message.
      fail(name + "the name " + quoted(path.substr(0, 60)) + "... is too long for the system");
    case TTargetKind::kNoFolder:
      break;
  }
  fail(name + "the folder of " + quoted(path) + " does not exist");
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace morvelt::cli
