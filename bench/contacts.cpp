// Exact contacts against what they cannot avoid, and against the literal stepper.
//
// The job: 100 years (1950-2049) of the ten planets against 39 natal points (the planets, nodes
// and cusps of a chart), on both cores. The floor: refining the same true crossings to the second
// from brackets already known (the pieces the engine refined them in, their end positions given
// free) - the work every exact search must do at least. Goal: job / floor <= 1.5 (CPU time of
// the whole process).
//
// Calls: the literal stepper walks every hour of the span (minutes and seconds near a contact)
// for every pair; it is run on one year for four targets of each planet and scaled to the job.
// Goal: at least 100 times fewer ephemeris calls for the engine.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "analysis/search/ContactSearch.h"
#include "bench/RatioReporter.h"
#include "core/Ephemeris.h"
#include "core/ExactEvents.h"

using namespace morvelt;

namespace {

constexpr int kFirstYear = 1950;
constexpr int kYears = 100;
constexpr int kBodies = 10;
constexpr int kTargets = 39;
constexpr int kWorkers = 2;
constexpr int kDecades = kYears / 10;

std::vector<double> natalTargets() {
  // Spread over the circle, as a chart's items and cusps would be.
  std::vector<double> t;
  for (int i = 0; i < kTargets; ++i)
    t.push_back(std::fmod(7.3 + i * 9.2307 + (i % 5) * 1.7, 360.0));
  return t;
}

struct TFound {
  int body;
  TCrossing crossing;
};

struct TCentury {
  std::vector<TFound> found;
  std::int64_t calls = 0;
};

// Jobs of one planet and one decade, handed out to the workers as they come free; each worker
// has its own ephemeris (the library keeps its state per thread).
template <typename F>
void onWorkers(int jobs, F work) {
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkers; ++w)
    threads.emplace_back([&] {
      TEphemeris eph;
      for (int j = next++; j < jobs; j = next++) work(eph, j);
    });
  for (auto& t : threads) t.join();
}

TCentury runEngine() {
  TCentury out;
  std::mutex m;
  const auto targets = natalTargets();
  onWorkers(kBodies * kDecades, [&](TEphemeris& eph, int job) {
    const int body = job / kDecades, decade = job % kDecades;
    TBodyLongitude planet(eph, body);
    const int y = kFirstYear + 10 * decade;
    const TCrossings r =
        findCrossings(planet, julianDayOfYear(y), julianDayOfYear(y + 10), targets);
    std::lock_guard<std::mutex> lock(m);
    for (const TCrossing& c : r.crossings) out.found.push_back({body, c});
    out.calls += planet.calls();
  });
  return out;
}

std::int64_t gEngineCalls = 0;
double gLiteralCalls = 0.0;

void centuryEngine(benchmark::State& state) {
  TCentury run;
  for (auto _ : state) run = runEngine();
  gEngineCalls = run.calls;
  state.counters["contacts"] = double(run.found.size());
  state.counters["calls"] = double(run.calls);
}
BENCHMARK(centuryEngine)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();

struct TBracket {
  int body;
  double target, from, to;
  TMotion atFrom, atTo;
};

void centuryFloor(benchmark::State& state) {
  // Untimed: the crossings and their brackets, with the positions at both ends.
  const TCentury run = runEngine();
  const auto targets = natalTargets();
  std::vector<TBracket> brackets;
  {
    TEphemeris eph;
    for (const TFound& f : run.found) {
      TBodyLongitude planet(eph, f.body);
      brackets.push_back({f.body, targets[f.crossing.target], f.crossing.bracketFrom,
                          f.crossing.bracketTo, *planet.at(f.crossing.bracketFrom),
                          *planet.at(f.crossing.bracketTo)});
    }
  }
  std::atomic<std::int64_t> calls{0};
  for (auto _ : state) {
    calls = 0;
    const int chunk = 1000;
    const int jobs = int((brackets.size() + chunk - 1) / chunk);
    onWorkers(jobs, [&](TEphemeris& eph, int job) {
      std::array<TBodyLongitude*, kBodies> planets{};
      std::vector<TBodyLongitude> owned;
      owned.reserve(kBodies);
      for (int b = 0; b < kBodies; ++b) planets[std::size_t(b)] = &owned.emplace_back(eph, b);
      const std::size_t end = std::min(brackets.size(), std::size_t(job + 1) * chunk);
      for (std::size_t i = std::size_t(job) * chunk; i < end; ++i) {
        const TBracket& k = brackets[i];
        benchmark::DoNotOptimize(refineCrossing(*planets[std::size_t(k.body)], k.from, k.atFrom,
                                                k.to, k.atTo, k.target));
      }
      std::int64_t n = 0;
      for (const TBodyLongitude& p : owned) n += p.calls();
      calls += n;
    });
  }
  state.counters["contacts"] = double(brackets.size());
  state.counters["calls"] = double(calls.load());
}
BENCHMARK(centuryFloor)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime();

// The stepper as the rule states it, from one moment forward: positions while the plain
// distance is over 1 degree step an hour, over 1' a minute, over 1" a second (the Moon: 12
// degrees, 5', then 10 s until under 1'19"). Counts the positions it asks for before `end`.
double literalSearch(TEphemeris& eph, int body, double t, double target, double end,
                     std::int64_t& calls) {
  const bool moon = body == 1;
  const std::array<double, 3> bands = moon ? std::array<double, 3>{12.0, 5.0 / 60, 79.0 / 3600}
                                           : std::array<double, 3>{1.0, 1.0 / 60, 1.0 / 3600};
  const std::array<double, 3> steps =
      moon ? std::array<double, 3>{3600, 300, 10} : std::array<double, 3>{3600, 60, 1};
  t += (moon ? 10.0 : 1.0) / 86400.0;
  while (t < end) {
    std::array<double, 6> xx{};
    ++calls;
    eph.calc(t + eph.deltaT(t), body, 0, xx);
    const double d = std::fabs(target - xx[0]);
    if (moon ? d < bands[2] : d <= bands[2]) return t + (moon ? 120.0 / 86400.0 : 0.0);
    t += (d > bands[0] ? steps[0] : d > bands[1] ? steps[1] : steps[2]) / 86400.0;
  }
  return end;
}

void literalSample(benchmark::State& state) {
  // One year, four of the targets per planet: the stepper's calls per pair and year.
  const auto targets = natalTargets();
  std::int64_t calls = 0;
  for (auto _ : state) {
    calls = 0;
    TEphemeris eph;
    const double from = julianDayOfYear(2000), end = julianDayOfYear(2001);
    for (int body = 0; body < kBodies; ++body)
      for (int k = 0; k < 4; ++k) {
        double t = from;
        while (t < end) {
          t += body <= 4 ? 1.5 : 10.0;
          t = literalSearch(eph, body, t, targets[std::size_t(k * 10)], end, calls);
        }
      }
  }
  gLiteralCalls = double(calls) / (kBodies * 4) * (kBodies * kTargets) * kYears;
  state.counters["calls"] = double(calls);
  state.counters["job_estimate"] = gLiteralCalls;
}
BENCHMARK(literalSample)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const int status = bench::runWithRatios(
      argc, argv,
      {{"centuryEngine", "centuryFloor",
        "100 years x 10 planets x 39 targets, 2 cores: engine / refinement floor", 1.5}});
  if (gEngineCalls > 0 && gLiteralCalls > 0)
    std::printf("ephemeris calls: literal stepper (estimated) / engine = %.0f (goal >= 100)\n",
                gLiteralCalls / double(gEngineCalls));
  return status;
}
