#include "cli/RecordsCommand.h"

#include <chrono>
#include <optional>

#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/DayNumber.h"
#include "core/NotationDate.h"
#include "records/RecordsStore.h"

namespace morvelt::cli {
namespace {

// One person as listed: the natal event and its place, when the file has them.
struct TPersonLine {
  TPersonaItem person;
  std::optional<TEvento> natal;
  std::optional<TLugarGeo> place;
  bool dateReadable = true;  // the natal DateEvento is a stored day number
};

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

// The present moment in Greenwich time as a desktop day number.
double presentDayNumberUtc() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  constexpr double kUnixEpochDay = 25569.0;  // 1 Jan 1970
  return kUnixEpochDay + static_cast<double>(seconds) / 86400.0;
}

std::vector<TPersonLine> readPeople(TRecordsStore& store) {
  std::vector<TPersonLine> lines;
  for (const TPersonaItem& p : store.loadPersonList(false)) {
    TPersonLine line{p, std::nullopt, std::nullopt};
    if (const auto row = store.personaRow(p.id)) {
      line.natal = store.evento(row->idEventoNatal);
      if (line.natal) line.place = store.lugar(line.natal->idLugarGeo);
      line.dateReadable = store.eventDateState(row->idEventoNatal) == TEventDate::kStored;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void writePeopleJson(const std::vector<TPersonLine>& lines, std::ostream& out) {
  TJsonWriter j(out);
  j.beginArray();
  for (const TPersonLine& l : lines) {
    j.beginObject(true)
        .member("id", static_cast<int>(l.person.id))
        .member("nombre", std::string_view(l.person.nombre))
        .member("apellido", std::string_view(l.person.apellido))
        .member("sexo", sexText(l.person.sexo))
        .member("grupo", static_cast<int>(l.person.isMain));
    if (l.natal && l.dateReadable) {
      j.member("fecha", std::string_view(dateTimeText(l.natal->dateEvento)))
          .member("escala", l.natal->isGMT ? "GMT" : "local");
    } else {
      j.key("fecha").value(std::string_view()).member("escala", "");
    }
    if (l.place) {
      j.member("lugar", std::string_view(l.place->nombre))
          .member("pais", std::string_view(l.place->pais))
          .member("lat", l.place->lat)
          .member("lon", -l.place->lon)
          .member("tz", l.place->tz);
    } else {
      j.member("lugar", "").member("pais", "");
    }
    j.endObject();
  }
  j.endArray();
  j.finish();
}

void writePeopleCsv(const std::vector<TPersonLine>& lines, std::ostream& out) {
  TCsvWriter w(out);
  w.row({"id", "nombre", "apellido", "sexo", "grupo", "fecha", "escala", "lugar", "pais", "lat",
         "lon", "tz"});
  for (const TPersonLine& l : lines) {
    w.field(static_cast<int>(l.person.id))
        .field(l.person.nombre)
        .field(l.person.apellido)
        .field(sexText(l.person.sexo))
        .field(static_cast<int>(l.person.isMain));
    if (l.natal && l.dateReadable)
      w.field(dateTimeText(l.natal->dateEvento)).field(l.natal->isGMT ? "GMT" : "local");
    else
      w.empty().empty();
    if (l.place)
      w.field(l.place->nombre)
          .field(l.place->pais)
          .field(l.place->lat)
          .field(-l.place->lon)
          .field(l.place->tz);
    else
      w.empty().empty().empty().empty().empty();
    w.endRow();
  }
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
         "The file is only read, never changed.\n"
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
    err << "morvelt-cli records: " << e.message << "\n"
        << "(morvelt-cli records --help lists the options)\n";
    return kExitUsage;
  }
  TRecordsStore store;
  if (!openForReading(store, path, "records", err)) return kExitUsage;
  const std::vector<TPersonLine> lines = readPeople(store);
  if (format == TOutputFormat::kJson)
    writePeopleJson(lines, out);
  else
    writePeopleCsv(lines, out);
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
  // A birth without a date is the present moment, as in the program; one that cannot be read is
  // no chart at all.
  TNewEventDefaults defaults;
  defaults.now = presentDayNumberUtc();
  TDataRegistro subject;
  store.loadSubject(subject, id, false, defaults);
  const std::string record = "record " + std::to_string(id);
  const TEventDate date = store.eventDateState(subject.evento.id);
  if (date == TEventDate::kUnreadable)
    throw TUsageError{record + ": its birth date (DateEvento of event " +
                      std::to_string(subject.evento.id) + ") is not a date that can be read"};
  if (const std::string problem = store.placeProblem(subject.lugar.id); !problem.empty())
    throw TUsageError{record + ": its place \"" + subject.lugar.nombre + "\" (id " +
                      std::to_string(subject.lugar.id) + ") has an unusable " + problem};
  const bool missingDate = date == TEventDate::kMissing;
  r.local = decodeDayNumber(subject.evento.dateEvento);
  r.gmt = missingDate || subject.evento.isGMT != 0;
  r.tz = r.gmt ? 0.0 : subject.evento.tz;
  r.lat = subject.lugar.lat;
  r.lonEast = -subject.lugar.lon;  // stored west positive
  return r;
}

}  // namespace morvelt::cli
