// Ten years of daily contacts for one natal chart, every item, cusp and aspect kind selected,
// written as the daily contact file; set against the floor of the same work without writing
// (the transit chart and its cross aspects per day), which no file can avoid. Goals: writing adds
// at most 30 % to the floor, and two workers take at most 0.6 of one worker's time.
//
// The file goes to a private temporary folder, or where MORVELT_BENCH_OUT says: on a memory file
// system (/dev/shm) the figures leave out what the disk's file system adds to taking the bytes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/TempFolder.h"
#include "bench/TypicalAspectSet.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "timeseries/DailyContacts.h"
#include "timeseries/StreamFile.h"

using namespace morvelt;

namespace {

struct TNatal {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro natal;
  TDailyContactsRequest request;

  TNatal() {
    natal.evento.dateEvento = encodeDayNumber({1985, 7, 14, 14, 0, 0, 0});
    natal.evento.tz = -3;
    natal.lugar.lat = -34.6;
    natal.lugar.lon = 58.38;
    calc.compute(natal, 0);
    request.natal = &natal.astro();
    request.event = natal.evento;
    request.place = natal.lugar;
    request.crossSet = bench::typicalAspectSet();
    request.firstDay = std::int64_t(encodeDate(2020, 1, 1));
    request.lastDay = std::int64_t(encodeDate(2029, 12, 31));
    request.selection.natalItems.fill(true);
    request.selection.natalCusps.fill(true);
    request.selection.transitItems.fill(true);
    request.selection.kinds.fill(true);
  }
};

TNatal& natal() {
  static TNatal n;
  return n;
}

void report(benchmark::State& state, const TDailyContactsResult& r, std::int64_t lines) {
  state.counters["days/s"] = benchmark::Counter(double(r.daysDone) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
  state.counters["lines/s"] =
      benchmark::Counter(double(lines) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["lines/day"] = double(lines) / double(r.daysDone);
}

// The floor: charts and cross aspects of every day, nothing formatted or written.
void BM_DailyContactsFloor(benchmark::State& state) {
  TDailyContactsRequest r = natal().request;
  r.threads = int(state.range(0));
  TDailyContactsResult result;
  std::int64_t contacts = 0;
  for (auto _ : state) {
    result = computeDailyContactsOnly(r);
    contacts = 0;
    for (const TViewPonderado& d : result.days) contacts += d.count;
  }
  report(state, result, contacts);
}

// The same days written as the daily contact file. Second argument 0: a new file (the one of the
// iteration before is removed outside the timing); 1: replacing the file of the iteration before,
// where the file system first puts the new file's bytes on the disk, so that a crash cannot leave
// the name with neither file whole.
void BM_DailyContactsFile(benchmark::State& state) {
  TDailyContactsRequest r = natal().request;
  r.threads = int(state.range(0));
  const bool replacing = state.range(1) != 0;
  const char* folder = std::getenv("MORVELT_BENCH_OUT");
  const std::string path = folder ? std::string(folder) + "/morvelt_bench_daily_contacts.csv"
                                  : bench::runFolder().file("contactos_diarios.csv");
  TDailyContactsResult result;
  const std::atomic<bool> stop{false};
  for (auto _ : state) {
    if (!replacing) {
      state.PauseTiming();
      std::remove(path.c_str());
      state.ResumeTiming();
    }
    TStreamFile file;
    file.open(path);
    result = runDailyContacts(
        r, [&](std::string_view s) { file.write(s); }, {}, stop);
    file.commit();
  }
  std::remove(path.c_str());
  report(state, result, result.lines);
}

// The same lines formatted and handed to a sink that keeps nothing: the file's share of the
// cost is what BM_DailyContactsFile adds to this.
void BM_DailyContactsFormatted(benchmark::State& state) {
  TDailyContactsRequest r = natal().request;
  r.threads = int(state.range(0));
  TDailyContactsResult result;
  const std::atomic<bool> stop{false};
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    result = runDailyContacts(
        r, [&](std::string_view s) { bytes += s.size(); }, {}, stop);
    benchmark::DoNotOptimize(bytes);
  }
  report(state, result, result.lines);
}

BENCHMARK(BM_DailyContactsFloor)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_DailyContactsFormatted)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_DailyContactsFile)
    ->ArgNames({"workers", "replacing"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
