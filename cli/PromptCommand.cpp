/*
 * Expands a prompt template for two charts, Radix 1 and Radix 2, and prints the text. The options
 * are parsed first, and any usage error ends the command before settings or the ephemeris are
 * touched. readSubjects fills Radix 1 from a stored record or from the chart options. It fills
 * Radix 2 from a second record, from a target moment at Radix 1's place, or from the present
 * moment. Both charts are then computed with one TChartCalc, and all their aspects are selected
 * and passed to expandPrompt.
 */
#include "cli/PromptCommand.h"

#include <chrono>

#include "cli/AspectsCommand.h"
#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/RecordsCommand.h"
#include "common/RecordedMessages.h"
#include "core/AtomicFile.h"
#include "core/ChartCalc.h"
#include "core/EngineSettings.h"
#include "core/Ephemeris.h"
#include "records/RecordsStore.h"
#include "text/PromptExpansion.h"
#include "text/PromptTemplates.h"

namespace morvelt::cli {

namespace {

// The present moment in Greenwich time as a desktop day number.
double nowUtcDayNumber() {
  // The time since the Unix epoch in seconds, divided by 86400, is added to the day number of
  // 1970-01-01; twelve hours after the epoch gives that day number plus 0.5.
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return encodeDate(1970, 1, 1) + std::chrono::duration<double>(since).count() / 86400.0;
}

int degreeFormatArgument(const TParsedOptions& options) {
  const auto d = options.value("degrees");
  // With no --degrees, or with "gm", the format is kDegreesGM; any text other than the three
  // listed is a usage error.
  if (!d || *d == "gm") return kDegreesGM;
  if (*d == "gms") return kDegreesGMS;
  if (*d == "decimal") return kDegreesDecimal;
  throw TUsageError{"--degrees: '" + *d + "' is none of gm, gms, decimal"};
}

// A stored person as a chart subject, with name, sex and place for the placeholders, read and
// checked as every command reads a record (its chart is computed with the other's below).
void loadRecord(const std::string& path, const std::string& idText, const char* what,
                TDataRegistro& subject) {
  // The id must lie between 1 and the largest 32-bit int; a bad value is a usage error naming the
  // option passed as what.
  const int id = parseInteger(idText, what, 1, 2147483647);
  TRecordsStore store;
  openRecordsOrThrow(store, path);
  const auto row = store.readSubject(id, false, {});
  // An unknown id or a birth that cannot be read becomes a usage error carrying the store's own
  // message.
  if (!row) throw TUsageError{terminalText(row.error().text)};
  row->copyTo(subject);
}

struct TPromptRequest {
  std::string templateText;
  int houseSystem = 0;
  int degreeFormat = kDegreesGM;
};

void readSubjects(const TParsedOptions& options, TDataRegistro& rx1, TDataRegistro& rx2,
                  TPromptRequest& r) {
  // A record chart must take its moment from the record, so naming any moment or place option
  // beside --file/--record is refused.
  if (wantsRecordChart(options)) {
    for (const char* moment : {"date", "time", "tz", "gmt", "lat", "lon"})
      if (options.has(moment))
        throw TUsageError{"--" + std::string(moment) + " cannot be combined with --file/--record"};
    loadRecord(options.required("file"), options.required("record"), "--record", rx1);
    // Without --houses, a record chart keeps houseSystem at 0.
    if (const auto h = options.value("houses")) r.houseSystem = houseSystemArgument(*h);
  } else {
    const TChartRequest chart = chartRequestFrom(options);
    r.houseSystem = chart.houseSystem;
    fillSubject(chart, rx1);
  }
  const bool second = options.has("file2") || options.has("record2");
  const bool target = options.has("target-date") || options.has("target-time");
  // Radix 2 has exactly one source, so a second record and a target moment together are refused.
  if (second && target)
    throw TUsageError{"Radix 2 is either a record (--file2/--record2) or a target moment"};
  if (second) {
    loadRecord(options.required("file2"), options.required("record2"), "--record2", rx2);
    return;
  }
  // Otherwise Radix 2 is a moment at Radix 1's place: the target given, or the present.
  rx2.data.id = 0;
  rx2.data.nombre = rx1.data.nombre;
  rx2.data.apellido = rx1.data.apellido;
  rx2.data.sexo = rx1.data.sexo;
  rx2.lugar = rx1.lugar;
  rx2.evento = rx1.evento;
  rx2.evento.isNatal = 0;
  if (target) {
    // Both target options are read with required, so giving only one of them is a usage error. The
    // clock time is kept in Radix 1's own scale, because isGMT is copied from Radix 1's event and
    // not changed.
    TCivilDateTime t = parseDate(options.required("target-date"), "--target-date");
    parseTime(options.required("target-time"), "--target-time", t);
    rx2.evento.dateEvento = encodeDayNumber(t);
  } else {
    // The present moment is Greenwich time, so the scale is forced to GMT here, whatever Radix 1
    // used.
    rx2.evento.isGMT = 1;
    rx2.evento.dateEvento = nowUtcDayNumber();
  }
}

}  // namespace

std::vector<TOptionSpec> promptOptionSpecs() {
  std::vector<TOptionSpec> specs{{"template", "FILE", "prompt template (.txt, Latin-1 or UTF-8)"}};
  for (TOptionSpec& s : chartOptionSpecs()) specs.push_back(std::move(s));
  for (TOptionSpec& s : recordChartOptionSpecs()) specs.push_back(std::move(s));
  specs.push_back({"file2", "PATH", "records file of Radix 2 (with --record2)"});
  specs.push_back({"record2", "ID", "id of the person whose birth is Radix 2"});
  specs.push_back({"target-date", "YYYY-MM-DD",
                   "Radix 2 is this moment at Radix 1's place and zone\n(default: the present)"});
  specs.push_back({"target-time", "HH:MM[:SS]", "clock time of the target moment"});
  specs.push_back({"degrees", "gm|gms|decimal", "degree format of positions (default gm)"});
  specs.push_back({"help", "", "this text (also -h)"});
  return specs;
}

std::string promptHelp() {
  return "Usage: morvelt-cli prompt --template FILE (--file F --record ID | CHART OPTIONS)\n"
         "           [--file2 F --record2 ID | --target-date YYYY-MM-DD --target-time HH:MM]\n"
         "           [--degrees gm|gms|decimal]\n"
         "\n"
         "Expands a Whisprel prompt template for Radix 1 and Radix 2 and prints it.\n"
         "Every aspect of the lists is written; the natal item list shows the ten planets\n"
         "with weight 0; percentages are whole numbers.\n"
         "\n" +
         describeOptions(promptOptionSpecs());
}

int runPromptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TDataRegistro rx1, rx2;
  TPromptRequest request;
  try {
    const TParsedOptions options = parseOptions(args, promptOptionSpecs());
    if (options.has("help")) {
      out << promptHelp();
      return kExitOk;
    }
    const std::string& path = options.required("template");
    std::string bytes;
    if (!readWholeFile(path, bytes)) throw TUsageError{"cannot read the template " + path};
    request.templateText = editorTextOf(bytes);
    request.degreeFormat = degreeFormatArgument(options);
    readSubjects(options, rx1, rx2, request);
  } catch (const TUsageError& e) {
    return usageError("prompt", e, err);
  }

  TSettings settings;
  loadCliEngineSettings(settings, err, "prompt");
  // Overrides whatever item list the loaded settings held for the natal view, for both the chart
  // data and the expansion.
  settings.viewNat = makeViewList(10);
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  wireHousePlacement(calc, settings);
  // Both charts use the same house system, the one chosen for Radix 1.
  calc.compute(rx1, request.houseSystem);
  calc.compute(rx2, request.houseSystem);
  TAspectLists lists;
  computeAll(lists, rx1.astro(), rx2.astro(), settings.aspNat, settings.aspDin, settings.aspNatDin,
             TAspectOptions{});

  // Every aspect of both lists is selected, since no window exists to narrow the choice.
  const TAspectSelection selection = selectEverything(lists);
  TPromptOptions o;
  o.degreeFormat = request.degreeFormat;
  o.desviacion = settings.kestrane.Desviacion;
  // Sampled again here, so it can differ by a fraction of a second from the present moment given
  // to Radix 2.
  o.now = nowUtcDayNumber();
  const std::string text = expandPrompt(
      request.templateText, {rx1, rx2, lists.natal, lists.cross, selection, settings.viewNat}, o);
  // The window shows and copies the prompt with plain line feeds; so does the terminal.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out << text[i];
  out << "\n";

  for (const auto& m : messages.shown) err << "morvelt-cli prompt: error: " << m.text << "\n";
  // The prompt is printed even when the calculation recorded messages. Each message is then
  // written to err, and any message at all makes the exit status kExitCalcError.
  return messages.shown.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
