/*
 * Handles the chart command's --composite and --davison modes, which combine two stored births
 * into one chart. runPairChart checks the command line and builds two chart requests; the second
 * is built by parsing a made-up argument list, so it gets the same checks as the first. Both
 * charts are then computed with one calculator and one set of engine settings. They are combined
 * into a third record, which is printed as JSON or CSV. Calculation messages go to stderr and
 * decide the exit status.
 */
#include "cli/PairChart.h"

#include "cli/AspectsCommand.h"
#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/RecordsCommand.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/CompositeChart.h"
#include "core/EngineSettings.h"

namespace morvelt::cli {

std::vector<TOptionSpec> pairChartOptionSpecs() {
  return {
      {"composite", "", "with --record2: the midpoint composite of the two births"},
      {"davison", "", "with --record2: the Davison chart (midpoint in time and space)"},
      {"record2", "ID", "the second record of --composite or --davison"},
  };
}

// Any of the three options sends the chart command here. A lone --record2 therefore reaches
// runPairChart and gets its usage error there.
bool wantsPairChart(const TParsedOptions& options) {
  return options.has("composite") || options.has("davison") || options.has("record2");
}

std::string pairChartHelp() {
  return "Two births: --composite prints the midpoint composite of --record and --record2\n"
         "(each item at the near midpoint of its two places, latitudes averaged; the MC at\n"
         "the near midpoint of the two MCs and the cusps raised from it at the mean latitude\n"
         "with the mean obliquity); --davison prints the chart of the mean moment (UT) at\n"
         "the mean latitude and the near midpoint of the longitudes. jd_ut of a composite is\n"
         "the mean moment.\n";
}

int runPairChart(const TParsedOptions& options, std::ostream& out, std::ostream& err) {
  TChartRequest first, second;
  bool composite = false;
  try {
    // The two flags are equal when both or neither was given; either way it is an error.
    if (options.has("composite") == options.has("davison"))
      throw TUsageError{"give either --composite or --davison, with --record2"};
    composite = options.has("composite");
    // These four options are refused in both modes, and the message names whichever mode was
    // chosen.
    for (const char* dynamic : {"dynamic", "target-date", "target-time", "converse"})
      if (options.has(dynamic))
        throw TUsageError{"--" + std::string(dynamic) + " cannot be combined with --" +
                          (composite ? "composite" : "davison")};
    first = chartRequestFromRecord(options);
    // Accepts 1 to 2147483647, the positive range of a 32-bit int.
    const int id2 = parseInteger(options.required("record2"), "--record2", 1, 2147483647);
    // The same checks of the second record as of the first.
    std::vector<std::string> args{"--file", first.recordFile, "--record", std::to_string(id2)};
    second = chartRequestFromRecord(parseOptions(args, recordChartOptionSpecs()));
    // The made-up argument list carries no house option, so the first request's house system is
    // copied. Both charts and the result then share one system.
    second.houseSystem = first.houseSystem;
  } catch (const TUsageError& e) {
    // Usage errors are reported under the chart command's name.
    return usageError("chart", e, err);
  }
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TSettings settings;
  loadCliEngineSettings(settings, err, "chart");
  wireHousePlacement(calc, settings);
  TDataRegistro a, b, result;
  try {
    loadRecordChart(first.recordFile, first.recordId, first.houseSystem, calc, a);
    loadRecordChart(second.recordFile, second.recordId, second.houseSystem, calc, b);
  } catch (const TUsageError& e) {
    return recordRefused("chart", e, err);
  }
  if (composite) {
    // When compositeChart returns false, a house calculation error is recorded but the chart is
    // still printed.
    if (!compositeChart(calc, a.astro(), b.astro(), first.houseSystem, result.astro()))
      messages.error(kMsgCalcHouses);
    result.data.displayName = compositeLabel(a, b);
    // The composite's jd is the mean of the two moments, as the help text states.
    result.evento.jd = (a.evento.jd + b.evento.jd) / 2.0;
    result.astro().label = result.data.displayName;
  } else {
    // The Davison subject is built from both records and then computed like any single chart.
    setDavisonSubject(a, b, result);
    calc.compute(result, first.houseSystem);
    result.astro().label = result.data.displayName;
  }
  if (first.format == TOutputFormat::kJson)
    writeChartJson(result, settings.matDig, out);
  else
    writeChartCsv(result, settings.matDig, out);
  for (const auto& m : messages.shown)
    err << "morvelt-cli chart: error: " << terminalText(m.text) << "\n";
  // Exit status 0 only when no message was shown; otherwise the calculation-error status.
  return messages.shown.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
