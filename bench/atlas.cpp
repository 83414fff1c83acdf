// Atlas search as the record window runs it on every key typed: the whole shipped atlas, queries
// from one letter (the most places under one prefix) to whole names in several languages. The
// goal is 5 ms per query. The baseline is one indexed exact-name lookup with SQLite, which any
// atlas search must do at least once.

#include "records/Atlas.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

#include <string>

#include "records/PlaceZone.h"

namespace {

using namespace morvelt;

const std::string& atlasPath() {
  static const std::string path = std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName;
  return path;
}

void BM_RawExactLookup(benchmark::State& state) {
  SQLite::Database db(atlasPath(), SQLite::OPEN_READONLY);
  for (auto _ : state) {
    SQLite::Statement q(db, "SELECT place FROM names WHERE folded = ?1");
    q.bind(1, "madrid");
    int rows = 0;
    while (q.executeStep()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_RawExactLookup)->Unit(benchmark::kMicrosecond);

const char* const kQueries[] = {"s",       "sa",     "san", "san j",       "Nueva York",   "Múnich",
                                "Sevilla", "london", "xq",  "Springfield", "Buenos Aires", "kø"};

void BM_AtlasSearch(benchmark::State& state) {
  TAtlas atlas;
  if (!atlas.open(atlasPath())) {
    state.SkipWithError("no atlas");
    return;
  }
  const char* query = kQueries[state.range(0)];
  state.SetLabel(query);
  for (auto _ : state) benchmark::DoNotOptimize(atlas.search(query, 20));
}
BENCHMARK(BM_AtlasSearch)->DenseRange(0, std::size(kQueries) - 1)->Unit(benchmark::kMicrosecond);

// The zone of a records place that did not come from the atlas: the nearest atlas place of its
// country, worked out once per place.
void BM_NearestPlaceOfCountry(benchmark::State& state) {
  TAtlas atlas;
  if (!atlas.open(atlasPath())) {
    state.SkipWithError("no atlas");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(atlas.nearest(40.3, -3.73, "ES"));
}
BENCHMARK(BM_NearestPlaceOfCountry)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
