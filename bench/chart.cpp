// The cost of a chart against its floor. The floor is what no chart can avoid: the Swiss
// Ephemeris calls themselves (Julian day, delta T, sidereal time, obliquity, 21 bodies, one house
// call), made bare in a loop over the same consecutive moments. This is the one place outside
// the ephemeris adapter that calls the library, because measuring the adapter is its purpose.
// Goal: a chart costs at most 1.15 times its floor and allocates nothing ("allocs" per chart).

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "common/RecordedMessages.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "core/HouseSystems.h"

using bench::gAllocations;

using namespace morvelt;

namespace {

// Madrid, from noon of 1 Jan 2000 onwards, one chart every 20 minutes.
constexpr double kLat = 40.4168;
constexpr double kLonWest = 3.7038;
constexpr double kStepDays = 20.0 / 1440.0;

void floorCalls(benchmark::State& state) {
  const int system = static_cast<int>(state.range(0));
  const char letter = kHouseSystems[system].sweLetter;
  TEphemeris ephemeris;  // sets the data path
  double xx[6], cusps[13], ascmc[10];
  char serr[256];
  long step = 0;
  for (auto _ : state) {
    const double hours = 12.0 + 24.0 * kStepDays * static_cast<double>(step++);
    const double jdUt = swe_julday(2000, 1, 1, hours, SE_GREG_CAL);
    const double jdEt = jdUt + swe_deltat(jdUt);
    const double armc = swe_degnorm((swe_sidtime(jdUt) - kLonWest / 15.0) * 15.0);
    swe_calc(jdEt, SE_ECL_NUT, 0, xx, serr);
    const double eps = xx[0];
    for (int b = 0; b <= SE_VESTA; ++b) {
      swe_calc(jdEt, b, SEFLG_SPEED, xx, serr);
      benchmark::DoNotOptimize(xx);
    }
    if (letter != 0)
      swe_houses_armc_ex2(armc, kLat, eps, letter, cusps, ascmc, nullptr, nullptr, serr);
    benchmark::DoNotOptimize(cusps);
  }
}

void chart(benchmark::State& state) {
  const int system = static_cast<int>(state.range(0));
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  TDataRegistro subject;
  subject.evento.dateEvento = encodeDayNumber({2000, 1, 1, 12, 0, 0, 0});
  subject.evento.isGMT = 1;
  subject.lugar.lat = kLat;
  subject.lugar.lon = kLonWest;
  const double start = subject.evento.dateEvento;
  calc.compute(subject, system);  // the library opens its files on first use

  const long before = gAllocations.load();
  long step = 0;
  for (auto _ : state) {
    subject.evento.dateEvento = start + kStepDays * static_cast<double>(step++);
    calc.compute(subject, system);
    benchmark::DoNotOptimize(subject.astro().planetas[0].lon);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
  if (!messages.shown.empty()) state.SkipWithError(messages.shown.front().text.c_str());
}

// Placidus (a library house system) and "ARMC.PP Asc." (our own cusps plus mundane positions,
// whose floor has no house call at all).
BENCHMARK(floorCalls)->Arg(0)->Arg(kArmcAscSystem)->Unit(benchmark::kMicrosecond);
BENCHMARK(chart)->Arg(0)->Arg(kArmcAscSystem)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(
      argc, argv,
      {{"chart/0", "floorCalls/0", "house system 0 : chart / floor", 1.15},
       {"chart/15", "floorCalls/15", "house system 15: chart / floor", 1.15}});
}
