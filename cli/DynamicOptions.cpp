/*
 * Turns the dynamic-chart options of the chart command into a TDynamicRequest and applies it to a
 * computed chart. dynamicRequestFrom refuses any dynamic parameter given without --dynamic,
 * resolves the method through dynamicMethodArgument and reads the target moment.
 * applyDynamicRequest then recomputes the chart for that moment and has TDynamicCalc combine it
 * with a copy of the natal chart. The method indexes and names shown in the help and accepted by
 * the parser both come from kDynamicMethodCount and kDynamicMethodNames.
 */
#include "cli/DynamicOptions.h"

#include <cctype>

#include "core/HouseSystems.h"

namespace morvelt::cli {
namespace {

// Builds one line per method, each starting with a newline, e.g. "\n0 <name>\n1 <name>";
// describeOptions indents those continuation lines under the option's help text.
std::string methodList() {
  std::string list;
  for (int i = 0; i < kDynamicMethodCount; ++i)
    list += "\n" + std::to_string(i) + " " + std::string(kDynamicMethodNames[i]);
  return list;
}

}  // namespace

std::vector<TOptionSpec> dynamicOptionSpecs() {
  return {
      {"dynamic", "METHOD",
       "print the dynamic chart of a method, by index or name:" + methodList()},
      {"target-date", "YYYY-MM-DD", "date of the target moment (with --dynamic)"},
      {"target-time", "HH:MM[:SS]", "clock time of the target moment, same zone as --time"},
      {"converse", "", "converse instead of direct"},
      {"key", "YEARS", "symbolic key: years per full circle, default 1 (method 0)"},
      {"by-houses", "", "the symbolic key walks house widths (method 0)"},
      {"ayanamsa", "DEGREES", "custom ayanamsa, default 0 (method 6)"},
      {"multiplier", "N", "divisional multiplier, default 12 (method 9)"},
  };
}

int dynamicMethodArgument(const std::string& text) {
  // A leading digit means an index, so "3" gives 3 and "12" fails as out of range instead of being
  // tried as a name.
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
    return parseInteger(text, "--dynamic", 0, kDynamicMethodCount - 1);
  for (int i = 0; i < kDynamicMethodCount; ++i)
    if (sameIgnoringCase(kDynamicMethodNames[i], text)) return i;
  throw TUsageError{"--dynamic: unknown method '" + text +
                    "'; give an index 0-9 or one of:" + methodList()};
}

TDynamicRequest dynamicRequestFrom(const TParsedOptions& options, const TChartRequest& chart) {
  TDynamicRequest r;
  r.active = options.has("dynamic");
  // Without --dynamic every other option of this group is refused, so a stray --key or
  // --target-date is reported rather than silently ignored.
  if (!r.active) {
    for (const TOptionSpec& spec : dynamicOptionSpecs())
      if (options.has(spec.name))
        throw TUsageError{"--" + spec.name + " only goes with --dynamic METHOD"};
    return r;
  }
  r.method = dynamicMethodArgument(options.required("dynamic"));
  if (!options.has("target-date") || !options.has("target-time"))
    throw TUsageError{"--dynamic needs the target moment: --target-date and --target-time"};
  r.targetLocal = parseDate(options.required("target-date"), "--target-date");
  parseTime(options.required("target-time"), "--target-time", r.targetLocal);
  r.direction = options.has("converse") ? kConversa : kDirecta;
  // An absent parameter leaves the TDynamicSettings default in place; the ranges keep the key
  // positive and the ayanamsa within one turn either way.
  if (const auto k = options.value("key"))
    r.settings.symbolicKey = parseNumber(*k, "--key", 0.001, 100000.0);
  r.settings.symbolicByHouses = options.has("by-houses");
  if (const auto a = options.value("ayanamsa"))
    r.settings.customAyanamsa = parseNumber(*a, "--ayanamsa", -360.0, 360.0);
  if (const auto m = options.value("multiplier"))
    r.settings.divisionalMultiplier = parseInteger(*m, "--multiplier", 1, 1000);
  r.settings.natalHouseSystem = chart.houseSystem;
  return r;
}

bool applyDynamicRequest(const TDynamicRequest& request, const TChartRequest& chartRequest,
                         TChartCalc& calc, TDataRegistro& chart) {
  TDataRegistro natal;
  // The natal copy must be taken before chart is overwritten by the target moment's computation
  // below.
  natal.assign(chart);
  // the divisional description starts with the natal name
  natal.data.displayName = "Natal";
  TChartRequest targetRequest = chartRequest;
  targetRequest.local = request.targetLocal;
  fillSubject(targetRequest, chart);
  chart.data.displayName = "Tránsito";
  // The target chart uses the house system of the natal request.
  bool ok = calc.compute(chart, chartRequest.houseSystem);
  TDynamicCalc dynamic(calc);
  // apply is written before "&& ok" so it runs even when compute failed; the result is false when
  // either step failed.
  ok =
      dynamic.apply(request.method, natal, chart, request.direction, false, request.settings) && ok;
  return ok;
}

std::string dynamicHelp() {
  return "With --dynamic METHOD the chart printed is the dynamic chart of the moment above\n"
         "(the natal chart) for the target moment --target-date/--target-time, taken at the\n"
         "same place and zone: direct, or converse with --converse. The JSON gains the key\n"
         "description (CSV: a chart row 'description') with the method's one-line text.\n";
}

}  // namespace morvelt::cli
