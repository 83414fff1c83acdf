/*
 * Runs the control group test for a list of births. It first counts the list's own cells per
 * factor. It then builds body positions for every day the list touches (TDayPositions) and draws
 * seeded sets of recombined births in parallel, each set on one worker that charts its births from
 * those day edges and counts their cells into its own slot. When a reference population is given,
 * each set also scores a random split of the list and the reference pooled together. Only the sets
 * that finished are then turned into expected counts and chi-square distributions, from which
 * p-values, q-values, Cramér's V and low-count warnings are filled; the text helpers render a cell
 * or a factor's result.
 */
#include "profiles/ControlGroup.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>

#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "profiles/DayPositions.h"
#include "profiles/FactorStats.h"

namespace morvelt {
namespace {

// A day's edges cost about as much as five recombined births: a full set of bodies against a
// sidereal time, the houses and ten sectors. The bar weighs the two phases so.
constexpr double kEdgeWeight = 5.0;
// The bar reports in thousandths of the whole run, whatever the number of days and sets.
constexpr int kProgressScale = 1000;

// Formats one number with a printf pattern; snprintf cuts anything longer than the 64-byte buffer.
std::string format(const char* pattern, double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a);
  return buf;
}

// Offsets of each factor's cells in one flat table of counts.
std::vector<std::size_t> cellOffsets(const std::vector<TFactor>& factors) {
  // offset[f] is where factor f's cells start and offset.back() is the table's total size; factors
  // of 12, 12 and 4 cells give 0, 12, 24 and 28.
  std::vector<std::size_t> offset(factors.size() + 1, 0);
  for (std::size_t f = 0; f < factors.size(); ++f)
    offset[f + 1] = offset[f] + static_cast<std::size_t>(factors[f].cells);
  return offset;
}

std::mt19937_64 setGenerator(std::uint64_t seed, int set, std::uint32_t stream) {
  // Both halves of the 64-bit seed, the set number and a stream number feed the seed sequence, so
  // stream 0 (the births) and stream 1 (the pooled split) of one set come from differently seeded
  // generators, whatever thread or order the set runs in.
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                    static_cast<std::uint32_t>(set), stream};
  return std::mt19937_64(seq);
}

bool testedByReference(const TFactor& f, const TFactorCells* reference) {
  // Only factors the shuffle cannot test go to the reference; factors the shuffle leaves free stay
  // with it even when a reference is given.
  return reference && keptByShuffle(f) != TKeptBy::kNothing;
}

// What one worker keeps between sets: its calculator and scratch space.
struct TSetWorker {
  // Each worker owns its calculator and its scratch chart, row and pool, and reuses them from set
  // to set; all workers share the same messages sink.
  TSetWorker(const TCalcSetup& setup, IMessages& messages) : calc(setup, messages) {}
  TWorkerCalc calc;
  TDataAstro chart;
  std::vector<std::int16_t> row;
  std::vector<std::uint32_t> pool;
};

std::vector<double> asDoubles(const std::vector<int>& v) { return {v.begin(), v.end()}; }

}  // namespace

// Keeps only what the shuffle recombines: the birth moment as a continuous UT day count, and the
// place.
TControlBirth controlBirth(const TDataRegistro& subject) {
  TControlBirth b;
  b.universalDays = toLinearDays(universalDayNumber(subject.evento));
  b.place = subject.lugar;
  return b;
}

std::vector<std::vector<int>> factorCounts(const TFactorCells& cells,
                                           const std::vector<TFactor>& factors) {
  std::vector<std::vector<int>> counts;
  for (const TFactor& f : factors) counts.emplace_back(static_cast<std::size_t>(f.cells), 0);
  for (std::size_t m = 0; m < cells.members(); ++m) {
    const std::int16_t* row = cells.row(m);
    // Cells outside 0..cells-1, including -1 for none, are not counted, and only as many factors
    // as both the row and the list have are read.
    for (std::size_t f = 0; f < factors.size() && f < cells.factors; ++f)
      if (row[f] >= 0 && row[f] < factors[f].cells) ++counts[f][static_cast<std::size_t>(row[f])];
  }
  return counts;
}

TFactorCells chartCells(const std::vector<const TDataAstro*>& charts,
                        const std::vector<TFactor>& factors) {
  TFactorCells out;
  out.factors = factors.size();
  // Every cell starts at -1, so a cell factorCells leaves unset reads as none; with no factors the
  // table stays empty and members() is 0.
  out.cells.assign(charts.size() * factors.size(), -1);
  for (std::size_t i = 0; i < charts.size() && !factors.empty(); ++i)
    factorCells(*charts[i], factors, out.cells.data() + i * factors.size());
  return out;
}

std::vector<TShuffledBirth> shuffledSet(const std::vector<TControlBirth>& births,
                                        std::uint64_t seed, int set) {
  const std::size_t n = births.size();
  std::vector<TShuffledBirth> out(n);
  if (n == 0) return out;
  // One generator per set: the draw does not depend on which worker takes the set.
  std::mt19937_64 rng = setGenerator(seed, set, 0);
  for (TShuffledBirth& b : out) {
    // Date, time and place come from three separate draws, so two or all three may come from the
    // same person; a date of 12345.75 and a time of 98.25 give 12345.25.
    const double date = std::floor(births[rng() % n].universalDays);
    const double time = births[rng() % n].universalDays;
    b.universalDays = date + (time - std::floor(time));
    b.placeOf = static_cast<std::size_t>(rng() % n);
  }
  return out;
}

TControlGroup buildControlGroup(const std::vector<TControlBirth>& births,
                                const TFactorCells& observed, const std::vector<TFactor>& factors,
                                const TCalcSetup& setup, const TControlOptions& options,
                                const TFactorCells* reference, const TRunProgress& progress) {
  TControlGroup g;
  g.seed = options.seed;
  g.factors = factors;
  g.births = static_cast<int>(births.size());
  // A reference with no members counts as none, so every factor falls back to the shuffle.
  if (reference && reference->members() == 0) reference = nullptr;
  g.referenceSize = reference ? static_cast<int>(reference->members()) : 0;
  const std::size_t nf = factors.size();
  // Counted before the guard, so even a refused run returns the list's observed counts.
  const std::vector<std::vector<int>> obsCounts = factorCounts(observed, factors);
  g.tests.resize(nf);
  for (std::size_t f = 0; f < nf; ++f) {
    g.tests[f].observed = obsCounts[f];
    g.tests[f].kept = keptByShuffle(factors[f]);
  }
  // Sets read observed rows by list position, so the observed cells must match the births one to
  // one and factor for factor; otherwise only the observed counts and the problem come back.
  if (births.size() < static_cast<std::size_t>(kMinimumControlBirths) ||
      observed.members() != births.size() || observed.factors != nf) {
    g.problems.push_back("Un grupo de control necesita al menos " +
                         std::to_string(kMinimumControlBirths) + " nacimientos calculados.");
    return g;
  }
  // With no sets asked, the tests keep their observed counts but get no expected counts, and no
  // problem is reported.
  if (options.sets <= 0) return g;

  // Phase 1: the bodies at both ends of every day of the list.
  std::vector<std::int64_t> days;
  days.reserve(births.size());
  for (const TControlBirth& b : births)
    days.push_back(static_cast<std::int64_t>(std::floor(b.universalDays)));
  // Distinct whole days only, so a day shared by many births is charted once.
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  // Each day's edges weigh kEdgeWeight units and each recombined birth one unit. With 100 days,
  // 200 births and 1000 sets that gives 505 + 200000 units, so the edge phase takes about a
  // quarter of a percent of the bar.
  const double edgeUnits = kEdgeWeight * static_cast<double>(days.size() + 1);
  const double setUnits = static_cast<double>(options.sets) * static_cast<double>(births.size());
  const double allUnits = edgeUnits + setUnits;
  auto scaled = [&](double units) {
    return progress ? progress(static_cast<int>(units / allUnits * kProgressScale), kProgressScale)
                    : true;
  };
  TRunProgress edgeProgress, setProgress;
  if (progress) {
    edgeProgress = [&](int done, int total) {
      // Each phase maps its own done/total onto its slice of the whole bar; max(1, total) keeps an
      // empty phase from dividing by zero.
      return scaled(edgeUnits * done / std::max(1, total));
    };
    setProgress = [&](int done, int total) {
      return scaled(edgeUnits + setUnits * done / std::max(1, total));
    };
  }
  TDayPositions positions;
  // Stopped while building edges: g comes back with its observed counts, no sets and complete
  // false.
  if (!positions.build(days, setup, options.threads, edgeProgress)) return g;

  // Phase 2: the sets, each into its own slot.
  const std::vector<std::size_t> offset = cellOffsets(factors);
  const std::size_t n = births.size();
  const std::size_t m = reference ? reference->members() : 0;
  // One slot per set, written only by the worker that draws that set, so the slots need no lock; a
  // set that never ran leaves its slot empty.
  std::vector<std::vector<std::int32_t>> setCounts(static_cast<std::size_t>(options.sets));
  std::vector<std::vector<double>> refChi(static_cast<std::size_t>(options.sets));
  std::vector<std::vector<int>> poolCounts;
  if (reference) {
    // poolCounts holds list plus reference counts per cell, the fixed totals that every split
    // divides between its two halves.
    poolCounts = factorCounts(*reference, factors);
    for (std::size_t f = 0; f < nf; ++f)
      for (std::size_t c = 0; c < poolCounts[f].size(); ++c) poolCounts[f][c] += obsCounts[f][c];
  }
  // Counts, across workers, the births whose day edges are missing or undated or whose houses
  // fail; those births are skipped.
  std::atomic<long long> failed{0};
  TCollectedMessages messages;
  const std::function<std::unique_ptr<TSetWorker>()> make = [&] {
    auto w = std::make_unique<TSetWorker>(setup, messages);
    w->row.resize(nf);
    return w;
  };
  const std::function<void(TSetWorker&, int)> job = [&](TSetWorker& w, int set) {
    // A flat per-set table indexed as offset[f] + cell.
    std::vector<std::int32_t> counts(offset[nf], 0);
    for (const TShuffledBirth& b : shuffledSet(births, options.seed, set)) {
      if (!positions.chartAt(b.universalDays, births[b.placeOf].place, options.houseSystem,
                             w.calc.calc(), w.chart)) {
        ++failed;
        continue;
      }
      factorCells(w.chart, factors, w.row.data());
      for (std::size_t f = 0; f < nf; ++f)
        if (w.row[f] >= 0) ++counts[offset[f] + static_cast<std::size_t>(w.row[f])];
    }
    if (reference) {
      // A random split of list and reference pooled: the first n of a partial shuffle play the
      // list, the rest the reference.
      std::mt19937_64 rng = setGenerator(options.seed, set, 1);
      // Pool indices 0..n-1 stand for list members and n..n+m-1 for reference members.
      w.pool.resize(n + m);
      std::iota(w.pool.begin(), w.pool.end(), 0u);
      // Only the first n positions are shuffled, a partial Fisher-Yates that is enough to pick the
      // list half; with n = 3 and m = 5, step i swaps position i with one of positions i..7.
      for (std::size_t i = 0; i < n; ++i)
        std::swap(w.pool[i], w.pool[i + static_cast<std::size_t>(rng() % (n + m - i))]);
      std::vector<double> chi(nf, 0.0);
      for (std::size_t f = 0; f < nf; ++f) {
        if (!testedByReference(factors[f], reference)) continue;
        std::vector<double> list(static_cast<std::size_t>(factors[f].cells), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint32_t k = w.pool[i];
          const std::int16_t c = k < n ? observed.row(k)[f] : reference->row(k - n)[f];
          if (c >= 0) list[static_cast<std::size_t>(c)] += 1.0;
        }
        const double listTotal = std::accumulate(list.begin(), list.end(), 0.0);
        double restTotal = 0.0;
        std::vector<double> expected(list.size());
        // The rest of the pool is everything not drawn into the list half. Its share per cell
        // gives the expected list counts: a list total of 50 against rest counts of 30 and 120 out
        // of 150 gives expected 10 and 40.
        for (std::size_t c = 0; c < list.size(); ++c) restTotal += poolCounts[f][c] - list[c];
        for (std::size_t c = 0; c < list.size(); ++c)
          expected[c] = restTotal > 0 ? listTotal * (poolCounts[f][c] - list[c]) / restTotal : 0;
        chi[f] = chiSquare(list, expected);
      }
      refChi[static_cast<std::size_t>(set)] = std::move(chi);
    }
    setCounts[static_cast<std::size_t>(set)] = std::move(counts);
  };
  g.complete = parallelRun<TSetWorker>(options.sets, options.threads, make, job, setProgress);
  for (const std::string& p : messages.texts()) g.problems.push_back(p);
  if (failed > 0)
    g.problems.push_back(std::to_string(failed.load()) +
                         " nacimientos recombinados quedaron sin carta y no cuentan.");

  // Only the sets that ran count; stopped midway the others are empty.
  std::vector<std::size_t> ran;
  for (std::size_t s = 0; s < setCounts.size(); ++s)
    if (!setCounts[s].empty()) ran.push_back(s);
  g.sets = static_cast<int>(ran.size());
  // With no set run, the tests keep only their observed counts and stay untestable.
  if (ran.empty()) return g;

  std::vector<std::optional<double>> p(nf);
  for (std::size_t f = 0; f < nf; ++f) {
    TFactorTest& t = g.tests[f];
    const std::size_t cells = static_cast<std::size_t>(factors[f].cells);
    const std::vector<double> obs = asDoubles(t.observed);
    const double listTotal = std::accumulate(obs.begin(), obs.end(), 0.0);
    t.expected.assign(cells, 0.0);
    std::vector<double> drawn;
    if (testedByReference(factors[f], reference)) {
      t.source = TExpectedSource::kReference;
      // This factor's reference counts are scaled to the list total: a list of 100 against
      // reference cells of 30 and 70 out of 100 gives expected 30 and 70.
      const std::vector<int> refCounts = factorCounts(*reference, {factors[f]}).front();
      const double refTotal = std::accumulate(refCounts.begin(), refCounts.end(), 0.0);
      for (std::size_t c = 0; c < cells; ++c)
        t.expected[c] = refTotal > 0 ? listTotal * refCounts[c] / refTotal : 0.0;
      // The null distribution is the split chi-squares that each finished set computed.
      for (const std::size_t s : ran) drawn.push_back(refChi[s][f]);
      t.testable = refTotal > 0;
    } else {
      t.source = TExpectedSource::kShuffle;
      for (const std::size_t s : ran)
        for (std::size_t c = 0; c < cells; ++c) t.expected[c] += setCounts[s][offset[f] + c];
      for (double& e : t.expected) e /= static_cast<double>(ran.size());
      // A factor kept by date, time or place matches the list in every set, so its shuffle
      // chi-squares say nothing and it gets no p-value, though its mean expected counts are still
      // filled.
      t.testable = t.kept == TKeptBy::kNothing;
      if (t.testable) {
        // Each set is scored against the same mean expected counts as the list, which gives the
        // distribution the list's chi-square is ranked in.
        std::vector<double> set(cells);
        for (const std::size_t s : ran) {
          for (std::size_t c = 0; c < cells; ++c) set[c] = setCounts[s][offset[f] + c];
          drawn.push_back(chiSquare(set, t.expected));
        }
      }
    }
    // The chi-square and the low-count tally are filled even for untestable factors.
    t.chiSquare = chiSquare(obs, t.expected);
    t.lowExpected = lowExpectedCells(t.expected);
    // A list with no counted cells is marked untestable as well.
    if (t.testable && listTotal > 0) {
      t.pValue = empiricalPValue(t.chiSquare, drawn);
      t.cramersV = cramersV(t.chiSquare, listTotal, usedCells(t.expected));
    } else {
      t.testable = false;
    }
    // Untested factors pass an empty p, so the q-values still line up with the factors.
    p[f] = t.pValue;
  }
  const std::vector<std::optional<double>> q = benjaminiHochberg(p);
  for (std::size_t f = 0; f < nf; ++f) g.tests[f].qValue = q[f];
  return g;
}

std::string controlCellText(int observed, double expected) {
  // A cell with neither expected nor observed counts shows blank; a NaN expected count also fails
  // the test expected > 0.
  if (!(expected > 0.0) && observed == 0) return {};
  char buf[64];
  // Observed 6 against expected 4.2 gives "esp. 4.2 (+1.8)".
  std::snprintf(buf, sizeof buf, "esp. %.1f (%+.1f)", expected, observed - expected);
  return buf;
}

std::string controlFactorText(const TFactorTest& t) {
  // Without a p-value, the text names what fixes the factor when keptByText returns a name, and
  // otherwise says the factor was not tested.
  if (!t.pValue) {
    const std::string by = keptByText(t.kept);
    return by.empty() ? std::string("sin prueba") : "no comprobable: lo fija " + by;
  }
  std::string text = format("χ² %.1f", t.chiSquare) + format("  p %.3f", *t.pValue);
  if (t.qValue) text += format("  q %.3f", *t.qValue);
  if (t.cramersV) text += format("  V %.3f", *t.cramersV);
  if (t.lowExpected > 0) text += "  ⚠ " + std::to_string(t.lowExpected) + " esp. < 5";
  return text;
}

}  // namespace morvelt
