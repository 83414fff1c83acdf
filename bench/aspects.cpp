// What the refresh pays after every recalculation: the three aspect lists of a natal/dynamic
// pair, set against the one thing it cannot avoid, computing a chart (22 body positions and a
// house calculation in the ephemeris library). The lists should cost less than one chart and,
// once grown, allocate nothing; "allocs" counts heap allocations per iteration.

#include "core/Aspects.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/TypicalAspectSet.h"
#include "common/RecordedMessages.h"
#include "core/AspectSet.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "core/Ephemeris.h"

using bench::gAllocations;

using namespace morvelt;

namespace {

struct TPair {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro natal;
  TDataRegistro dynamic;
  TAspectSet set = bench::typicalAspectSet();
  TDignityMatrix matrix = rulershipMatrix(kDefaultRulershipSystem);

  TPair() {
    natal.evento.dateEvento = encodeDayNumber({1975, 6, 21, 14, 30, 0, 0});
    natal.evento.tz = 1.0;
    natal.lugar.lat = 40.4168;
    natal.lugar.lon = -3.7038;  // Madrid; stored west positive
    dynamic.evento = natal.evento;
    dynamic.evento.dateEvento = encodeDayNumber({2024, 3, 10, 9, 0, 0, 0});
    dynamic.lugar = natal.lugar;
    calc.compute(natal, 0);
    calc.compute(dynamic, 0);
  }
};

void BM_ComputeChart(benchmark::State& state) {
  TPair p;
  const bool withPlacement = state.range(0) != 0;
  if (withPlacement) p.calc.setHousePlacement(housePlacement(p.matrix, p.set, TDignityOptions{}));
  p.calc.compute(p.natal, 0);
  // Each iteration is a new moment, as when the time module steps: the library keeps the last
  // position of every body and would answer a repeated moment from that cache.
  const double start = p.natal.evento.dateEvento;
  int step = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    p.natal.evento.dateEvento = start + (step++ % 8760) / 24.0;
    p.calc.compute(p.natal, 0);
    benchmark::DoNotOptimize(p.natal.astro().asc);
  }
  state.counters["allocs"] =
      benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
  state.SetLabel(withPlacement ? "with house placement" : "ephemeris only");
}
BENCHMARK(BM_ComputeChart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ComputeAll(benchmark::State& state) {
  TPair p;
  TAspectLists lists;
  TAspectOptions options;
  options.TipoOrbe = int(state.range(0));
  computeAll(lists, p.natal.astro(), p.dynamic.astro(), p.set, p.set, p.set, options);
  const long before = gAllocations.load();
  for (auto _ : state) {
    computeAll(lists, p.natal.astro(), p.dynamic.astro(), p.set, p.set, p.set, options);
    benchmark::DoNotOptimize(lists.cross.data());
  }
  state.counters["allocs"] =
      benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["aspects"] =
      double(lists.natal.size() + lists.dynamic.size() + lists.cross.size());
  state.SetLabel(options.TipoOrbe == 1 ? "per-kind orbs" : "fixed orb 2");
}
BENCHMARK(BM_ComputeAll)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_HousePlacement(benchmark::State& state) {
  TPair p;
  fillHousePlacement(p.natal.astro(), p.matrix, p.set, TDignityOptions{});
  const long before = gAllocations.load();
  for (auto _ : state) {
    fillHousePlacement(p.natal.astro(), p.matrix, p.set, TDignityOptions{});
    benchmark::DoNotOptimize(p.natal.astro().planetas[0].occupied.data());
  }
  state.counters["allocs"] =
      benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HousePlacement)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
