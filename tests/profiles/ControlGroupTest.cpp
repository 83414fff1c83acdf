// The test of a profile: a planted effect is found, random lists give spread p-values, what the
// shuffle keeps gets no p-value (and a reference population tests it), and p, q and V are what
// a computation by hand from full charts of the same drawn births gives. Births are made in the
// test: random dates, UT times and places, charts computed by the full calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "common/RecordedMessages.h"
#include "core/DayNumber.h"
#include "core/EngineSettings.h"
#include "profiles/ControlGroup.h"
#include "profiles/FactorStats.h"

namespace morvelt::testing_profiles {
namespace {

struct TBirthList {
  std::vector<TControlBirth> births;
  std::vector<std::unique_ptr<TDataAstro>> charts;
};

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup.settings.viewAPNat = makeViewList(10);
    factors = profileFactors(setup.settings.viewAPNat);
  }

  // The full chart of a moment (continuous UT day count) at a place, as "Calcular" makes it.
  std::unique_ptr<TDataAstro> fullChart(double universalDays, const TLugarGeo& place) {
    auto chart = std::make_unique<TDataAstro>();
    TEvento e;
    e.isGMT = 1;
    e.dateEvento = fromLinearDays(universalDays);
    calc.compute(e, place, *chart, 0);
    return chart;
  }

  static TLugarGeo randomPlace(std::mt19937_64& rng) {
    TLugarGeo p;
    p.lat = std::uniform_real_distribution<double>(-45.0, 60.0)(rng);
    p.lon = std::uniform_real_distribution<double>(-180.0, 180.0)(rng);
    return p;
  }

  // Dates over 1950-2000, any time of day, places over most inhabited latitudes.
  static double randomMoment(std::mt19937_64& rng) {
    const double first = toLinearDays(encodeDate(1950, 1, 1));
    return first + std::uniform_real_distribution<double>(0.0, 18262.0)(rng);
  }

  void add(TBirthList& list, double universalDays, const TLugarGeo& place) {
    list.births.push_back({universalDays, place});
    list.charts.push_back(fullChart(universalDays, place));
  }

  TBirthList randomList(int n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    TBirthList list;
    for (int i = 0; i < n; ++i) {
      const double moment = randomMoment(rng);
      add(list, moment, randomPlace(rng));
    }
    return list;
  }

  TFactorCells cellsOf(const TBirthList& list) {
    std::vector<const TDataAstro*> charts;
    for (const auto& c : list.charts) charts.push_back(c.get());
    return chartCells(charts, factors);
  }

  TControlGroup test(const TBirthList& list, int sets, const TFactorCells* reference = nullptr) {
    TControlOptions o;
    o.sets = sets;
    o.threads = 2;
    return buildControlGroup(list.births, cellsOf(list), factors, setup, o, reference);
  }

  std::size_t factorIndex(TFactorTable table, const std::string& key) const {
    for (std::size_t f = 0; f < factors.size(); ++f)
      if (factors[f].table == table && factors[f].key == key) return f;
    ADD_FAILURE() << key;
    return 0;
  }

  TCalcSetup setup;
  std::vector<TFactor> factors;
  TRecordedMessages messages;
  TEphemeris ephemeris;
  TChartCalc calc{ephemeris, messages};
};

TEST_F(ProfileTest, AscendantsAllInOneSignAreFound) {
  std::mt19937_64 rng(11);
  TBirthList list;
  while (list.births.size() < 60) {
    const double day = std::floor(randomMoment(rng));
    const TLugarGeo place = randomPlace(rng);
    // The first ten-minute step of the day whose Ascendant lies in Aries.
    for (int step = 0; step < 144; ++step) {
      const double moment = day + step / 144.0;
      if (fullChart(moment, place)->asc < 30.0) {
        add(list, moment, place);
        break;
      }
    }
  }
  const TControlGroup g = test(list, 199);
  ASSERT_EQ(g.sets, 199);
  const TFactorTest& asc = g.tests[factorIndex(TFactorTable::kSigns, "C1")];
  EXPECT_EQ(asc.observed[0], 60);
  EXPECT_TRUE(asc.testable);
  ASSERT_TRUE(asc.pValue);
  EXPECT_LE(*asc.pValue, 0.01);
  ASSERT_TRUE(asc.qValue);
  EXPECT_LE(*asc.qValue, 0.05);
}

TEST_F(ProfileTest, RandomListsGiveSpreadPValues) {
  int below = 0;
  std::vector<double> seen;
  for (int l = 0; l < 20; ++l) {
    const TBirthList list = randomList(60, 100 + static_cast<std::uint64_t>(l));
    const TControlGroup g = test(list, 49);
    const TFactorTest& asc = g.tests[factorIndex(TFactorTable::kSigns, "C1")];
    ASSERT_TRUE(asc.pValue);
    seen.push_back(*asc.pValue);
    if (*asc.pValue < 0.5) ++below;
  }
  // Under no effect the p-value is uniform: half of 20 lists below 0.5 give or take two
  // standard deviations (binomial, sd 2.2).
  EXPECT_GE(below, 5) << ::testing::PrintToString(seen);
  EXPECT_LE(below, 15) << ::testing::PrintToString(seen);
}

TEST_F(ProfileTest, SunsInOneSignNeedAReferencePopulation) {
  std::mt19937_64 rng(21);
  TBirthList list;
  for (int i = 0; i < 60; ++i) {
    // 23 March to 17 April: the Sun in Aries in every year.
    const int year = 1950 + static_cast<int>(rng() % 50);
    const double day = toLinearDays(encodeDate(year, 3, 23)) + static_cast<double>(rng() % 26);
    add(list, day + std::uniform_real_distribution<double>(0.0, 1.0)(rng), randomPlace(rng));
  }
  const std::size_t sun = factorIndex(TFactorTable::kSigns, "Sol");
  const TControlGroup shuffle = test(list, 99);
  EXPECT_EQ(shuffle.tests[sun].observed[0], 60);
  EXPECT_FALSE(shuffle.tests[sun].testable);
  EXPECT_FALSE(shuffle.tests[sun].pValue);
  EXPECT_FALSE(shuffle.tests[sun].qValue);
  EXPECT_FALSE(shuffle.tests[sun].cramersV);
  EXPECT_EQ(shuffle.tests[sun].kept, TKeptBy::kDate);

  const TBirthList general = randomList(300, 77);
  const TFactorCells reference = cellsOf(general);
  const TControlGroup withReference = test(list, 199, &reference);
  const TFactorTest& t = withReference.tests[sun];
  EXPECT_TRUE(t.testable);
  EXPECT_EQ(t.source, TExpectedSource::kReference);
  ASSERT_TRUE(t.pValue);
  EXPECT_LE(*t.pValue, 0.01);
  // Its expected counts are the reference's shares of the list's 60.
  const std::vector<std::vector<int>> ref = factorCounts(reference, factors);
  for (int s = 0; s < 12; ++s)
    EXPECT_NEAR(t.expected[static_cast<std::size_t>(s)], 60.0 * ref[sun][s] / 300.0, 1e-9);
  // The Ascendant stays with the shuffle.
  EXPECT_EQ(withReference.tests[factorIndex(TFactorTable::kSigns, "C1")].source,
            TExpectedSource::kShuffle);
}

// Every number of the result recomputed here from the drawn births' full charts: the mean counts,
// each set's chi-square, (k + 1) / (sets + 1), Benjamini-Hochberg over the tested factors and
// sqrt(chi² / (n (cells - 1))).
TEST_F(ProfileTest, PQAndVAreWhatTheCountsGiveByHand) {
  const TBirthList list = randomList(25, 5);
  constexpr int kSets = 15;
  const TControlGroup g = test(list, kSets);
  ASSERT_EQ(g.sets, kSets);
  const std::size_t nf = factors.size();
  std::vector<std::vector<std::vector<double>>> sets(kSets);
  for (int s = 0; s < kSets; ++s) {
    sets[s].resize(nf);
    for (std::size_t f = 0; f < nf; ++f) sets[s][f].assign(factors[f].cells, 0.0);
    for (const TShuffledBirth& b : shuffledSet(list.births, kDefaultControlSeed, s)) {
      const auto chart = fullChart(b.universalDays, list.births[b.placeOf].place);
      std::vector<std::int16_t> cells(nf);
      factorCells(*chart, factors, cells.data());
      for (std::size_t f = 0; f < nf; ++f)
        if (cells[f] >= 0) sets[s][f][cells[f]] += 1;
    }
  }
  std::vector<std::pair<double, std::size_t>> tested;
  for (std::size_t f = 0; f < nf; ++f) {
    SCOPED_TRACE(factors[f].key + " " + std::to_string(static_cast<int>(factors[f].table)));
    const TFactorTest& t = g.tests[f];
    std::vector<double> expected(factors[f].cells, 0.0);
    for (int s = 0; s < kSets; ++s)
      for (int c = 0; c < factors[f].cells; ++c) expected[c] += sets[s][f][c] / kSets;
    for (int c = 0; c < factors[f].cells; ++c) ASSERT_NEAR(t.expected[c], expected[c], 1e-9) << c;
    double chi = 0, n = 0;
    int used = 0;
    for (int c = 0; c < factors[f].cells; ++c) {
      n += t.observed[c];
      if (expected[c] <= 0) continue;
      ++used;
      chi += (t.observed[c] - expected[c]) * (t.observed[c] - expected[c]) / expected[c];
    }
    EXPECT_NEAR(t.chiSquare, chi, 1e-9);
    if (!t.testable) continue;
    int k = 0;
    for (int s = 0; s < kSets; ++s) {
      double cs = 0;
      for (int c = 0; c < factors[f].cells; ++c)
        if (expected[c] > 0)
          cs += (sets[s][f][c] - expected[c]) * (sets[s][f][c] - expected[c]) / expected[c];
      if (cs >= chi - 1e-9) ++k;
    }
    const double p = (k + 1.0) / (kSets + 1.0);
    ASSERT_TRUE(t.pValue);
    EXPECT_DOUBLE_EQ(*t.pValue, p);
    ASSERT_TRUE(t.cramersV);
    EXPECT_NEAR(*t.cramersV, std::sqrt(chi / (n * (used - 1))), 1e-12);
    tested.push_back({p, f});
  }
  // C1, C10 and the houses and sectors of the Moon and Mars to Pluto.
  ASSERT_EQ(tested.size(), 16u);
  // q by its definition: min over the p at or above this one of m p / rank (tied p-values
  // come out equal whichever of them is ranked first).
  std::stable_sort(tested.begin(), tested.end());
  const double m = static_cast<double>(tested.size());
  for (std::size_t i = 0; i < tested.size(); ++i) {
    double q = 1.0;
    for (std::size_t j = i; j < tested.size(); ++j)
      q = std::min(q, tested[j].first * m / static_cast<double>(j + 1));
    ASSERT_TRUE(g.tests[tested[i].second].qValue);
    EXPECT_NEAR(*g.tests[tested[i].second].qValue, q, 1e-12);
  }
}

TEST_F(ProfileTest, SameSeedSameResultWhateverTheThreads) {
  const TBirthList list = randomList(30, 9);
  const TFactorCells cells = cellsOf(list);
  TControlOptions o;
  o.sets = 12;
  o.threads = 1;
  const TControlGroup a = buildControlGroup(list.births, cells, factors, setup, o);
  o.threads = 2;
  const TControlGroup b = buildControlGroup(list.births, cells, factors, setup, o);
  o.seed += 1;
  const TControlGroup c = buildControlGroup(list.births, cells, factors, setup, o);
  bool differs = false;
  for (std::size_t f = 0; f < factors.size(); ++f) {
    EXPECT_EQ(a.tests[f].expected, b.tests[f].expected);
    EXPECT_EQ(a.tests[f].pValue, b.tests[f].pValue);
    differs = differs || a.tests[f].expected != c.tests[f].expected;
  }
  EXPECT_TRUE(differs);
}

TEST_F(ProfileTest, ListsTooSmallOrStoppedSaySo) {
  const TBirthList one = randomList(1, 3);
  const TControlGroup g = test(one, 10);
  EXPECT_EQ(g.sets, 0);
  EXPECT_FALSE(g.problems.empty());
  for (const TFactorTest& t : g.tests) EXPECT_FALSE(t.pValue);

  const TBirthList list = randomList(20, 4);
  TControlOptions o;
  o.sets = 50;
  const TControlGroup stopped = buildControlGroup(list.births, cellsOf(list), factors, setup, o,
                                                  nullptr, [](int, int) { return false; });
  EXPECT_FALSE(stopped.complete);
  EXPECT_EQ(stopped.sets, 0);
}

// The house of an item between the cusps against the library's own house position of a point
// on the ecliptic (latitude 0), and the sector against swe_gauquelin_sector for the body at the
// birth moment and place.
TEST_F(ProfileTest, HousesAndSectorsAgreeWithTheLibrary) {
  const TBirthList list = randomList(40, 31);
  const std::size_t nf = factors.size();
  int compared = 0;
  for (std::size_t i = 0; i < list.charts.size(); ++i) {
    const TDataAstro& chart = *list.charts[i];
    std::vector<std::int16_t> cells(nf);
    factorCells(chart, factors, cells.data());
    const double jdUt = kJulianDayOfDayZero + list.births[i].universalDays;
    for (std::size_t f = 0; f < nf; ++f) {
      const TFactor& factor = factors[f];
      if (factor.table == TFactorTable::kSigns) continue;
      const TPlaneta& p = chart.planetas[static_cast<std::size_t>(factor.point)];
      std::optional<double> pos;
      if (factor.table == TFactorTable::kHouses) {
        pos = ephemeris.housePosition(chart.armc, chart.geoLat, chart.obliquity, 'P', p.lon, 0.0);
      } else {
        pos = ephemeris.gauquelinSector(jdUt, factor.point, -list.births[i].place.lon,
                                        list.births[i].place.lat, 0.0);
        // The same position worked out from the chart's own numbers, to a small fraction of a
        // sector (the library takes the body's apparent place again by itself).
        const auto own = gauquelinPosition(chart.armc, chart.geoLat, chart.obliquity, p.lon, p.lat);
        if (own && pos) {
          double d = std::fabs(*own - *pos);
          d = std::min(d, 36.0 - d);
          EXPECT_LT(d, 1e-4) << factor.key << " " << i;
        }
        if (!own) {
          // Only a body that never rises or sets has no sector.
          EXPECT_EQ(cells[f], -1);
          continue;
        }
      }
      ASSERT_TRUE(pos) << factor.key << " " << i;
      // A point a hair from a boundary may fall either side between two calculations.
      const double frac = *pos - std::floor(*pos);
      if (frac < 1e-4 || frac > 1 - 1e-4) continue;
      EXPECT_EQ(cells[f], static_cast<int>(std::floor(*pos)) - 1) << factor.key << " " << i;
      ++compared;
    }
  }
  EXPECT_GT(compared, 700);
}

TEST(FactorStats, HandComputedValues) {
  EXPECT_DOUBLE_EQ(chiSquare({10, 20, 30}, {20, 20, 20}), 10.0);
  // A cell expected 0 does not count.
  EXPECT_DOUBLE_EQ(chiSquare({10, 20, 3}, {15, 15, 0}), 25.0 / 15 * 2);
  EXPECT_NEAR(*cramersV(10.0, 60.0, 3), std::sqrt(10.0 / 120.0), 1e-15);
  EXPECT_FALSE(cramersV(10.0, 60.0, 1));
  EXPECT_FALSE(cramersV(10.0, 0.0, 3));
  // 3 of 5 draws reach 10: (3 + 1) / (5 + 1).
  EXPECT_DOUBLE_EQ(empiricalPValue(10.0, {12, 3, 10, 9.99, 15}), 4.0 / 6.0);
  EXPECT_DOUBLE_EQ(empiricalPValue(100.0, {1, 2, 3}), 0.25);
  // m = 4 tested: 0.01 -> 0.04; 0.03 -> min(0.06, 0.0533); 0.04 -> 0.0533; 0.5 -> 0.5.
  const auto q = benjaminiHochberg({0.01, 0.04, 0.03, std::nullopt, 0.5});
  EXPECT_NEAR(*q[0], 0.04, 1e-15);
  EXPECT_NEAR(*q[1], 0.16 / 3, 1e-15);
  EXPECT_NEAR(*q[2], 0.16 / 3, 1e-15);
  EXPECT_FALSE(q[3]);
  EXPECT_NEAR(*q[4], 0.5, 1e-15);
  EXPECT_EQ(lowExpectedCells({0.0, 4.9, 5.0, 1.0}), 2);
}

}  // namespace
}  // namespace morvelt::testing_profiles
