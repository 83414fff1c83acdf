// The cost of one refresh after a step of the moment, against what a step cannot avoid. A step
// changes the event moment only: the refresh reads the loaded record (kept while the file does
// not change), lets the time module re-read its state, computes the event record (the natal
// chart is kept: nothing it depends on changed), copies both into Radix 1 and Radix 2, runs the
// dynamic step and finds the three aspect lists. The floor is one event chart at consecutive
// moments plus the three aspect lists of the two charts, with the same settings.
// Goal: a time step's refresh costs at most 1.3 times its floor, so animation at 50 ms never
// lags. "allocs" counts heap allocations per iteration.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "bench/TempFolder.h"
#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "mainwin/ChartSlots.h"
#include "records/Pendrel.h"

using namespace morvelt;
using bench::gAllocations;

namespace {

constexpr double kNow = 45366.75;

// The example records file in a folder of its own, one record loaded into slot A.
struct TBench {
  TBench() {
    const std::string file = dir.file("Datos.zkd");
    std::filesystem::copy_file(std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd", file,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string base = dir.path().string() + "/";
    state = std::make_unique<TAppState>(makeFolders(base, base, base), messages);
    state->matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    resetSettings(state->settings, state->folders, state->matDigDefault);
    list = std::make_unique<TRecordList>(store, messages, state->settings.data);
    list->openFile(file, TResetKind::kFull);
    TChartSlotsHooks hooks;
    hooks.now = [] { return kNow; };
    charts = std::make_unique<TChartSlots>(*state, store, *list, hooks);
    TPendrelHooks ph;
    ph.refresh = [this] { charts->refresh(); };
    ph.currentSlotRecord = [this] { return charts->currentSlotRecord(); };
    ph.now = [] { return kNow; };
    pendrel = std::make_unique<TPendrel>(*state, store, charts->calc(), ph);
    charts->setPendrel(pendrel.get());
    charts->modules().add(TRefreshStage::kRecordLoaded, "Pendrel", [this] { pendrel->reload(); });
    charts->fileOpened();
    charts->loadRecord(2);
    pendrel->setUnit(TStepUnit::kHor);
  }
  ~TBench() {
    charts.reset();
    store.close();
  }

  bench::TTempFolder dir{"refresh"};
  TRecordedMessages messages;
  TRecordsStore store{&messages};
  std::unique_ptr<TAppState> state;
  std::unique_ptr<TRecordList> list;
  std::unique_ptr<TChartSlots> charts;
  std::unique_ptr<TPendrel> pendrel;
};

TBench& bench() {
  static TBench b;
  return b;
}

void countAllocations(benchmark::State& s, long before) {
  s.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                            benchmark::Counter::kAvgIterations);
}

// ">" in the time module: one hour forward, then the whole refresh.
void BM_StepAndRefresh(benchmark::State& s) {
  TBench& b = bench();
  b.pendrel->step(+1);
  const long before = gAllocations.load();
  for (auto _ : s) {
    b.pendrel->step(+1);
    benchmark::DoNotOptimize(b.state->aspects.cross.size());
  }
  countAllocations(s, before);
  s.counters["aspects"] =
      static_cast<double>(b.state->aspects.natal.size() + b.state->aspects.dynamic.size() +
                          b.state->aspects.cross.size());
}
BENCHMARK(BM_StepAndRefresh)->Unit(benchmark::kMicrosecond);

// The floor: the event chart at consecutive hours and the three aspect lists, on subjects of
// its own so the refresh's charts stay as they are.
void BM_EventChartAndAspects(benchmark::State& s) {
  TBench& b = bench();
  b.charts->refresh();
  TChartCalc& calc = b.charts->calc();
  const TSettings& set = b.state->settings;
  const int din = set.data.IdSysHousesDin;
  const TAspectOptions options = aspectOptions(set);
  TDataRegistro natal;
  TDataRegistro event;
  natal.assign(b.state->rx1);
  event.assign(b.state->eventRecord);
  TAspectLists lists;
  calc.compute(event, din);
  computeAll(lists, natal.astro(), event.astro(), set.aspNat, set.aspDin, set.aspNatDin, options);
  const long before = gAllocations.load();
  for (auto _ : s) {
    event.evento.dateEvento += 1.0 / 24.0;
    calc.compute(event, din);
    computeAll(lists, natal.astro(), event.astro(), set.aspNat, set.aspDin, set.aspNatDin, options);
    benchmark::DoNotOptimize(lists.cross.size());
  }
  countAllocations(s, before);
}
BENCHMARK(BM_EventChartAndAspects)->Unit(benchmark::kMicrosecond);

// The same refresh with Radix 2 made a dynamic chart (solar arc: one more chart inside).
void BM_StepAndRefreshSolarArc(benchmark::State& s) {
  TBench& b = bench();
  b.charts->setEditedRadix(1);
  b.charts->setRadixValues(1, 0, 0, kDirecta);
  b.charts->chooseDynamic(dynamicsListPosition(kDinArcoSolar), false);
  for (auto _ : s) {
    b.pendrel->step(+1);
    benchmark::DoNotOptimize(b.state->aspects.cross.size());
  }
  b.charts->setRadixValues(0, 0, 0, kDirecta);
}
BENCHMARK(BM_StepAndRefreshSolarArc)->Unit(benchmark::kMicrosecond);

// The parts of the refresh beside the charts, each alone: reading the record and the time
// module's state, and the three aspect lists.
void BM_ReadRecordAndEvents(benchmark::State& s) {
  TBench& b = bench();
  const std::int32_t id = b.charts->loadedId();
  for (auto _ : s) {
    if (const auto r = b.store.readSubject(id, false, {-1, 0.0, kNow}))
      r->copyTo(b.state->loadedRecord);
    b.pendrel->reload();
    benchmark::DoNotOptimize(b.pendrel->allEvents().size());
  }
}
BENCHMARK(BM_ReadRecordAndEvents)->Unit(benchmark::kMicrosecond);

void BM_ThreeAspectLists(benchmark::State& s) {
  TBench& b = bench();
  b.charts->refresh();
  const TSettings& set = b.state->settings;
  const TAspectOptions options = aspectOptions(set);
  for (auto _ : s) {
    computeAll(b.state->aspects, b.state->rx1.astro(), b.state->rx2.astro(), set.aspNat, set.aspDin,
               set.aspNatDin, options);
    benchmark::DoNotOptimize(b.state->aspects.cross.size());
  }
}
BENCHMARK(BM_ThreeAspectLists)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"BM_StepAndRefresh", "BM_EventChartAndAspects",
                                "time step refresh / (event chart + three aspect lists)", 1.3},
                               {"BM_StepAndRefreshSolarArc", "BM_EventChartAndAspects",
                                "solar arc refresh / (event chart + three aspect lists)", 0}});
}
