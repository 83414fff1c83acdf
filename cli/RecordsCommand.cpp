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
    const bool ok =
        store.forEachPersonBirth([&j](const TPersonBirth& l) { writePersonJson(j, l); });
    j.endArray();
    j.finish();
    return ok;
  }
  TCsvWriter w(out);
  w.row({"id", "nombre", "apellido", "sexo", "grupo", "fecha", "escala", "lugar", "pais", "lat",
         "lon", "tz"});
  return store.forEachPersonBirth([&w](const TPersonBirth& l) { writePersonCsv(w, l); });
}

std::optional<TOutputFormat> formatArgument(const TParsedOptions& options) {
  const auto f = options.value("format");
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
         "The file is only read, never changed. In CSV the texts have their control\n"
         "characters escaped as in JSON (\\n, \\t, \\u0007, and \\\\ for a backslash).\n"
         "\n"
         "Options:\n" +
         describeOptions(recordsOptionSpecs()) +
         "\n"
         "Exit status: 0 done; 2 wrong command line, or the file is missing, damaged, in\n"
         "the old SQLite 2 format or locked (the message says which).\n"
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
  if (!openForReading(store, path, "records", err)) return kExitUsage;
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
  r.format = *formatArgument(options);

  TRecordsStore store;
  const TRecordsOpenStatus status = store.open(path, TRecordsOpenMode::kReadOnly);
  if (status != TRecordsOpenStatus::kOk)
    throw TUsageError{terminalText(TRecordsStore::openFailureText(status, path))};
  if (!store.personaRow(id))
    throw TUsageError{"the records file has no record with id " + std::to_string(id) +
                      " (morvelt-cli records --file PATH lists them)"};
  // A birth whose date or place cannot be read is no chart at all; one without a date is the
  // present moment, as in the program.
  const std::string record = "record " + std::to_string(id);
  const std::int32_t natalId = store.personaRow(id)->idEventoNatal;
  if (store.eventDateState(natalId) == TEventDate::kUnreadable)
    throw TUsageError{record + ": its birth date (DateEvento of event " + std::to_string(natalId) +
                      ") is not a date that can be read"};
  if (const auto natal = store.evento(natalId)) {
    const auto place = store.lugar(natal->idLugarGeo);
    if (const std::string problem = store.placeProblem(natal->idLugarGeo);
        place && !problem.empty())
      throw TUsageError{record + ": its place \"" + place->nombre + "\" (id " +
                        std::to_string(place->id) + ") has an unusable " + problem};
  }
  r.recordFile = path;
  r.recordId = id;
  return r;
}

double presentLocalDayNumber() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  TCivilDateTime c;
  c.year = local.tm_year + 1900;
  c.month = local.tm_mon + 1;
  c.day = local.tm_mday;
  c.hour = local.tm_hour;
  c.minute = local.tm_min;
  c.second = std::min(local.tm_sec, 59);
  return encodeDayNumber(c);
}

bool loadRecordSubject(const TChartRequest& request, const TSettings& settings, TChartCalc& calc,
                       TDataRegistro& subject, std::ostream& err) {
  TRecordsStore store;
  if (!openForReading(store, request.recordFile, "chart", err)) return false;
  TNewEventDefaults defaults;
  defaults.lugarGeoId = settings.data.LugarGeoIdDefault;
  defaults.tz = settings.data.TZ;
  defaults.now = presentLocalDayNumber();
  loadAndComputeSubject(store, calc, subject, request.recordId, request.houseSystem, false,
                        defaults);
  return true;
}

}  // namespace morvelt::cli
