// Contact searches against what they cannot avoid. The literal stepper computes one position per
// grid point (hour, minute, second); the engine answers the same moments while skipping the
// points a speed bound rules out. The floor replays the engine's own positions as bare library
// calls, so "time / floor" is the engine's overhead. Goals: Saturn 2023-2026 with at least 100
// times fewer calls and time than the stepper; 100 years of seven planets against 39 natal
// points on both cores within 1.25 times the floor.

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "analysis/search/ContactSearch.h"
#include "core/Ephemeris.h"

using namespace morvelt;

namespace {

// The Saturn case: 27 degrees Pisces, crossed direct, retrograde and direct again.
constexpr double kSaturnTarget = 357.0;

// A longitude source that keeps every moment it was asked for, to replay them bare.
class TRecordingSource : public ILongitudeSource {
 public:
  TRecordingSource(TEphemeris& eph, int item) : inner_(eph, item), item_(item) {}
  double longitude(double jd) override {
    moments.push_back(jd);
    return inner_.longitude(jd);
  }
  int item() const { return item_; }
  std::vector<double> moments;

 private:
  TEphemerisLongitude inner_;
  int item_;
};

// Literal "Rango": the stepper after each advance.
std::vector<double> literalRange(ILongitudeSource& s, int item, double target, double from,
                                 double end) {
  std::vector<double> found;
  double t = from;
  while (true) {
    t += searchAdvanceDays(item);
    const TSearchResult r = literalSearch(s, item, +1, t, target);
    if (r.jdUt >= end) break;
    found.push_back(r.jdUt);
    t = r.jdUt;
  }
  return found;
}

void saturnLiteral(benchmark::State& state) {
  TEphemeris eph;
  std::size_t found = 0;
  std::int64_t calls = 0;
  for (auto _ : state) {
    TEphemerisLongitude s(eph, 6);
    found = literalRange(s, 6, kSaturnTarget, eph.julianDay(2023, 1, 1, 0),
                         eph.julianDay(2027, 1, 1, 0))
                .size();
    calls = s.calls();
  }
  state.counters["contacts"] = double(found);
  state.counters["calls"] = double(calls);
}
BENCHMARK(saturnLiteral)->Unit(benchmark::kMillisecond)->Iterations(2);

void saturnEngine(benchmark::State& state) {
  TEphemeris eph;
  std::size_t found = 0;
  std::int64_t calls = 0;
  for (auto _ : state) {
    TEphemerisLongitude s(eph, 6);
    found = rangeContacts(s, 6, kSaturnTarget, 2023, 2026).size();
    calls = s.calls();
  }
  state.counters["contacts"] = double(found);
  state.counters["calls"] = double(calls);
}
BENCHMARK(saturnEngine)->Unit(benchmark::kMillisecond);

// 39 natal points spread over the circle, as a chart's items and cusps would be.
std::vector<double> natalTargets() {
  std::vector<double> t;
  for (int i = 0; i < 39; ++i) t.push_back(std::fmod(7.3 + i * 9.2307 + (i % 5) * 1.7, 360.0));
  return t;
}

struct TWork {
  std::size_t contacts = 0;
  std::int64_t calls = 0;
  std::vector<std::pair<int, double>> moments;  // item, jd of every position computed
};

// One worker: its own ephemeris (the library keeps its state per thread) and its share of the
// (planet, target) pairs.
void century(int worker, int workers, TWork& out) {
  TEphemeris eph;
  const auto targets = natalTargets();
  int n = 0;
  for (int item = 0; item < 7; ++item)
    for (double target : targets) {
      if (n++ % workers != worker) continue;
      TRecordingSource s(eph, item);
      out.contacts += rangeContacts(s, item, target, 1950, 2049).size();
      out.calls += static_cast<std::int64_t>(s.moments.size());
      for (double jd : s.moments) out.moments.push_back({item, jd});
    }
}

std::vector<TWork> runCentury(int workers) {
  std::vector<TWork> work(static_cast<std::size_t>(workers));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back(century, w, workers, std::ref(work[static_cast<std::size_t>(w)]));
  for (auto& t : threads) t.join();
  return work;
}

void centuryEngine(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  std::size_t contacts = 0;
  std::int64_t calls = 0;
  for (auto _ : state) {
    contacts = 0;
    calls = 0;
    for (const TWork& w : runCentury(workers)) {
      contacts += w.contacts;
      calls += w.calls;
    }
  }
  state.counters["contacts"] = double(contacts);
  state.counters["calls"] = double(calls);
}
BENCHMARK(centuryEngine)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same positions, bare: delta T and one swe_calc per recorded moment, on the same cores.
void centuryFloor(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  const std::vector<TWork> recorded = runCentury(workers);
  std::int64_t calls = 0;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (const TWork& w : recorded)
      threads.emplace_back([&w] {
        swe_set_ephe_path(const_cast<char*>(std::string(kDefaultEphePath).c_str()));
        double xx[6];
        char serr[256];
        for (const auto& [item, jd] : w.moments) {
          swe_calc(jd + swe_deltat(jd), item, 0, xx, serr);
          benchmark::DoNotOptimize(xx[0]);
        }
      });
    for (auto& t : threads) t.join();
    calls = 0;
    for (const TWork& w : recorded) calls += static_cast<std::int64_t>(w.moments.size());
  }
  state.counters["calls"] = double(calls);
}
BENCHMARK(centuryFloor)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
