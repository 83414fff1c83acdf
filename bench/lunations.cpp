// The ephemeris data file's generator: every new and full moon and every solar ingress of ten
// years, found by root finding. Reports the position calls per event; the goal is a handful (a
// table search at one call per hour would need hundreds).

#include <benchmark/benchmark.h>

#include "core/DayNumber.h"
#include "moon/LunationFinder.h"

using namespace morvelt;

namespace {

constexpr int kFromYear = 2000, kYears = 10;

void lunationsOfTenYears(benchmark::State& state) {
  TEphemeris eph;
  const double from = encodeDate(kFromYear, 1, 1);
  const double to = encodeDate(kFromYear + kYears, 1, 1);
  std::size_t events = 0;
  std::int64_t calls = 0;
  for (auto _ : state) {
    TLunationFinder finder(eph);
    events = finder.lunations(from, to).size() + finder.sunIngresses(from, to).size();
    calls = finder.calls();
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = double(events);
  state.counters["calls_per_event"] = double(calls) / double(events);
  state.counters["years"] = kYears;
}
BENCHMARK(lunationsOfTenYears)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
