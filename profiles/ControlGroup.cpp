#include "profiles/ControlGroup.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <random>

#include "core/ChartCalc.h"
#include "core/DayNumber.h"

namespace morvelt {
namespace {

// Regularised lower incomplete gamma P(a, x) by its series, upper Q(a, x) by Lentz's continued
// fraction; each where it converges fast.
double gammaSeriesP(double a, double x) {
  double sum = 1.0 / a, term = sum;
  for (int n = 1; n < 1000; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * 1e-15) break;
  }
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

double gammaFractionQ(double a, double x) {
  constexpr double kTiny = 1e-300;
  double b = x + 1.0 - a, c = 1.0 / kTiny, d = 1.0 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1.0) < 1e-15) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

// A worker's tally joins the total when the worker ends, so the loop itself shares nothing.
struct TControlWorker {
  TControlWorker(const TCalcSetup& setup, IMessages& messages, std::mutex& m,
                 TSignItemTable<long long>& t)
      : calc(setup, messages), mutex(m), total(t) {}
  ~TControlWorker() {
    std::lock_guard<std::mutex> lock(mutex);
    for (int s = 0; s < kSignCount; ++s)
      for (int i = 0; i < kItemCount; ++i) total[s][i] += counts[s][i];
  }
  TControlWorker(const TControlWorker&) = delete;
  TControlWorker& operator=(const TControlWorker&) = delete;
  TWorkerCalc calc;
  TDataAstro chart;
  TSignItemTable<long long> counts{};
  std::mutex& mutex;
  TSignItemTable<long long>& total;
};

std::string format(const char* pattern, double a, double b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

}  // namespace

TControlBirth controlBirth(const TDataRegistro& subject) {
  TControlBirth b;
  b.universalDays = toLinearDays(universalDayNumber(subject.evento));
  b.place = subject.lugar;
  b.isUT = subject.evento.isUT;
  return b;
}

std::vector<TShuffledBirth> shuffledSet(const std::vector<TControlBirth>& births,
                                        std::uint64_t seed, int set) {
  const std::size_t n = births.size();
  std::vector<TShuffledBirth> out(n);
  if (n == 0) return out;
  // One generator per set: the draw does not depend on which worker takes the set.
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                    static_cast<std::uint32_t>(set)};
  std::mt19937_64 rng(seq);
  for (TShuffledBirth& b : out) {
    const double date = std::floor(births[rng() % n].universalDays);
    const double time = births[rng() % n].universalDays;
    b.universalDays = date + (time - std::floor(time));
    b.placeOf = static_cast<std::size_t>(rng() % n);
  }
  return out;
}

TControlGroup buildControlGroup(const std::vector<TControlBirth>& births,
                                const TSignTendency& observed, const TViewList& view,
                                const TCalcSetup& setup, const TControlOptions& options,
                                const TRunProgress& progress) {
  TControlGroup g;
  g.pValue.fill(1.0);
  if (births.empty() || options.sets <= 0) return g;
  TCollectedMessages messages;
  std::mutex mutex;
  TSignItemTable<long long> total{};
  const std::vector<int> items = tendencyItems(view);
  std::atomic<int> setsDone{0};
  const std::function<std::unique_ptr<TControlWorker>()> make = [&] {
    return std::make_unique<TControlWorker>(setup, messages, mutex, total);
  };
  const std::function<void(TControlWorker&, int)> job = [&](TControlWorker& w, int set) {
    for (const TShuffledBirth& b : shuffledSet(births, options.seed, set)) {
      const TControlBirth& placeFrom = births[b.placeOf];
      TEvento e;
      e.isGMT = 1;
      e.isUT = placeFrom.isUT;
      e.dateEvento = fromLinearDays(b.universalDays);
      w.calc.calc().compute(e, placeFrom.place, w.chart, options.houseSystem);
      for (const int item : items) {
        const int s = w.chart.planetas[static_cast<std::size_t>(item)].sign;
        if (s >= 1 && s <= kSignCount) ++w.counts[s - 1][item];
      }
    }
    ++setsDone;
  };
  g.complete = parallelRun<TControlWorker>(options.sets, options.threads, make, job, progress);
  g.sets = setsDone.load();
  g.problems = messages.texts();
  if (g.sets == 0) return g;
  for (const int item : items) {
    std::vector<double> obs, exp;
    for (int s = 0; s < kSignCount; ++s) {
      g.expected[s][item] = static_cast<double>(total[s][item]) / g.sets;
      obs.push_back(observed.count[s][item]);
      exp.push_back(g.expected[s][item]);
    }
    int cells = 0;
    for (const double e : exp) cells += e > 0.0 ? 1 : 0;
    g.chiSquare[item] = chiSquare(obs, exp);
    g.pValue[item] = chiSquarePValue(g.chiSquare[item], cells - 1);
  }
  return g;
}

double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
  double chi2 = 0.0;
  for (std::size_t i = 0; i < observed.size() && i < expected.size(); ++i) {
    if (!(expected[i] > 0.0)) continue;
    const double d = observed[i] - expected[i];
    chi2 += d * d / expected[i];
  }
  return chi2;
}

double chiSquarePValue(double chi2, int df) {
  if (df <= 0 || !(chi2 > 0.0)) return 1.0;
  const double a = df / 2.0, x = chi2 / 2.0;
  const double q = x < a + 1.0 ? 1.0 - gammaSeriesP(a, x) : gammaFractionQ(a, x);
  return std::clamp(q, 0.0, 1.0);
}

std::string controlCellText(int observed, double expected) {
  if (!(expected > 0.0) && observed == 0) return {};
  return format("esp. %.1f (%+.1f)", expected, observed - expected);
}

std::string controlItemText(double chi2, double p) { return format("χ² %.1f  p %.3f", chi2, p); }

}  // namespace morvelt
