// Records store against the example file: opening (header checks, table check and the quick
// integrity check), the person list, loading a subject, and the place list with event counts
// that the record window refills on every key typed in its filter. The baseline is a bare
// SQLite open plus one select of all persons, which any records reader must do.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

#include "records/ExampleFiles.h"
#include "records/RecordsStore.h"

namespace {

using namespace morvelt;

const std::string& examplePath() {
  static const std::string path = exampleRecordsPath(MORVELT_DATA_DIR);
  return path;
}

void BM_RawOpenAndSelectPersons(benchmark::State& state) {
  for (auto _ : state) {
    SQLite::Database db(examplePath(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "select * from personas order by nombre,apellido");
    int rows = 0;
    while (q.executeStep()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_RawOpenAndSelectPersons);

void BM_StoreOpen(benchmark::State& state) {
  TRecordsStore store;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.open(examplePath(), TRecordsOpenMode::kReadOnly));
  }
}
BENCHMARK(BM_StoreOpen);

void BM_PersonList(benchmark::State& state) {
  TRecordsStore store;
  store.open(examplePath(), TRecordsOpenMode::kReadOnly);
  for (auto _ : state) benchmark::DoNotOptimize(store.loadPersonList(true));
}
BENCHMARK(BM_PersonList);

void BM_LoadSubject(benchmark::State& state) {
  TRecordsStore store;
  store.open(examplePath(), TRecordsOpenMode::kReadOnly);
  for (auto _ : state) benchmark::DoNotOptimize(store.readSubject(1, false, {}));
}
BENCHMARK(BM_LoadSubject);

void BM_PlacesWithEventCounts(benchmark::State& state) {
  TRecordsStore store;
  store.open(examplePath(), TRecordsOpenMode::kReadOnly);
  const std::string filter = state.range(0) ? "an" : "";
  for (auto _ : state) benchmark::DoNotOptimize(store.placesWithEventCounts(filter, 0));
}
BENCHMARK(BM_PlacesWithEventCounts)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
