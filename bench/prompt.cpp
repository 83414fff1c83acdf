// Expanding a prompt template that uses every placeholder, for two 27-item charts with their full
// aspect lists, all selected. With "GPA" on this runs at every key press in the editor, so it must
// feel instant (goal: under 5 ms). Set against the aspect lists of the same pair, which every
// refresh computes anyway.
//
// Then the growth with the template's size: a template of 100 KB to 1 MB of prose with names,
// item placeholders and stray brackets (one left open at the start), expanded without aspects.
// The goal is linear growth: the fitted complexity printed after the runs is O(N) with a small
// RMS, N being the template's bytes, and the time per byte stays the same from 100 KB to 1 MB.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "common/RecordedMessages.h"
#include "core/AspectSet.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "core/Ephemeris.h"
#include "text/PromptExpansion.h"

using namespace morvelt;

namespace {

TAspectSet wideSet() {
  TAspectSet s = makeAspectSet();
  for (int k = 0; k < kAspectKindCount; ++k) {
    s[k].orb = k == 0 || k == 12 ? 8 : 3;
    s[k].peso = 5;
  }
  return s;
}

// Every placeholder of the vocabulary once, each on its own line.
std::string everyPlaceholder() {
  std::string t =
      "[nombre] [apellido] [edad] [edad_mes] [genero] [fecha_nac] [hora_nac] [lugar_nac]\n"
      "[nombre_2] [apellido_2] [edad_2] [edad_mes_2] [genero_2] [fecha_nac_2] [hora_nac_2] "
      "[lugar_nac_2]\n[afinidad]\n[afinidad_dist]\n";
  for (int i = 0; i < kItemCount; ++i) {
    const std::string s(promptStem(i));
    for (const char* part : {"", "_pos", "_sig", "_sig_pp", "_reg", "_ocu"})
      t += "[" + s + part + "] [" + s + part + (*part ? "2" : "") + "]\n";
  }
  for (int m = 1; m <= kAspectModeCount; ++m) t += std::string(aspectModePlaceholder(m)) + "\n";
  for (int k = 1; k <= kCountKindCount; ++k) t += std::string(countPlaceholder(k)) + "\n";
  return t + "[valor_cuspides_Rx1]\n[valor_cuspides_Rx2]\n";
}

struct TPromptPair {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro rx1, rx2;
  TAspectSet set = wideSet();
  TDignityMatrix matrix = rulershipMatrix(kDefaultRulershipSystem);
  TAspectLists lists;
  TViewList items = makeViewList(kItemCount);

  TPromptPair() {
    calc.setHousePlacement(housePlacement(matrix, set, {}));
    rx1.data.nombre = "Ana";
    rx1.evento.dateEvento = encodeDayNumber({1975, 6, 21, 14, 30, 0, 0});
    rx1.evento.tz = 1.0;
    rx1.lugar.lat = 40.4168;
    rx1.lugar.lon = 3.7038;
    rx2.evento = rx1.evento;
    rx2.evento.dateEvento = encodeDayNumber({2024, 3, 10, 9, 0, 0, 0});
    rx2.lugar = rx1.lugar;
    calc.compute(rx1, 0);
    calc.compute(rx2, 0);
    for (TView& v : items) v.peso = 3;
    computeAll(lists, rx1.astro(), rx2.astro(), set, set, set, {});
  }
};

void BM_ExpandEveryPlaceholder(benchmark::State& state) {
  TPromptPair p;
  const TAspectSelection selection = selectEverything(p.lists);
  const std::string text = everyPlaceholder();
  TPromptOptions o;
  o.fuerza = o.pesoPond = o.orbe = true;
  o.now = encodeDate(2025, 6, 1);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string out =
        expandPrompt(text, {p.rx1, p.rx2, p.lists.natal, p.lists.cross, selection, p.items}, o);
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["aspects"] = double(p.lists.natal.size() + p.lists.cross.size());
  state.counters["prompt_bytes"] = double(size);
}
BENCHMARK(BM_ExpandEveryPlaceholder)->Unit(benchmark::kMillisecond);

// Prose of `bytes` bytes: a user's long text with placeholders and brackets that are not ones.
std::string largeTemplate(std::size_t bytes) {
  const std::string paragraph =
      "[nombre] [apellido], con el [Sol] en [Sol_sig] ([Sol_pos]) y la [Lun] en [Lun_sig2], "
      "nació en [lugar_nac]. Notas [sin cerrar] y [corchetes [anidados]] que no son nada; "
      "[Júp_ocu] y [Sat_reg]. Texto libre que el usuario escribe entre medio, sin marcas.\n";
  std::string t = "[ abierto al principio: ";
  while (t.size() < bytes) t += paragraph;
  t.resize(bytes);
  return t;
}

void BM_ExpandLargeTemplate(benchmark::State& state) {
  TPromptPair p;
  const TAspectSelection none;
  const std::string text = largeTemplate(std::size_t(state.range(0)) * 1024);
  TPromptOptions o;
  o.now = encodeDate(2025, 6, 1);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string out =
        expandPrompt(text, {p.rx1, p.rx2, p.lists.natal, p.lists.cross, none, p.items}, o);
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0) * 1024);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
  state.counters["prompt_bytes"] = double(size);
}
BENCHMARK(BM_ExpandLargeTemplate)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(700)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_AspectListsOfThePair(benchmark::State& state) {
  TPromptPair p;
  for (auto _ : state) {
    computeAll(p.lists, p.rx1.astro(), p.rx2.astro(), p.set, p.set, p.set, {});
    benchmark::DoNotOptimize(p.lists.cross.data());
  }
}
BENCHMARK(BM_AspectListsOfThePair)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
