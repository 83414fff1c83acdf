// "RF" over 7 days with cusps, Madrid. The lot search follows each lot with the exact-event engine
// (a position every five minutes plus the refinement of each passage; a position is the ARMC,
// obliquity, houses, Sun and Moon, twice for the speed); the comparison computes a full chart (21
// bodies and the houses) every 10 seconds and keeps the samples within 0.021 degrees, as the
// straightforward way would. Goal: at least 5 times faster than the full chart per sample.

#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/search/LotSearch.h"
#include "common/RecordedMessages.h"
#include "core/DayNumber.h"

using namespace morvelt;

namespace {

constexpr double kLat = 40.4168, kLonWest = 3.7038;
constexpr int kDays = 7;

// 39 natal points: 27 items and 12 cusps, spread over the circle.
std::vector<double> targets() {
  std::vector<double> t;
  for (int i = 0; i < 39; ++i) t.push_back(std::fmod(3.1 + i * 9.2307, 360.0));
  return t;
}

void lotSearch(benchmark::State& state) {
  TEphemeris eph;
  TRecordedMessages messages;
  TChartCalc calc(eph, messages);
  const double start = eph.julianDay(2024, 5, 1, 0.0);
  std::size_t found = 0;
  for (auto _ : state)
    found =
        lotContacts(calc, start, kDays, kLat, kLonWest, 0, true, true, targets()).contacts.size();
  state.counters["contacts"] = double(found);
}
BENCHMARK(lotSearch)->Unit(benchmark::kMillisecond)->Iterations(2);

void fullChartPerSample(benchmark::State& state) {
  TEphemeris eph;
  TRecordedMessages messages;
  TChartCalc calc(eph, messages);
  const double start = encodeDate(2024, 5, 1);
  const auto t = targets();
  std::size_t found = 0;
  TLugarGeo place;
  place.lat = kLat;
  place.lon = kLonWest;
  for (auto _ : state) {
    found = 0;
    for (int i = 0; i < kDays * 8640; ++i) {
      TEvento event;
      event.isGMT = 1;
      event.dateEvento = addDays(start, i * 10.0 / 86400.0);
      TDataAstro chart;
      calc.compute(event, place, chart, 0);
      for (double x : t) {
        if (std::fabs(chart.planetas[kParteFortuna].lon - x) < 0.021) ++found;
        if (std::fabs(chart.planetas[kParteEspiritu].lon - x) < 0.021) ++found;
      }
    }
  }
  state.counters["contacts"] = double(found);
}
BENCHMARK(fullChartPerSample)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
