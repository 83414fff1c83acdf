// "Calcular" of a 1,000-record profile list against its floor, and the synastry of a main record
// with the same list. The floor is what the job cannot avoid: one query that reads the list's
// rows and the chart calculations themselves in a plain loop on one thread. Goals: one worker
// within 1.3 times the floor; two workers within 0.6 of one worker's time (on a machine whose
// two cores are free). The records file is generated: 1,000 people born 1900-2000 at 40 places.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/TempFolder.h"
#include "common/RecordedMessages.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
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

}  // namespace

BENCHMARK(floorLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calcular)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(synastry)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
