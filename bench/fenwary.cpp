// Loading a ten-year daily contact file into the trend agenda and recomputing its aggregates after
// a filter change. What a load cannot avoid is reading the bytes and splitting them at line ends;
// the goals are at least a million lines a second for the whole load and at most 50 ms for a
// filter change over a million contacts.

#include "timeseries/Fenwary.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/TempFolder.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "timeseries/DailyContacts.h"
#include "timeseries/StreamFile.h"

using namespace morvelt;

namespace {

const std::string& contactFilePath() {
  static const std::string path = bench::runFolder().file("contactos.csv");
  return path;
}

// Ten years, every item, cusp and kind with generous orbs: some 3 million lines.
std::int64_t makeFile() {
  static std::int64_t lines = [] {
    TEphemeris ephemeris;
    TRecordedMessages messages;
    TChartCalc calc(ephemeris, messages);
    TDataRegistro natal;
    natal.evento.dateEvento = encodeDayNumber({1985, 7, 14, 14, 0, 0, 0});
    natal.lugar.lat = -34.6;
    calc.compute(natal, 0);
    TDailyContactsRequest r;
    r.natal = &natal.astro();
    r.event = natal.evento;
    r.place = natal.lugar;
    for (TSetupAspecto& a : r.crossSet) {
      a.orb = 4;
      a.peso = 3;
    }
    r.firstDay = std::int64_t(encodeDate(2020, 1, 1));
    r.lastDay = std::int64_t(encodeDate(2029, 12, 31));
    r.selection.natalItems.fill(true);
    r.selection.natalCusps.fill(true);
    r.selection.transitItems.fill(true);
    r.selection.kinds.fill(true);
    TStreamFile file;
    file.open(contactFilePath().c_str());
    const std::atomic<bool> stop{false};
    const TDailyContactsResult result = runDailyContacts(
        r, [&](std::string_view s) { file.write(s); }, {}, stop);
    file.commit();
    return result.lines;
  }();
  return lines;
}

// The floor: the file's bytes read in blocks and its line ends found.
void BM_ReadAndSplitLines(benchmark::State& state) {
  const std::int64_t lines = makeFile();
  std::vector<char> buf(std::size_t(4) << 20);
  for (auto _ : state) {
    std::FILE* f = std::fopen(contactFilePath().c_str(), "rb");
    std::int64_t n = 0;
    std::size_t got = 0;
    while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0)
      for (const char* p = buf.data();
           (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(buf.data() + got - p))));
           ++p)
        ++n;
    std::fclose(f);
    benchmark::DoNotOptimize(n);
  }
  state.counters["lines/s"] =
      benchmark::Counter(double(lines) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LoadContactFile(benchmark::State& state) {
  const std::int64_t lines = makeFile();
  for (auto _ : state) {
    TFenwaryData data;
    TContactFileLoad load = loadContactFile(contactFilePath().c_str(), data.tokens(), {});
    data.add(std::move(load.contacts), "bench");
    benchmark::DoNotOptimize(data.contacts().data());
  }
  state.counters["lines"] = double(lines);
  state.counters["lines/s"] =
      benchmark::Counter(double(lines) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// One filter change: every contact of the ten years tested, the transit filter on two items.
void BM_FilterChange(benchmark::State& state) {
  makeFile();
  TFenwaryData data;
  TContactFileLoad load = loadContactFile(contactFilePath().c_str(), data.tokens(), {});
  data.add(std::move(load.contacts), "bench");
  TFenwaryFilter f;
  f.first = data.firstDay();
  f.last = data.lastDay();
  f.transit.assign(data.tokens().size(), false);
  f.transit[std::size_t(data.tokens().find("Sat"))] = state.range(0) != 0;
  f.transit[std::size_t(data.tokens().find("Júp"))] = state.range(0) != 0;
  TOverallMax overall;
  for (auto _ : state) {
    TFenwaryAggregates a = aggregate(data, f, 60, true, overall);
    benchmark::DoNotOptimize(a.dayTotal);
  }
  state.counters["contacts"] = double(data.contacts().size());
}

BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadContactFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
