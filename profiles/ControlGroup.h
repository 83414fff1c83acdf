#pragma once
// The test of a profile: how far the list's counts stand from what chance gives, factor by factor.
//
// The usual shuffle builds chance from the list itself: sets of artificial births, each taking the
// date of one person of the list, the time of day of another and the place of a third, drawn at
// random. Their mean counts are the expected counts. The p-value is empirical: the share of the
// sets whose chi-square against the expected counts reaches the list's, (k + 1) / (sets + 1). The
// shuffle keeps whatever one of the three parts decides alone: a factor fixed by the date (the
// sign of the Sun) comes back in every set as in the list, so the list always looks like chance.
// Such a factor is marked not testable and gets no p-value, unless a reference population (a
// general birth sample) is given: its counts then give the expected counts, and the p-value comes
// from random splits of the list and the reference pooled together (a permutation test of the
// two samples). Benjamini-Hochberg q-values, Cramér's V and a warning for expected counts under 5
// complete each factor. The draw is seeded, so a list, a seed and a number of sets always give
// the same result.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DataRegistro.h"
#include "profiles/ParallelRun.h"
#include "profiles/ProfileFactors.h"
#include "profiles/WorkerCalc.h"

namespace morvelt {

inline constexpr int kDefaultControlSets = 1000;
inline constexpr std::uint64_t kDefaultControlSeed = 20261213;
inline constexpr double kSignificanceLevel = 0.05;
inline constexpr int kMinimumControlBirths = 2;

// One birth of the list as the shuffle uses it.
struct TControlBirth {
  double universalDays = 0.0;  // continuous day count of the birth moment in Universal Time
  TLugarGeo place;
};
TControlBirth controlBirth(const TDataRegistro& subject);

// The factor cells of a group of charts: one row of factors.size() cells per member (-1: none).
struct TFactorCells {
  std::size_t factors = 0;
  std::vector<std::int16_t> cells;
  std::size_t members() const { return factors ? cells.size() / factors : 0; }
  const std::int16_t* row(std::size_t member) const { return cells.data() + member * factors; }
};
// Counts of each factor's cells over all members.
std::vector<std::vector<int>> factorCounts(const TFactorCells& cells,
                                           const std::vector<TFactor>& factors);
// The cells of computed charts.
TFactorCells chartCells(const std::vector<const TDataAstro*>& charts,
                        const std::vector<TFactor>& factors);

struct TControlOptions {
  int sets = kDefaultControlSets;
  std::uint64_t seed = kDefaultControlSeed;
  int houseSystem = 0;
  int threads = 0;
};

enum class TExpectedSource { kShuffle, kReference };

struct TFactorTest {
  std::vector<int> observed;
  std::vector<double> expected;
  TExpectedSource source = TExpectedSource::kShuffle;
  TKeptBy kept = TKeptBy::kNothing;
  bool testable = false;
  double chiSquare = 0.0;  // of the list against the expected counts
  std::optional<double> pValue;
  std::optional<double> qValue;
  std::optional<double> cramersV;
  int lowExpected = 0;  // cells expected above 0 and below 5
};

struct TControlGroup {
  int sets = 0;  // sets drawn (fewer than asked when stopped)
  bool complete = false;
  std::uint64_t seed = 0;
  int births = 0;
  int referenceSize = 0;  // 0: no reference population
  std::vector<TFactor> factors;
  std::vector<TFactorTest> tests;  // one per factor
  std::vector<std::string> problems;
};

// The artificial birth number `index` of set `set`: date, time of day and place drawn from the
// list by a generator seeded with the seed and the set number.
struct TShuffledBirth {
  double universalDays = 0.0;
  std::size_t placeOf = 0;
};
std::vector<TShuffledBirth> shuffledSet(const std::vector<TControlBirth>& births,
                                        std::uint64_t seed, int set);

// Draws the sets (in parallel, each set on one worker) and tests every factor. `observed` holds
// the list's own cells (from its full charts) in the order of `births`; `reference`, when given,
// the cells of the reference population for the same factors. A list of fewer than two births
// cannot be shuffled: the result then has no sets and says why in its problems.
TControlGroup buildControlGroup(const std::vector<TControlBirth>& births,
                                const TFactorCells& observed, const std::vector<TFactor>& factors,
                                const TCalcSetup& setup, const TControlOptions& options,
                                const TFactorCells* reference = nullptr,
                                const TRunProgress& progress = {});

// "esp. 4.2 (+1.8)": expected count and difference of a cell.
std::string controlCellText(int observed, double expected);
// "χ² 12.4  p 0.003  q 0.02  V 0.21", or why there is no p-value.
std::string controlFactorText(const TFactorTest& t);

}  // namespace morvelt
