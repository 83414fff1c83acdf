// Rebuilding the four pages of "Detalles Aspectos" after a filter change, as happens on every
// step of the strength value, for two 27-item charts with every kind enabled and every item
// selected. Set against the one thing the pages cannot avoid: finding the aspects themselves.
// Goal: the four pages in 2 ms or less, so dragging the strength value stays smooth.

#include <benchmark/benchmark.h>

#include "analysis/AspectLists.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"

using namespace morvelt;

namespace {

TAspectSet wideSet() {
  // Generous orbs, so the lists are as long as users ever see them.
  TAspectSet s = makeAspectSet();
  const double orbs[19] = {8, 1, 2, 2, 5, 1, 7, 1, 7, 2, 3, 1, 8, 1, 1, 1, 1, 2, 2};
  for (int k = 0; k < kAspectKindCount; ++k) {
    s[k].orb = orbs[k];
    s[k].peso = 3;
  }
  return s;
}

struct TCharts {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro natal, dynamic;
  TAspectSet set = wideSet();
  TAspectLists lists;
  TWheelInput in;

  TCharts() {
    natal.data.id = 1;
    natal.evento.dateEvento = encodeDayNumber({1975, 6, 21, 14, 30, 0, 0});
    natal.evento.tz = 1.0;
    natal.lugar.lat = 40.4168;
    natal.lugar.lon = -3.7038;
    dynamic.data.id = 0;
    dynamic.evento = natal.evento;
    dynamic.evento.dateEvento = encodeDayNumber({2024, 3, 10, 9, 0, 0, 0});
    dynamic.lugar = natal.lugar;
    calc.compute(natal, 0);
    calc.compute(dynamic, 0);
    computeAll(lists, natal.astro(), dynamic.astro(), set, set, set, {});
    in.rx1 = &natal;
    in.rx2 = &dynamic;
    in.aspNat = &lists.natal;
    in.aspDin = &lists.dynamic;
    in.aspNatDin = &lists.cross;
    in.options.kindEnabled = TWheelOptions::allKinds();
    for (TWheelFilter* f : {&in.filterRx1, &in.filterRx2})
      for (TView& c : f->cusps) c.selected = true;
  }
};

void BM_FourAspectPages(benchmark::State& state) {
  TCharts c;
  std::array<TAspectPageList, kAspectPageCount> pages;
  TAspectListOptions o;
  o.criterion = 2;
  o.descending = true;
  o.fuerza = o.fuerzaRango = o.orbe = o.peso = o.pond = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    // A new strength value each time, as while the user drags it.
    o.strength.value = (step++ % 20) * 5;
    for (int p = 0; p < kAspectPageCount; ++p) buildAspectPage(pages[p], c.in, p, o);
    benchmark::DoNotOptimize(pages[0].lines.data());
  }
  state.counters["aspects"] =
      double(c.lists.natal.size() + c.lists.dynamic.size() + c.lists.cross.size());
  state.SetLabel(state.range(0) ? "all columns" : "no columns");
}
BENCHMARK(BM_FourAspectPages)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FindAspects(benchmark::State& state) {
  TCharts c;
  for (auto _ : state) {
    computeAll(c.lists, c.natal.astro(), c.dynamic.astro(), c.set, c.set, c.set, {});
    benchmark::DoNotOptimize(c.lists.cross.data());
  }
}
BENCHMARK(BM_FindAspects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
