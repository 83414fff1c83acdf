// Records files of 100 000 people, made by the benchmark itself in the example file's schema:
// the people listing of morvelt-cli against the bare SQLite join that reads the same fields,
// one person's events, and the place list with event counts (refilled on every key typed in
// the record window's place filter).
// Goals: listing <= 3 x the bare join; one person's events <= 1 ms; places with counts <= 20 ms.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "bench/BigRecordsFile.h"
#include "bench/RatioReporter.h"
#include "bench/TempFolder.h"
#include "cli/Commands.h"
#include "common/RecordedMessages.h"
#include "core/Settings.h"
#include "mainwin/RecordList.h"
#include "records/RecordsStore.h"

namespace {

using namespace morvelt;

constexpr int kPeople = bench::kBigPeople;

// Swallows what the listing prints: the benchmark measures reading and formatting, not a disk.
class TNullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct TBigFile {
  TBigFile() { bench::writeBigRecordsFile(path); }
  bench::TTempFolder dir{"records-big"};
  std::string path = dir.file("Grande.zkd");
};

// Made by main() before any benchmark runs, so that no timing includes writing the file.
const TBigFile* gBigFile = nullptr;

const TBigFile& bigFile() { return *gBigFile; }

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
    benchmark::DoNotOptimize(
        cli::runCli({"records", "--file", path, "--format", format}, out, err));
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

// The first place list after the file changed: the events per place are counted again.
void BM_PlacesWithEventCountsAfterAWrite(benchmark::State& s) {
  TRecordsStore store;
  store.open(bigFile().path);
  int mark = 0;
  for (auto _ : s) {
    s.PauseTiming();
    store.setGroupMark(mark++ % 5, {1});
    s.ResumeTiming();
    benchmark::DoNotOptimize(store.placesWithEventCounts("", 0));
  }
}
BENCHMARK(BM_PlacesWithEventCountsAfterAWrite)->Unit(benchmark::kMillisecond);

// What the grid shows first: the rows of one screen, read as the view asks for them.
void readScreenful(const TRecordList& list) {
  for (int i = 0; i < std::min(list.rowCount(), 50); ++i) benchmark::DoNotOptimize(list.row(i));
}

// The main window's record list: opening the file (the filter query run, the first screenful
// of rows read) and a name typed into the filter (the query run again, the first rows read).
void BM_RecordListOpen(benchmark::State& s) {
  TRecordedMessages messages;
  TRecordsStore store(&messages);
  TSettingsData settings;
  TRecordList list(store, messages, settings);
  for (auto _ : s) {
    benchmark::DoNotOptimize(list.openFile(bigFile().path, TResetKind::kFull));
    readScreenful(list);
  }
  s.counters["rows"] = static_cast<double>(list.rowCount());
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
    readScreenful(list);
  }
}
BENCHMARK(BM_RecordListNameFilter)->Unit(benchmark::kMillisecond);

// Opening the file alone (the checks of the store), the floor under BM_RecordListOpen.
void BM_StoreOpen(benchmark::State& s) {
  TRecordsStore store;
  for (auto _ : s) benchmark::DoNotOptimize(store.open(bigFile().path));
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond);

// The rows "Calcular" of a profile list of everyone reads before its charts are computed.
void BM_LoadSubjectsOfEveryone(benchmark::State& s) {
  TRecordsStore store;
  store.open(bigFile().path, TRecordsOpenMode::kReadOnly);
  std::vector<std::int32_t> ids(kPeople);
  for (int i = 0; i < kPeople; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
  for (auto _ : s) benchmark::DoNotOptimize(store.loadSubjects(ids, false, {}));
}
BENCHMARK(BM_LoadSubjectsOfEveryone)->Unit(benchmark::kMillisecond);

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
  const TBigFile file;
  gBigFile = &file;
  return bench::runWithRatios(
      argc, argv,
      {{"BM_CliRecords/0", "BM_BareJoin", "records --format json / bare join", 3.0},
       {"BM_CliRecords/1", "BM_BareJoin", "records --format csv / bare join", 3.0}});
}
