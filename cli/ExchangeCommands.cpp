/*
 * Implements "morvelt-cli import" and "morvelt-cli export-aaf". Import reads an AAF or CSV text
 * into birth entries and reading problems, then resolves each birth's place and clock with
 * planImport against the world atlas and the time-zone data, and prints that plan as JSON. Only
 * with --write does applyImport add the resolved births to the records file, and the new ids join
 * the output. Export turns every record it can use into AAF text for standard output or, written
 * atomically, for --out, and names the records left out on standard error.
 */
#include "cli/ExchangeCommands.h"

#include "cli/AtlasCommands.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "core/AtomicFile.h"
#include "core/JulianDay.h"
#include "records/BirthImport.h"
#include "records/CsvBirths.h"
#include "records/TimeZones.h"

namespace morvelt::cli {
namespace {

std::vector<TOptionSpec> importSpecs() {
  return {
      {"file", "PATH", "records data file (.zkd) the births go into"},
      {"aaf", "PATH", "an AAF file (#A93/#B93 records)"},
      {"csv", "PATH", "a CSV file: name; date; time; place; country"},
      {"write", "", "add the births that resolved (without it nothing is written)"},
      {"help", "", "this text (also -h)"},
  };
}

std::string importHelp() {
  return "Usage: morvelt-cli import --file PATH (--aaf PATH | --csv PATH) [--write]\n"
         "\n"
         "Reads births from another program's file and resolves each place in the world\n"
         "atlas (one place of that name, in that country when given, near the file's\n"
         "coordinates when it has them) and the clock of the birth (the file's Julian day\n"
         "and zone when it gives them, else the place's historical zone). A line whose place\n"
         "or clock is not certain (several places of the name, a time the clocks skipped or\n"
         "repeated, no time) is listed with why and never guessed.\n"
         "Prints one JSON object: add (the births that resolved: line, nombre, apellido,\n"
         "sexo, local, utc, offset_hours, clock, place, country), unresolved (line, text,\n"
         "reason) and, with --write, ids (the new records).\n"
         "CSV lines read \"first name surname\" or \"surname, first name\"; dates 1985-07-14,\n"
         "14/7/1985 or 14.7.1985; times 14:05[:30] (clock time at the place).\n"
         "\n"
         "Options:\n" +
         describeOptions(importSpecs()) +
         "\n"
         "Exit status: 0 done; 1 the records file refused the write (nothing was added);\n"
         "2 wrong command line or a file that cannot be read.\n";
}

std::vector<TOptionSpec> exportSpecs() {
  return {
      {"file", "PATH", "records data file (.zkd), only read"},
      {"out", "PATH", "write the AAF file there instead of standard output"},
      {"help", "", "this text (also -h)"},
  };
}

std::string exportHelp() {
  return "Usage: morvelt-cli export-aaf --file PATH [--out PATH]\n"
         "\n"
         "Writes every record with a stored, dated birth at a known place as AAF: #A93\n"
         "(surname, first name, m/f, local date and time, place, ISO country code) and #B93\n"
         "(Julian day UT, latitude, longitude, zone, daylight saving), CR LF line ends. The\n"
         "records left out are named on standard error with why.\n"
         "\n"
         "Options:\n" +
         describeOptions(exportSpecs());
}

// The current moment in UT as a civil date and time, handed to applyImport together with the
// births to add.
TCivilDateTime nowUt() { return civilOfJulianDay(julianDayNow()); }

// Writes the plan as one JSON object; ids is null for a run without --write, and the ids member is
// then left out entirely.
void writePlan(const TImportPlan& plan, const std::vector<std::int32_t>* ids, std::ostream& out) {
  TJsonWriter j(out);
  j.beginObject();
  j.key("add").beginArray();
  for (const TPlannedBirth& b : plan.births) {
    // local and utc are day numbers turned into text through their Julian day; sexo 1 gives "m", 0
    // gives "f" and any other value an empty string.
    j.beginObject(true)
        .member("line", b.source.line)
        .member("nombre", std::string_view(b.source.nombre))
        .member("apellido", std::string_view(b.source.apellido))
        .member("sexo", b.source.sexo == 1   ? "m"
                        : b.source.sexo == 0 ? "f"
                                             : "")
        .member("local", std::string_view(utcTextOfJulianDay(julianDayOfDayNumber(b.localDay()))))
        .member("utc", std::string_view(utcTextOfJulianDay(julianDayOfDayNumber(b.utDay))))
        .member("offset_hours", b.offsetHours)
        .member("clock", std::string_view(b.clockText))
        .member("place", std::string_view(b.place.name))
        .member("country", std::string_view(b.place.country))
        .endObject();
  }
  j.endArray();
  j.key("unresolved").beginArray();
  for (const TBirthProblem& p : plan.unresolved)
    j.beginObject(true)
        .member("line", p.line)
        .member("text", std::string_view(p.text))
        .member("reason", std::string_view(p.reason))
        .endObject();
  j.endArray();
  if (ids) {
    j.key("ids").beginArray(true);
    for (const std::int32_t id : *ids) j.value(static_cast<int>(id));
    j.endArray();
  }
  j.endObject();
  j.finish();
}

}  // namespace

int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file, source, text;
  bool aaf = false, write = false;
  try {
    const TParsedOptions o = parseOptions(args, importSpecs());
    if (o.has("help")) {
      out << importHelp();
      return kExitOk;
    }
    // Equal presence means both or neither source was given, and exactly one is needed.
    if (o.has("aaf") == o.has("csv")) throw TUsageError{"give either --aaf PATH or --csv PATH"};
    aaf = o.has("aaf");
    source = o.required(aaf ? "aaf" : "csv");
    file = o.required("file");
    write = o.has("write");
    // An unreadable source file is treated as a command-line error, so it ends with kExitUsage
    // like a bad option.
    if (!readWholeFile(source, text)) throw TUsageError{"cannot read " + source};
  } catch (const TUsageError& e) {
    return usageError("import", e, err);
  }
  TRecordsStore store;
  // Without --write the records file is opened read-only, so a run that only prints the plan
  // cannot change it.
  const TRecordsOpenStatus status =
      store.open(file, write ? TRecordsOpenMode::kReadWrite : TRecordsOpenMode::kReadOnly);
  if (status != TRecordsOpenStatus::kOk) {
    err << "morvelt-cli import: " << terminalText(TRecordsStore::openFailureText(status, file))
        << "\n";
    return kExitUsage;
  }
  TAtlas atlas;
  // No place can be resolved without the atlas, so import stops here with kExitUsage; export only
  // tries to open it.
  if (!atlas.open(cliAtlasPath())) {
    err << "morvelt-cli import: the world atlas " << cliAtlasPath() << " cannot be read\n";
    return kExitUsage;
  }
  TTimeZoneDb zoneDb;
  TPlaceZones zones(atlas, zoneDb);
  std::vector<TBirthProblem> problems;
  std::vector<TBirthSource> births;
  if (aaf) {
    births = aafBirths(readAaf(text), problems);
  } else {
    TCsvBirths csv = readCsvBirths(text);
    births = std::move(csv.births);
    problems = std::move(csv.problems);
  }
  // The problems found while reading are passed in with the births, so both reach the plan.
  const TImportPlan plan = planImport(births, problems, atlas, zones);
  if (!write) {
    writePlan(plan, nullptr, out);
    return kExitOk;
  }
  // An empty result means the records file refused the write; the help states that nothing was
  // added then.
  const auto ids = applyImport(store, zones, plan.births, nowUt());
  if (!ids) {
    err << "morvelt-cli import: the records file refused the write; nothing was added\n";
    return kExitCalcError;
  }
  // The plan printed is the same one that was written, now followed by the new record ids.
  writePlan(plan, &*ids, out);
  return kExitOk;
}

int runExportAafCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  std::string file, target;
  try {
    const TParsedOptions o = parseOptions(args, exportSpecs());
    if (o.has("help")) {
      out << exportHelp();
      return kExitOk;
    }
    file = o.required("file");
    target = o.value("out").value_or("");
  } catch (const TUsageError& e) {
    return usageError("export-aaf", e, err);
  }
  TRecordsStore store;
  const TRecordsOpenStatus status = store.open(file, TRecordsOpenMode::kReadOnly);
  if (status != TRecordsOpenStatus::kOk) {
    err << "morvelt-cli export-aaf: " << terminalText(TRecordsStore::openFailureText(status, file))
        << "\n";
    return kExitUsage;
  }
  TAtlas atlas;
  atlas.open(cliAtlasPath());  // only for ISO country codes; without it the names are written
  std::vector<TBirthProblem> skipped;
  const std::string text = writeAaf(aafRecordsOfStore(store, atlas, skipped));
  // Each left-out record is reported by its number, its text and the reason, before the AAF text
  // is written anywhere.
  for (const TBirthProblem& s : skipped)
    err << "morvelt-cli export-aaf: note: record " << s.line << " (" << s.text
        << ") left out: " << s.reason << "\n";
  // Without --out the AAF text goes to standard output and the command ends with kExitOk.
  if (target.empty()) {
    out << text;
    return kExitOk;
  }
  std::string why;
  // writeFileAtomically fills why on failure; a failed write ends with kExitCalcError.
  if (!writeFileAtomically(target, text, &why)) {
    err << "morvelt-cli export-aaf: cannot write " << target << ": " << why << "\n";
    return kExitCalcError;
  }
  return kExitOk;
}

}  // namespace morvelt::cli
