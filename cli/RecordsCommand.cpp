/*
 * Serves two purposes: the records command, which lists every person of a records file as JSON or
 * CSV, and helpers that let other commands chart a stored birth. Every helper opens the store
 * read-only. chartRequestFromRecord checks a record before anything else runs, but it keeps only
 * the path and id. loadRecordChart then reopens the file and computes the chart through
 * loadAndComputeSubject. File and record refusals become TUsageError and exit status 2, and
 * recordRefused prints them.
 */
#include "cli/RecordsCommand.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/DayNumber.h"
#include "core/NotationDate.h"
#include "records/LoadSubject.h"
#include "records/RecordsStore.h"

namespace morvelt::cli {
namespace {

// What the file means by Sexo: 1 male, -1 "sin género" (the "[-]" filter), any other value
// female.
std::string_view sexText(std::int32_t sexo) {
  if (sexo == 1) return "m";
  if (sexo == -1) return "-";
  return "f";
}

// Opens the file for reading only, so the tool never changes it. Prints the program's message
// and returns false when the file cannot be used.
bool openForReading(TRecordsStore& store, const std::string& path, const char* command,
                    std::ostream& err) {
  // Read-only, so listing the people never writes to the file.
  const TRecordsOpenStatus status = store.open(path, TRecordsOpenMode::kReadOnly);
  if (status == TRecordsOpenStatus::kOk) return true;
  err << "morvelt-cli " << command << ": "
      << terminalText(TRecordsStore::openFailureText(status, path)) << "\n";
  return false;
}

// The rule of the windows: milliseconds above 500 make one more second.
std::string dateTimeText(double dayNumber) {
  return formatDateTime("yyyy-mm-dd hh:nn:ss", dayNumber);
}

void writePersonJson(TJsonWriter& j, const TPersonBirth& l) {
  // The first four members are always written. When the stored date cannot be read, fecha and
  // escala are empty strings. When there is no place, lugar and pais are empty and lat, lon and tz
  // are left out.
  j.beginObject(true)
      .member("id", static_cast<int>(l.person.id))
      .member("nombre", std::string_view(l.person.nombre))
      .member("apellido", std::string_view(l.person.apellido))
      .member("sexo", sexText(l.person.sexo))
      .member("grupo", static_cast<int>(l.person.isMain));
  if (l.dateReadable) {
    j.member("fecha", std::string_view(dateTimeText(l.dateEvento)))
        .member("escala", l.isGMT ? "GMT" : "local");
  } else {
    j.key("fecha").value(std::string_view()).member("escala", "");
  }
  if (l.hasPlace) {
    j.member("lugar", std::string_view(l.lugar))
        .member("pais", std::string_view(l.pais))
        .member("lat", l.lat)
        .member("lon", -l.lon)
        .member("tz", l.tz);
  } else {
    j.member("lugar", "").member("pais", "");
  }
  j.endObject();
}

void writePersonCsv(TCsvWriter& w, const TPersonBirth& l) {
  // Each row always has the twelve columns of the header: two empty fields replace the date and
  // scale, and five replace the place, so the columns stay aligned.
  w.field(static_cast<int>(l.person.id))
      .text(l.person.nombre)
      .text(l.person.apellido)
      .field(sexText(l.person.sexo))
      .field(static_cast<int>(l.person.isMain));
  if (l.dateReadable)
    w.field(dateTimeText(l.dateEvento)).field(l.isGMT ? "GMT" : "local");
  else
    w.empty().empty();
  if (l.hasPlace)
    w.text(l.lugar).text(l.pais).field(l.lat).field(-l.lon).field(l.tz);
  else
    w.empty().empty().empty().empty().empty();
  w.endRow();
}

// Everyone, written as each row is read: one statement for the whole list.
bool writePeople(TRecordsStore& store, TOutputFormat format, std::ostream& out) {
  if (format == TOutputFormat::kJson) {
    TJsonWriter j(out);
    j.beginArray();
    // Rows are written as the store yields them. The array is closed even when the read stops
    // early, so the output stays parsable JSON but lists only the people read so far.
    const bool ok =
        store.forEachPersonBirth([&j](const TPersonBirth& l) { writePersonJson(j, l); });
    j.endArray();
    j.finish();
    return ok;
  }
  TCsvWriter w(out);
  // The header is written before any row, so even an empty file gives one line.
  w.row({"id", "nombre", "apellido", "sexo", "grupo", "fecha", "escala", "lugar", "pais", "lat",
         "lon", "tz"});
  return store.forEachPersonBirth([&w](const TPersonBirth& l) { writePersonCsv(w, l); });
}

std::optional<TOutputFormat> formatArgument(const TParsedOptions& options) {
  const auto f = options.value("format");
  // Every path either returns a value or throws, so callers dereference the result without
  // checking it. A missing --format means JSON.
  if (!f || *f == "json") return TOutputFormat::kJson;
  if (*f == "csv") return TOutputFormat::kCsv;
  throw TUsageError{"--format: '" + *f + "' is neither json nor csv"};
}

}  // namespace

std::vector<TOptionSpec> recordsOptionSpecs() {
  return {
      {"file", "PATH", "records data file (.zkd)"},
      {"format", "json|csv", "output form, default json"},
      {"help", "", "this text (also -h)"},
  };
}

std::string recordsHelp() {
  return "Usage: morvelt-cli records --file PATH [--format json|csv]\n"
         "\n"
         "Lists the people of a records data file in name order: id, nombre, apellido,\n"
         "sexo (m/f), grupo, the birth date-time as stored (fecha, YYYY-MM-DD HH:MM:SS) with\n"
         "its scale (escala: local, the clock time of the place, or GMT), and the birth place:\n"
         "lugar, pais, lat (north positive), lon (EAST positive) and tz (the place's zone,\n"
         "hours east of Greenwich). A person without a stored birth has these fields empty.\n"
         "The file is only read, never changed; a change that a program killed while\n"
         "writing left unfinished (a -journal file beside it) is first undone, as SQLite\n"
         "does for every program, when the folder may be written. In CSV the texts have\n"
         "their control characters escaped as in JSON (\\n, \\t, \\u0007, and \\\\ for a\n"
         "backslash).\n"
         "\n"
         "Options:\n" +
         describeOptions(recordsOptionSpecs()) +
         "\n"
         "Exit status: 0 done; 2 wrong command line, or the file is missing, damaged, in\n"
         "the old SQLite 2 format, locked or holds an unfinished change that cannot be\n"
         "undone here (the message says which and how to recover it).\n"
         "\n"
         "The chart of one of these people: morvelt-cli chart --file PATH --record ID\n";
}

int runRecordsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string path;
  TOutputFormat format = TOutputFormat::kJson;
  try {
    const TParsedOptions options = parseOptions(args, recordsOptionSpecs());
    if (options.has("help")) {
      out << recordsHelp();
      return kExitOk;
    }
    path = options.required("file");
    format = *formatArgument(options);
  } catch (const TUsageError& e) {
    return usageError("records", e, err);
  }
  TRecordsStore store;
  // A file that cannot be opened gives exit status 2, kExitUsage, as the help text describes.
  if (!openForReading(store, path, "records", err)) return kExitUsage;
  // A read that fails partway has already printed the rows before the failure, and it gives
  // kExitCalcError.
  if (!writePeople(store, format, out)) {
    err << "morvelt-cli records: the file " << path << " could not be read to the end\n";
    return kExitCalcError;
  }
  return kExitOk;
}

std::vector<TOptionSpec> recordChartOptionSpecs() {
  return {
      {"file", "PATH",
       "records data file (.zkd); with --record, instead of the\nmoment and place options"},
      {"record", "ID",
       "id of the person in the records file (morvelt-cli records\nlists them): "
       "the chart of the stored birth"},
  };
}

bool wantsRecordChart(const TParsedOptions& options) {
  // Either option alone is enough to choose a record chart; the other is then demanded by
  // required, and its absence is a usage error.
  return options.has("file") || options.has("record");
}

TChartRequest chartRequestFromRecord(const TParsedOptions& options) {
  for (const char* moment : {"date", "time", "tz", "gmt", "lat", "lon"})
    if (options.has(moment))
      throw TUsageError{"--" + std::string(moment) +
                        " cannot be combined with --file/--record: the record gives the moment "
                        "and place"};
  const std::string& path = options.required("file");
  const int id = parseInteger(options.required("record"), "--record", 1, 2147483647);
  TChartRequest r;
  if (const auto h = options.value("houses")) r.houseSystem = houseSystemArgument(*h);
  // --format is read here as well, so a record chart rejects the same unknown formats as the
  // records command.
  r.format = *formatArgument(options);

  // Checked here, before anything else is done: a record that cannot be charted is a usage
  // error naming the field, whatever the command.
  TRecordsStore store;
  openRecordsOrThrow(store, path);
  // The subject is read only to check it and is then discarded; only the path and id are kept, and
  // the file is read again when the chart is computed.
  if (const auto subject = store.readSubject(id, false, {}); !subject)
    throw TUsageError{terminalText(subject.error().text)};
  r.recordFile = path;
  r.recordId = id;
  return r;
}

void openRecordsOrThrow(TRecordsStore& store, const std::string& path) {
  const TRecordsOpenStatus status = store.open(path, TRecordsOpenMode::kReadOnly);
  if (status != TRecordsOpenStatus::kOk)
    throw TUsageError{terminalText(TRecordsStore::openFailureText(status, path))};
}

void loadRecordChart(TRecordsStore& store, TChartCalc& calc, TDataRegistro& subject,
                     std::int32_t id, int houseSystem, const TNewEventDefaults& defaults) {
  // loadAndComputeSubject returns a refusal only when it cannot chart the record; its text, made
  // fit for the terminal, becomes the usage error.
  if (const auto refused =
          loadAndComputeSubject(store, calc, subject, id, houseSystem, false, defaults))
    throw TUsageError{terminalText(refused->text)};
}

int recordRefused(std::string_view command, const TUsageError& e, std::ostream& err) {
  // The message is printed as it stands, since the throwing sites have already passed it through
  // terminalText.
  err << "morvelt-cli " << command << ": " << e.message << "\n";
  return kExitUsage;
}

void loadRecordChart(const std::string& path, std::int32_t id, int houseSystem, TChartCalc& calc,
                     TDataRegistro& subject) {
  // This overload opens its own store and uses default new-event defaults, for callers that hold
  // only a path and an id.
  TRecordsStore store;
  openRecordsOrThrow(store, path);
  loadRecordChart(store, calc, subject, id, houseSystem, {});
}

}  // namespace morvelt::cli
