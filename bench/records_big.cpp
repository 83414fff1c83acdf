// Records files of 100 000 people, made by the benchmark itself in the example file's schema:
// the people listing of morvelt-cli against the bare SQLite join that reads the same fields,
// one person's events, and the place list with event counts (refilled on every key typed in
// the record window's place filter).
// Goals: listing <= 3 x the bare join; one person's events <= 1 ms; places with counts <= 20 ms.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "bench/RatioReporter.h"
#include "cli/Commands.h"
#include "common/RecordedMessages.h"
#include "core/Settings.h"
#include "mainwin/RecordList.h"
#include "records/RecordsStore.h"

namespace {

using namespace morvelt;
namespace fs = std::filesystem;

constexpr int kPeople = 100000;
constexpr int kPlaces = 5000;
constexpr int kCountries = 200;

// Swallows what the listing prints: the benchmark measures reading and formatting, not a disk.
class TNullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Every person has a natal event and one more event; names repeat so the order has ties.
struct TBigFile {
  TBigFile() {
    dir = fs::temp_directory_path() / "morvelt-bench-records-big";
    fs::create_directories(dir);
    path = (dir / "Grande.zkd").string();
    TRecordsStore::writeEmptyFile(path);
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    SQLite::Transaction t(db);
    SQLite::Statement country(db, "insert into Paises values (?, ?)");
    for (int c = 1; c <= kCountries; ++c) {
      country.bind(1, c);
      country.bind(2, "País " + std::to_string(c));
      country.exec();
      country.reset();
    }
    SQLite::Statement place(db, "insert into LugaresGeo values (?, ?, ?, 0, ?, ?, ?, '')");
    for (int l = 1; l <= kPlaces; ++l) {
      place.bind(1, l);
      place.bind(2, 1 + l % kCountries);
      place.bind(3, "Lugar " + std::to_string(l));
      place.bind(4, std::to_string(l % 25 - 12));
      place.bind(5, std::to_string(-60 + (l % 120)) + ",25");
      place.bind(6, std::to_string(-170 + (l % 340)) + ".5");
      place.exec();
      place.reset();
    }
    SQLite::Statement person(db, "insert into Personas values (?, ?, ?, ?, 0, 0, ?, ?, '')");
    SQLite::Statement event(
        db, "insert into Eventos values (?, ?, ?, ?, 'Nacimiento', 0, 1, 1, 0, 1, 0, ?, '0', '')");
    for (int p = 1; p <= kPeople; ++p) {
      person.bind(1, p);
      person.bind(2, "Nombre" + std::to_string(p % 997));
      person.bind(3, "Apellido" + std::to_string(p % 4001));
      person.bind(4, p % 5);
      person.bind(5, 2 * p);
      person.bind(6, p % 2);
      person.exec();
      person.reset();
      for (int k = 0; k < 2; ++k) {
        event.bind(1, 2 * p + k);
        event.bind(2, 1 + (p * 7 + k) % kPlaces);
        event.bind(3, p);
        event.bind(4, k == 0 ? 1 : 0);
        event.bind(5, std::to_string(10000 + p % 40000) + ".5");
        event.exec();
        event.reset();
      }
    }
    t.commit();
  }
  ~TBigFile() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string path;
};

const TBigFile& bigFile() {
  static const TBigFile f;
  return f;
}

// The floor: one join reading every field the listing prints, nothing else.
void BM_BareJoin(benchmark::State& s) {
  const std::string& path = bigFile().path;
  for (auto _ : s) {
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement q(
        db,
        "select p.IdPersona, p.Nombre, p.Apellido, p.Sexo, p.IsMain, e.DateEvento, e.Is_GMT, "
        "l.Nombre, pa.Nombre, l.Lat, l.Lon, l.TZ from personas p "
        "left join eventos e on e.IdEvento = p.Id_EventoNatal "
        "left join lugaresgeo l on l.IdLugarGeo = e.Id_LugarGeo "
        "left join paises pa on pa.IdPais = l.Id_Pais order by p.nombre, p.apellido, p.IdPersona");
    std::size_t bytes = 0;
    while (q.executeStep())
      for (int c = 0; c < q.getColumnCount(); ++c) bytes += q.getColumn(c).getString().size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_BareJoin)->Unit(benchmark::kMillisecond);

// "morvelt-cli records --file F --format json|csv" in-process, its output thrown away.
void BM_CliRecords(benchmark::State& s) {
  const std::string& path = bigFile().path;
  const char* format = s.range(0) ? "csv" : "json";
  TNullBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  for (auto _ : s)
    benchmark::DoNotOptimize(cli::runCli({"records", "--file", path, "--format", format}, out, err));
}
BENCHMARK(BM_CliRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The time module's event list of one person.
void BM_EventsOfPerson(benchmark::State& s) {
  TRecordsStore store;
  store.open(bigFile().path, TRecordsOpenMode::kReadOnly);
  std::int32_t id = 1;
  for (auto _ : s) {
    benchmark::DoNotOptimize(store.eventsOfPerson(id));
    id = id % kPeople + 7919;
  }
}
BENCHMARK(BM_EventsOfPerson)->Unit(benchmark::kMicrosecond);

// The record window's place list with counts, unfiltered and with a typed filter.
void BM_PlacesWithEventCounts(benchmark::State& s) {
  TRecordsStore store;
  store.open(bigFile().path, TRecordsOpenMode::kReadOnly);
  const std::string filter = s.range(0) ? "12" : "";
  for (auto _ : s) benchmark::DoNotOptimize(store.placesWithEventCounts(filter, 0));
}
BENCHMARK(BM_PlacesWithEventCounts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The main window's record list: opening the file (every person read, the grid filled) and a
// name typed into the filter (the query run again, the grid refilled).
void BM_RecordListOpen(benchmark::State& s) {
  TRecordedMessages messages;
  TRecordsStore store(&messages);
  TSettingsData settings;
  TRecordList list(store, messages, settings);
  for (auto _ : s) benchmark::DoNotOptimize(list.openFile(bigFile().path, TResetKind::kFull));
  s.counters["rows"] = static_cast<double>(list.rows().size());
}
BENCHMARK(BM_RecordListOpen)->Unit(benchmark::kMillisecond);

void BM_RecordListNameFilter(benchmark::State& s) {
  TRecordedMessages messages;
  TRecordsStore store(&messages);
  TSettingsData settings;
  TRecordList list(store, messages, settings);
  list.openFile(bigFile().path, TResetKind::kFull);
  const char* typed[] = {"No", "Nombre1", "Nombre12", "Nombre123"};
  int k = 0;
  for (auto _ : s) {
    list.filter().nombre = typed[k++ % 4];
    list.nameChanged();
    benchmark::DoNotOptimize(list.rows().size());
  }
}
BENCHMARK(BM_RecordListNameFilter)->Unit(benchmark::kMillisecond);

// "ST" on the whole list, then the grid refilled with every row marked.
void BM_RecordListSelectAll(benchmark::State& s) {
  TRecordedMessages messages;
  TRecordsStore store(&messages);
  TSettingsData settings;
  TRecordList list(store, messages, settings);
  list.openFile(bigFile().path, TResetKind::kFull);
  for (auto _ : s) {
    list.selectAll();
    list.fillGrid();
    benchmark::DoNotOptimize(list.selection().size());
    s.PauseTiming();
    list.clearChartSlots();
    s.ResumeTiming();
  }
}
BENCHMARK(BM_RecordListSelectAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(
      argc, argv,
      {{"BM_CliRecords/0", "BM_BareJoin", "records --format json / bare join", 3.0},
       {"BM_CliRecords/1", "BM_BareJoin", "records --format csv / bare join", 3.0}});
}
