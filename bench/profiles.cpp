// "Calcular" of a 1,000-record profile list against its floor, the synastry of a main record
// with the same list, and the control group: one control set of N recombined births against N
// full charts counting the same factors (goal: 0.2 of their time), the day edges it needs once,
// and a whole profile of 100,000 records with 100 control sets on two workers. The floor is what
// the job cannot avoid: one query that reads the list's rows and the chart calculations themselves
// in a plain loop on one thread. Goals: one worker within 1.3 times the floor; two workers within
// 0.6 of one worker's time (on a machine whose two cores are free). The records file is generated:
// 1,000 people born 1900-2000 at 40 places.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/BigRecordsFile.h"
#include "bench/RatioReporter.h"
#include "bench/TempFolder.h"
#include "common/RecordedMessages.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "profiles/ControlGroup.h"
#include "profiles/DayPositions.h"
#include "profiles/ListCalc.h"
#include "profiles/Synastry.h"

using namespace morvelt;

namespace {

constexpr int kPeople = 1000;

const std::string& recordsFile() {
  static const std::string path = [] {
    const std::string p = bench::runFolder().file("perfiles.zkd");
    TRecordsStore::writeEmptyFile(p);
    SQLite::Database db(p, SQLite::OPEN_READWRITE);
    std::mt19937 rng(7);
    SQLite::Transaction t(db);
    db.exec("insert into Paises values (1, 'País')");
    for (int l = 1; l <= 40; ++l) {
      SQLite::Statement q(db, "insert into LugaresGeo values (?, 1, ?, 0, ?, ?, ?, '')");
      q.bind(1, l);
      q.bind(2, "Lugar " + std::to_string(l));
      q.bind(3, std::to_string(static_cast<int>(rng() % 25) - 12));
      q.bind(4, std::to_string(static_cast<double>(rng() % 12000) / 100.0 - 60.0));
      q.bind(5, std::to_string(static_cast<double>(rng() % 36000) / 100.0 - 180.0));
      q.exec();
    }
    for (int i = 1; i <= kPeople; ++i) {
      SQLite::Statement p(db, "insert into Personas values (?, 'N', ?, 0, 0, 0, ?, 1, '')");
      p.bind(1, i);
      p.bind(2, "P" + std::to_string(i));
      p.bind(3, 1000 + i);
      p.exec();
      SQLite::Statement e(db,
                          "insert into Eventos values (?, ?, ?, 1, 'Nacimiento', 0, 1, 1, 0, 1, "
                          "0, ?, '', '')");
      e.bind(1, 1000 + i);
      e.bind(2, static_cast<int>(rng() % 40) + 1);
      e.bind(3, i);
      e.bind(4, std::to_string(static_cast<double>(rng() % 36500) + (rng() % 1440) / 1440.0));
      e.exec();
    }
    t.commit();
    return p;
  }();
  return path;
}

TCalcSetup benchSetup() {
  TCalcSetup s;
  resetSettings(s.settings, TFolders{}, rulershipMatrix(kDefaultRulershipSystem));
  return s;
}

std::vector<std::int32_t> allIds() {
  std::vector<std::int32_t> ids;
  for (int i = 1; i <= kPeople; ++i) ids.push_back(i);
  return ids;
}

// One query, then every chart in a plain loop with one calculator.
void floorLoop(benchmark::State& state) {
  TRecordsStore store;
  store.open(recordsFile(), TRecordsOpenMode::kReadOnly);
  const TCalcSetup setup = benchSetup();
  TRecordedMessages messages;
  TEphemeris ephemeris;
  TChartCalc calc(ephemeris, messages);
  wireHousePlacement(calc, setup.settings);
  TDataRegistro subject;
  const auto ids = allIds();
  for (auto _ : state) {
    const auto rows = *store.loadSubjects(ids, false, {});
    for (const TSubjectRow& r : rows) {
      r.copyTo(subject);
      calc.compute(subject, 0);
      benchmark::DoNotOptimize(subject.astro().planetas[0].lon);
    }
  }
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(kPeople),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void calcular(benchmark::State& state) {
  TRecordsStore store;
  store.open(recordsFile(), TRecordsOpenMode::kReadOnly);
  const TCalcSetup setup = benchSetup();
  std::vector<std::unique_ptr<TDataRegistro>> own;
  std::vector<TDataRegistro*> subjects;
  for (const std::int32_t id : allIds()) {
    own.push_back(std::make_unique<TDataRegistro>());
    own.back()->data.id = id;
    subjects.push_back(own.back().get());
  }
  TListCalcOptions options;
  options.threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const TListCalcResult r = calculateList(store, setup, subjects, options);
    benchmark::DoNotOptimize(r.complete);
  }
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(kPeople),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void synastry(benchmark::State& state) {
  TRecordsStore store;
  store.open(recordsFile(), TRecordsOpenMode::kReadOnly);
  const TCalcSetup setup = benchSetup();
  std::vector<std::unique_ptr<TDataRegistro>> own;
  std::vector<TDataRegistro*> subjects;
  for (const std::int32_t id : allIds()) {
    own.push_back(std::make_unique<TDataRegistro>());
    own.back()->data.id = id;
    subjects.push_back(own.back().get());
  }
  calculateList(store, setup, subjects, {});
  TSynastryInput in;
  in.mode = kMainToList;
  in.rule = kExcluir;
  in.mainId = 1;
  in.main = &own[0]->astro();
  for (const auto& s : own) in.records.push_back(s.get());
  in.crossSet = setup.settings.aspNatDin;
  in.options = aspectOptions(setup.settings);
  in.threads = static_cast<int>(state.range(0));
  std::size_t contacts = 0;
  for (auto _ : state) {
    const TSynastryResult r = computeSynastry(in);
    contacts = r.contacts.size();
    benchmark::DoNotOptimize(contacts);
  }
  state.counters["contacts"] = static_cast<double>(contacts);
}

// The births of the 1,000-record list, calculated once.
const std::vector<TControlBirth>& listBirths() {
  static const std::vector<TControlBirth> births = [] {
    TRecordsStore store;
    store.open(recordsFile(), TRecordsOpenMode::kReadOnly);
    std::vector<std::unique_ptr<TDataRegistro>> own;
    std::vector<TDataRegistro*> subjects;
    for (const std::int32_t id : allIds()) {
      own.push_back(std::make_unique<TDataRegistro>());
      own.back()->data.id = id;
      subjects.push_back(own.back().get());
    }
    calculateList(store, benchSetup(), subjects, {});
    std::vector<TControlBirth> out;
    for (const auto& s : own) out.push_back(controlBirth(*s));
    return out;
  }();
  return births;
}

std::vector<std::int64_t> birthDays(const std::vector<TControlBirth>& births) {
  std::vector<std::int64_t> days;
  for (const TControlBirth& b : births)
    days.push_back(static_cast<std::int64_t>(std::floor(b.universalDays)));
  return days;
}

// The floor: N recombined births as full charts, each counted into the profile's factors.
void fullCharts(benchmark::State& state) {
  const TCalcSetup setup = benchSetup();
  const std::vector<TFactor> factors = profileFactors(setup.settings.viewAPNat);
  const auto& births = listBirths();
  TRecordedMessages messages;
  TEphemeris ephemeris;
  TChartCalc calc(ephemeris, messages);
  wireHousePlacement(calc, setup.settings);
  TDataAstro chart;
  std::vector<std::int16_t> cells(factors.size());
  const bool withFactors = state.range(0) != 0;
  for (auto _ : state) {
    for (const TShuffledBirth& b : shuffledSet(births, kDefaultControlSeed, 0)) {
      TEvento e;
      e.isGMT = 1;
      e.dateEvento = fromLinearDays(b.universalDays);
      calc.compute(e, births[b.placeOf].place, chart, 0);
      if (withFactors) factorCells(chart, factors, cells.data());
      benchmark::DoNotOptimize(cells.data());
    }
  }
  state.counters["births/s"] = benchmark::Counter(static_cast<double>(births.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

// One control set of the same N births: bodies from the day edges, houses and sectors per birth.
void controlSet(benchmark::State& state) {
  const TCalcSetup setup = benchSetup();
  const std::vector<TFactor> factors = profileFactors(setup.settings.viewAPNat);
  const auto& births = listBirths();
  TDayPositions positions;
  positions.build(birthDays(births), setup, 1);
  TRecordedMessages messages;
  TWorkerCalc worker(setup, messages);
  TDataAstro chart;
  std::vector<std::int16_t> cells(factors.size());
  for (auto _ : state) {
    for (const TShuffledBirth& b : shuffledSet(births, kDefaultControlSeed, 0)) {
      positions.chartAt(b.universalDays, births[b.placeOf].place, 0, worker.calc(), chart);
      factorCells(chart, factors, cells.data());
      benchmark::DoNotOptimize(cells.data());
    }
  }
  state.counters["births/s"] = benchmark::Counter(static_cast<double>(births.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

// What a control group pays once: both edges of every day of the list.
void dayEdges(benchmark::State& state) {
  const TCalcSetup setup = benchSetup();
  const auto days = birthDays(listBirths());
  // The edges are computed on a worker thread: the process's CPU time counts them.
  for (auto _ : state) {
    TDayPositions positions;
    positions.build(days, setup, 1);
    state.counters["edges"] = static_cast<double>(positions.edgeCount());
  }
}

// "Calcular" of 100,000 records, their factors and a control group of 100 sets, on two workers.
void profile100k(benchmark::State& state) {
  const std::string path = bench::runFolder().file("perfiles-100k.zkd");
  if (!std::filesystem::exists(path)) bench::writeBigRecordsFile(path);
  TRecordsStore store;
  store.open(path, TRecordsOpenMode::kReadOnly);
  const TCalcSetup setup = benchSetup();
  const std::vector<TFactor> factors = profileFactors(setup.settings.viewAPNat);
  for (auto _ : state) {
    std::vector<std::unique_ptr<TDataRegistro>> own;
    std::vector<TDataRegistro*> subjects;
    for (int id = 1; id <= bench::kBigPeople; ++id) {
      own.push_back(std::make_unique<TDataRegistro>());
      own.back()->data.id = id;
      subjects.push_back(own.back().get());
    }
    TListCalcOptions calc;
    calc.threads = 2;
    calculateList(store, setup, subjects, calc);
    std::vector<const TDataAstro*> charts;
    std::vector<TControlBirth> births;
    for (const auto& s : own) {
      charts.push_back(&s->astro());
      births.push_back(controlBirth(*s));
    }
    const TFactorCells cells = chartCells(charts, factors);
    TControlOptions o;
    o.sets = 100;
    o.threads = 2;
    const TControlGroup g = buildControlGroup(births, cells, factors, setup, o);
    state.counters["sets"] = g.sets;
  }
}

}  // namespace

BENCHMARK(floorLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calcular)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(synastry)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(fullCharts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(controlSet)->Unit(benchmark::kMillisecond);
BENCHMARK(dayEdges)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(profile100k)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

int main(int argc, char** argv) {
  return bench::runWithRatios(
      argc, argv,
      {{"controlSet", "fullCharts/1", "one control set / N full charts with the same factors", 0.2},
       {"controlSet", "fullCharts/0", "one control set / N bare full charts", 0.0},
       {"dayEdges", "fullCharts/1", "day edges (once per control group) / N full charts", 0.0}});
}
