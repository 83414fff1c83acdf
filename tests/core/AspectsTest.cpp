/*
 * Tests the aspect kind tables and computeAspects, which lists the aspects between the items and
 * cusps of one chart or of two charts. Each result carries a key text of the form
 * combination:pairType:first:second:kind, which the tests use to find single aspects. The options
 * tested are the fixed-orb mode, the strength filter and the structural oppositions. Two full
 * lists from random charts are compared, entry by entry and in order, with an independent count
 * built by expectPair.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/AspectKinds.h"
#include "core/Aspects.h"
#include "core/DataAstro.h"

using namespace morvelt;

namespace {

// Item signs are stored as 1 to 12 and cusp signs as 0 to 11, each taken from the longitude over
// 30.
void place(TDataAstro& chart, const std::array<double, kItemCount>& items,
           const std::array<double, kHouseCount>& cusps) {
  for (int i = 0; i < kItemCount; ++i) {
    chart.planetas[i].lon = items[i];
    chart.planetas[i].sign = int(items[i] / 30.0) + 1;
  }
  for (int h = 0; h < kHouseCount; ++h) {
    chart.casas[h].lon = cusps[h];
    chart.casas[h].sign = int(cusps[h] / 30.0);
  }
}

// A set where only the given kinds have an orb; every other kind has a negative orb, which
// no distance can meet, so tests see exactly what they open.
TAspectSet onlyKinds(std::initializer_list<std::pair<int, double>> open, int peso = 1) {
  // peso is given to every kind, open or closed, so weights can be checked against one known
  // value.
  TAspectSet set = makeAspectSet();
  for (auto& s : set) {
    s.orb = -1.0;
    s.peso = peso;
  }
  for (auto [k, orb] : open) set[k].orb = orb;
  return set;
}

// Items parked 13.3 degrees apart; tests move the few they need and look pairs up by key.
std::array<double, kItemCount> parked() {
  std::array<double, kItemCount> a{};
  // With 27 items the last one sits at 1 + 13.3 * 26 = 346.8, so no longitude wraps past 360.
  for (int i = 0; i < kItemCount; ++i) a[i] = 1.0 + 13.3 * i;
  return a;
}

std::array<double, kHouseCount> equalCusps(double start) {
  std::array<double, kHouseCount> c{};
  // fmod keeps each cusp in 0..360 when start + 30 * h passes a full turn.
  for (int h = 0; h < kHouseCount; ++h) c[h] = std::fmod(start + 30.0 * h, 360.0);
  return c;
}

// Linear search that returns the first aspect with this key, or nullptr when there is none.
const TDataAspecto* findKey(const TAspectList& list, const std::string& key) {
  for (const auto& a : list)
    if (a.keyText() == key) return &a;
  return nullptr;
}

}  // namespace

TEST(AspectKinds, TableMatchesTheKindsInTheirOrder) {
  const auto& info = infoAspectos();
  // infoAspectos describes 19 kinds with ids numbered from 1, while aspectos below holds 18 kinds.
  ASSERT_EQ(info.size(), 19u);
  const double angles[19] = {0,   15,  30,  45, 60, 75, 90,        105, 120, 135,
                             150, 165, 180, 36, 33, 40, 360.0 / 7, 72,  144};
  for (int k = 0; k < 19; ++k) {
    EXPECT_EQ(info[k].id, k + 1);
    EXPECT_FLOAT_EQ(info[k].angle, float(angles[k])) << k;
  }
  EXPECT_EQ(info[0].name, "Conjunción");
  EXPECT_EQ(info[8].name, "Trígono");
  EXPECT_EQ(info[11].name, "Ciento sesenta y cinco");
  EXPECT_EQ(info[12].name, "Oposición");
  EXPECT_EQ(info[18].name, "BiQuintil");
  EXPECT_EQ(info[0].colour, rgb(224, 0, 18));
  EXPECT_EQ(info[0].colour2, 128u);
  EXPECT_EQ(info[16].colour2, 8388736u);
  EXPECT_EQ(info[13].glyphCode, 224);
  EXPECT_EQ(info[0].glyph, "\u00b6");

  const auto& kinds = aspectos();
  ASSERT_EQ(kinds.size(), 18u);
  EXPECT_DOUBLE_EQ(kinds[16].angle, 360.0 / 7.0);
  // The major kinds are the even indices up to 12, whose angles are the multiples of 30 from 0 to
  // 180.
  const bool major[18] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0};
  for (int k = 0; k < 18; ++k) EXPECT_EQ(kinds[k].major, major[k]) << k;
}

class AspectSearch : public ::testing::Test {
 protected:
  void SetUp() override { place(chart, parked(), equalCusps(5.5)); }
  void setItem(int i, double lon) { chart.planetas[i].lon = lon; }
  TDataAstro chart;
  TAspectList list;
  TAspectOptions options;
};

TEST_F(AspectSearch, NearlyFullCircleIsAConjunctionThroughTheOtherSide) {
  setItem(kSol, 359.0);
  setItem(kLuna, 1.0);
  computeAspects(list, kNatalNatal, chart, onlyKinds({{kConjuncion, 3.0}}), chart, options);
  // Key 1:1:p0:p1:0 is natal-natal, item against item, items 0 and 1, kind 0.
  const TDataAspecto* a = findKey(list, "1:1:p0:p1:0");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->separation, 2.0f);
  EXPECT_FLOAT_EQ(a->deviation, 2.0f);
  EXPECT_FLOAT_EQ(a->orb, 3.0f);
  // The deviation of 2 against an orb of 3 gives strength 100 - 2 / 3 * 100, about 33.3.
  EXPECT_NEAR(a->strength, 100.0 - 2.0 / 3.0 * 100.0, 1e-4);
}

TEST_F(AspectSearch, SeparationBelow190IsNotFolded) {
  setItem(kSol, 10.0);
  setItem(kMarte, 195.0);
  computeAspects(list, kNatalNatal, chart, onlyKinds({{kOposicion, 6.0}}), chart, options);
  const TDataAspecto* a = findKey(list, "1:1:p0:p4:12");
  ASSERT_NE(a, nullptr);
  // 195 - 10 = 185 is kept as it is, at 5 from the opposition's 180.
  EXPECT_FLOAT_EQ(a->separation, 185.0f);
  EXPECT_FLOAT_EQ(a->deviation, 5.0f);
  // Past 190 the separation is the short way round.
  EXPECT_DOUBLE_EQ(aspectSeparation(10.0, 201.0), 169.0);
  EXPECT_DOUBLE_EQ(aspectSeparation(10.0, 200.0), 190.0);
}

TEST_F(AspectSearch, FixedOrbModeUsesOrbTwoAndWeightFiveForEveryKind) {
  setItem(kVenus, 40.0);
  setItem(kJupiter, 160.0);  // exact trine
  // TipoOrbe 0 selects the fixed mode. With strength 100 and weight 5, pp = 5 * 100 / 100 = 5.
  options.TipoOrbe = 0;
  // The set would forbid everything; fixed mode must ignore it.
  computeAspects(list, kNatalNatal, chart, onlyKinds({}), chart, options);
  const TDataAspecto* a = findKey(list, "1:1:p3:p5:8");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->strength, 100.0f);
  EXPECT_FLOAT_EQ(a->pp, 5.0f);
  EXPECT_EQ(a->weight, 5);
  EXPECT_FLOAT_EQ(a->orb, 2.0f);
  for (const auto& x : list) EXPECT_FLOAT_EQ(x.orb, 2.0f) << x.keyText();
}

TEST_F(AspectSearch, PerKindModeTakesOrbAndWeightFromTheSet) {
  setItem(kVenus, 40.0);
  setItem(kJupiter, 163.0);
  computeAspects(list, kNatalNatal, chart, onlyKinds({{8, 6.0}}, 7), chart, options);
  const TDataAspecto* a = findKey(list, "1:1:p3:p5:8");
  ASSERT_NE(a, nullptr);
  // 163 - 40 = 123 is 3 off the trine, and with orb 6 the strength is 50. pp is the weight times
  // the strength over 100: 7 * 50 / 100 = 3.5.
  EXPECT_FLOAT_EQ(a->strength, 50.0f);
  EXPECT_FLOAT_EQ(a->pp, 3.5f);
  EXPECT_EQ(a->weight, 7);
}

struct StructuralCase {
  int first;
  int second;
};

class StructuralOpposition : public AspectSearch,
                             public ::testing::WithParamInterface<StructuralCase> {};

TEST_P(StructuralOpposition, HiddenInsideOneChartUnlessTheOptionIsOn) {
  const auto [i, j] = GetParam();
  setItem(i, 20.0);
  setItem(j, 200.0);
  const std::string key = "1:1:p" + std::to_string(i) + ":p" + std::to_string(j) + ":12";
  const TAspectSet set = onlyKinds({{kOposicion, 3.0}});
  computeAspects(list, kNatalNatal, chart, set, chart, options);
  // An exact opposition between the pair is left out of the natal-natal list, and of the
  // dynamic-dynamic list, whose key starts with 2.
  EXPECT_EQ(findKey(list, key), nullptr);
  computeAspects(list, kDinDin, chart, set, chart, options);
  EXPECT_EQ(findKey(list, "2" + key.substr(1)), nullptr);

  options.structuralOppositions = true;
  computeAspects(list, kNatalNatal, chart, set, chart, options);
  EXPECT_NE(findKey(list, key), nullptr);
}

TEST_P(StructuralOpposition, OtherKindsOfThePairAreStillTested) {
  const auto [i, j] = GetParam();
  setItem(i, 20.0);
  setItem(j, 140.0);
  // 140 - 20 = 120, so the trine between the same pair is still listed.
  computeAspects(list, kNatalNatal, chart, onlyKinds({{8, 3.0}}), chart, options);
  EXPECT_NE(findKey(list, "1:1:p" + std::to_string(i) + ":p" + std::to_string(j) + ":8"), nullptr);
}

TEST_P(StructuralOpposition, BetweenTwoChartsItIsAnOrdinaryOpposition) {
  const auto [i, j] = GetParam();
  TDataAstro other;
  place(other, parked(), equalCusps(5.5));
  setItem(i, 20.0);
  other.planetas[j].lon = 200.0;
  // Combination 3 puts the pair in different charts, where the opposition is listed like any
  // other.
  computeAspects(list, kNatalDin, chart, onlyKinds({{kOposicion, 3.0}}), other, options);
  EXPECT_NE(findKey(list, "3:1:p" + std::to_string(i) + ":p" + std::to_string(j) + ":12"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pairs, StructuralOpposition,
                         ::testing::Values(StructuralCase{kSol, kTierra},
                                           StructuralCase{kNodo, kNodoSur},
                                           StructuralCase{kNodoV, kNodoSurV},
                                           StructuralCase{kLilith, kPriapo},
                                           StructuralCase{kLilithV, kPriapoV}));

TEST_F(AspectSearch, OrbZeroGivesStrengthZeroWhichTheDefaultFilterKeeps) {
  setItem(kMercurio, 50.0);
  setItem(kSaturno, 110.0);  // exact sextile
  const TAspectSet set = onlyKinds({{4, 0.0}});
  computeAspects(list, kNatalNatal, chart, set, chart, options);
  const TDataAspecto* a = findKey(list, "1:1:p2:p6:4");
  ASSERT_NE(a, nullptr);
  // With orb 0 even an exact sextile has strength 0 and pp 0, yet it is listed.
  EXPECT_EQ(a->strength, 0.0f);
  EXPECT_EQ(a->pp, 0.0f);

  // A threshold of 1 in the default "at least" direction drops strength 0.
  options.filterThreshold = 1;
  computeAspects(list, kNatalNatal, chart, set, chart, options);
  EXPECT_EQ(findKey(list, "1:1:p2:p6:4"), nullptr);

  // The "at most" direction never keeps a strength of 0.
  options.filterAtLeast = false;
  options.filterThreshold = 50;
  computeAspects(list, kNatalNatal, chart, set, chart, options);
  EXPECT_EQ(findKey(list, "1:1:p2:p6:4"), nullptr);
}

TEST_F(AspectSearch, AtMostFilterKeepsOnlyWeakAspects) {
  setItem(kMercurio, 50.0);
  // 111 - 50 = 61 is 1 off the sextile, so with orb 4 the strength is 75; the exact trine to Urano
  // gives 100. The 80 ceiling keeps the first and drops the second.
  setItem(kSaturno, 111.0);  // sextile 1 off with orb 4: 75 %
  setItem(kUrano, 170.0);    // trine to Mercurio, exact: 100 %
  options.filterAtLeast = false;
  options.filterThreshold = 80;
  computeAspects(list, kNatalNatal, chart, onlyKinds({{4, 4.0}, {8, 4.0}}), chart, options);
  EXPECT_NE(findKey(list, "1:1:p2:p6:4"), nullptr);
  EXPECT_EQ(findKey(list, "1:1:p2:p7:8"), nullptr);
}

TEST_F(AspectSearch, OverlappingOrbsGiveSeveralAspectsInKindOrder) {
  setItem(kSol, 100.0);
  setItem(kLuna, 130.0);
  // A separation of 30 is exact for kind 2 and within orb 8 of kinds 13 (36) and 14 (33), so all
  // three are listed, in kind order.
  TAspectSet set = onlyKinds({{2, 8.0}, {13, 8.0}, {14, 8.0}});
  computeAspects(list, kNatalNatal, chart, set, chart, options);
  std::vector<int> kinds;
  for (const auto& a : list)
    if (a.first == kSol && a.second == kLuna && a.pairType == kItemItem) kinds.push_back(a.kind);
  EXPECT_EQ(kinds, (std::vector<int>{2, 13, 14}));
}

TEST_F(AspectSearch, KeysAndPairTypesFollowTheCombination) {
  setItem(kVenus, 40.0);
  chart.casas[3].lon = 100.0;  // sextile to Venus
  computeAspects(list, kNatalNatal, chart, onlyKinds({{4, 1.0}}), chart, options);
  // Cusp index 3 at 100 and Venus at 40 are 60 apart. The key writes the cusp as c3 with pair type
  // 2.
  const TDataAspecto* a = findKey(list, "1:2:p3:c3:4");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->pairType, kItemCusp);
  EXPECT_EQ(a->first, kVenus);
  EXPECT_EQ(a->second, 3);

  // Between charts: B's items against A's cusps are type 2, A's items against B's cusps type 3
  // with the natal item after the "c".
  TDataAstro dyn;
  place(dyn, parked(), equalCusps(5.5));
  dyn.planetas[kMarte].lon = 160.0;  // sextile to natal cusp 3 at 100
  dyn.casas[7].lon = 220.0;          // opposite natal Venus
  computeAspects(list, kNatalDin, chart, onlyKinds({{4, 1.0}, {12, 1.0}}), dyn, options);
  a = findKey(list, "3:2:p4:c3:4");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->combination, kNatalDin);
  // Dynamic cusp 7 at 220 is 180 from natal Venus at 40. For pair type 3 the key writes the natal
  // item as c3 and the cusp as p7, and first and second hold the same order.
  a = findKey(list, "3:3:c3:p7:12");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->pairType, kItemCuspOther);
  EXPECT_EQ(a->first, kVenus);
  EXPECT_EQ(a->second, 7);
}

TEST_F(AspectSearch, OneChartTestsEachUnorderedPairOnce) {
  setItem(kSol, 10.0);
  setItem(kLuna, 10.5);
  computeAspects(list, kNatalNatal, chart, onlyKinds({{kConjuncion, 1.0}}), chart, options);
  int count = 0;
  for (const auto& a : list) {
    if (a.pairType == kItemItem) {
      EXPECT_LT(a.first, a.second);
      ++count;
    }
  }
  // Only one item-item entry appears, with first below second, so the Sun-Moon pair is not tested
  // a second time reversed.
  EXPECT_EQ(count, 1);
}

TEST_F(AspectSearch, RepeatedSearchReusesTheListStorage) {
  setItem(kSol, 10.0);
  setItem(kLuna, 70.0);
  const TAspectSet set = onlyKinds({{kConjuncion, 8}, {4, 8}, {6, 8}, {8, 8}});
  computeAspects(list, kNatalNatal, chart, set, chart, options);
  ASSERT_FALSE(list.empty());
  // The list must be refilled in place: the same buffer and capacity after each later search.
  const auto* data = list.data();
  const auto capacity = list.capacity();
  for (int n = 0; n < 5; ++n) {
    computeAspects(list, kNatalNatal, chart, set, chart, options);
    EXPECT_EQ(list.data(), data);
    EXPECT_EQ(list.capacity(), capacity);
  }
}

TEST(AspectComputeAll, FillsTheThreeListsWithTheirOwnSetsAndCounts) {
  TDataAstro natal, dyn;
  place(natal, parked(), equalCusps(5.5));
  place(dyn, parked(), equalCusps(5.5));
  natal.planetas[kSol].lon = 10.0;
  natal.planetas[kLuna].lon = 100.0;  // square inside natal
  // 250 - 10 = 240 folds to 120, a trine across the two charts under key 3:1:p0:p0:8. The natal
  // square is 90 and the dynamic sextile 60.
  dyn.planetas[kSol].lon = 250.0;     // trine to natal Sol
  dyn.planetas[kLuna].lon = 310.0;    // sextile to dynamic Sol
  TAspectLists lists;
  TAspectOptions options;
  const TAspectSet natSet = onlyKinds({{6, 1.0}});
  const TAspectSet dinSet = onlyKinds({{4, 1.0}});
  const TAspectSet crossSet = onlyKinds({{8, 1.0}});
  computeAll(lists, natal, dyn, natSet, dinSet, crossSet, options);
  EXPECT_EQ(lists.computeCount, 1);
  EXPECT_NE(findKey(lists.natal, "1:1:p0:p1:6"), nullptr);
  EXPECT_NE(findKey(lists.dynamic, "2:1:p0:p1:4"), nullptr);
  EXPECT_NE(findKey(lists.cross, "3:1:p0:p0:8"), nullptr);
  // Each list holds only the kind its own set opens.
  for (const auto& a : lists.natal) EXPECT_EQ(a.kind, 6);
  for (const auto& a : lists.dynamic) EXPECT_EQ(a.kind, 4);
  for (const auto& a : lists.cross) EXPECT_EQ(a.kind, 8);
  // computeCount grows by one with each computeAll call.
  computeAll(lists, natal, dyn, natSet, dinSet, crossSet, options);
  EXPECT_EQ(lists.computeCount, 2);
}

namespace {

const double kAngles[19] = {0,   15,  30,  45, 60, 75, 90,        105, 120, 135,
                            150, 165, 180, 36, 33, 40, 360.0 / 7, 72,  144};
// Orbs by kind, the same in testSet and in expectPair, all of them at least 1.
const double kOrbs[19] = {8, 1.5, 2, 2, 5, 1, 7, 1, 7, 2, 3, 1, 8, 1.5, 1, 1.5, 1.5, 2, 2};

struct Expected {
  std::string key;
  double separation, strength, pp;
};

// A chart with random items (the structural pairs really opposite, as computed charts have them)
// and irregular cusps, one of them spanning 0 Aries.
void randomChart(TDataAstro& chart, unsigned seed, double firstCusp) {
  std::mt19937 rng(seed);
  // The seed fixes the sequence, so every run builds the same chart.
  std::uniform_real_distribution<double> dist(0.5, 359.5);
  std::array<double, kItemCount> items{};
  for (double& x : items) x = dist(rng);
  // The structural partners are set exactly opposite, so the exclusion of their opposition inside
  // one chart is really tested.
  items[kTierra] = std::fmod(items[kSol] + 180.0, 360.0);
  items[kNodoSur] = std::fmod(items[kNodo] + 180.0, 360.0);
  items[kPriapo] = std::fmod(items[kLilith] + 180.0, 360.0);
  std::array<double, kHouseCount> cusps{};
  // The widths add up to 360, so the twelve cusps close the circle. From 287.25 the cusps run
  // 314.25, 345.25 and then wrap to 18.25, so the cusp at 345.25 spans 0 Aries.
  const double widths[12] = {27, 31, 33, 32, 29, 28, 27, 31, 33, 32, 29, 28};
  double c = firstCusp;
  for (int h = 0; h < 12; ++h) {
    cusps[h] = std::fmod(c, 360.0);
    c += widths[h];
  }
  place(chart, items, cusps);
}

TAspectSet testSet() {
  TAspectSet set = makeAspectSet();
  for (int k = 0; k < 19; ++k) {
    set[k].orb = kOrbs[k];
    set[k].peso = 1 + k % 4;
  }
  return set;
}

// The rules written out plainly, without the engine's helpers: every kind, both windows, the
// opposition exclusions inside one chart, the folding above 190 and the strength formula.
void expectPair(std::vector<Expected>& out, int c, int type, int p, int q, double l1, double l2) {
  for (int k = 0; k < 19; ++k) {
    // Combinations 1 and 2 are single-chart searches, and there the opposition (kind 12) of these
    // five index pairs is not expected.
    if (c <= 2 && type == 1 && k == 12 &&
        ((p == 0 && q == 14) || (p == 10 && q == 21) || (p == 11 && q == 22) ||
         (p == 12 && q == 25) || (p == 13 && q == 26)))
      continue;
    const double d = std::fabs(l1 - l2), o = kOrbs[k], a = kAngles[k];
    // The plain difference is tested against both windows, a ± o and 360 - a ± o. For the
    // conjunction with orb 8, the second window (352..368) catches pairs near a full turn.
    if (!((a - o <= d && d <= a + o) || (360 - a - o <= d && d <= 360 - a + o))) continue;
    double sep = std::fabs(l1 - l2);  // all longitudes here are already inside 0..360
    // A separation of 191 becomes 169, while 190 stays 190.
    if (sep > 190) sep = 360 - sep;
    const double strength = 100 - std::fabs(a - sep) / o * 100;
    // A negative strength is never put in the expected list.
    if (strength < 0) continue;
    // Pair type 3 writes the c part first, as the engine's keys do.
    const char* format = type == 1   ? "%d:%d:p%d:p%d:%d"
                         : type == 2 ? "%d:%d:p%d:c%d:%d"
                                     : "%d:%d:c%d:p%d:%d";
    char key[32];
    std::snprintf(key, sizeof key, format, c, type, p, q, k);
    // pp is the kind's peso, 1 + k % 4, times the strength over 100.
    out.push_back({key, sep, strength, (1 + k % 4) * strength / 100});
  }
}

void expectSameList(const TAspectList& list, const std::vector<Expected>& expected) {
  // Entries are compared by position, so the engine must give them in this same order: pairs by
  // type, then by indices, then by kind.
  ASSERT_GT(expected.size(), 40u);  // the charts are rich enough to mean something
  ASSERT_EQ(list.size(), expected.size());
  for (std::size_t n = 0; n < list.size(); ++n) {
    EXPECT_EQ(list[n].keyText(), expected[n].key) << n;
    EXPECT_NEAR(list[n].separation, expected[n].separation, 1e-4) << expected[n].key;
    EXPECT_NEAR(list[n].strength, expected[n].strength, 1e-3) << expected[n].key;
    EXPECT_NEAR(list[n].pp, expected[n].pp, 1e-4) << expected[n].key;
  }
}

}  // namespace

TEST(AspectFullList, NatalChartMatchesAnIndependentCount) {
  TDataAstro chart;
  randomChart(chart, 20240611, 287.25);
  TAspectList list;
  computeAspects(list, kNatalNatal, chart, testSet(), chart, TAspectOptions{});

  std::vector<Expected> expected;
  // Inside one chart each unordered item pair is counted once (j > i), then every item against
  // every cusp.
  for (int i = 0; i < 27; ++i)
    for (int j = i + 1; j < 27; ++j)
      expectPair(expected, 1, 1, i, j, chart.planetas[i].lon, chart.planetas[j].lon);
  for (int i = 0; i < 27; ++i)
    for (int h = 0; h < 12; ++h)
      expectPair(expected, 1, 2, i, h, chart.planetas[i].lon, chart.casas[h].lon);
  expectSameList(list, expected);
}

TEST(AspectFullList, CrossChartMatchesAnIndependentCount) {
  TDataAstro natal, dyn;
  randomChart(natal, 7, 287.25);
  randomChart(dyn, 99, 101.5);
  TAspectList list;
  computeAspects(list, kNatalDin, natal, testSet(), dyn, TAspectOptions{});

  std::vector<Expected> expected;
  // Between charts every ordered pair counts, natal item first. Type 2 sets dynamic items against
  // natal cusps, and type 3 sets natal items against dynamic cusps.
  for (int i = 0; i < 27; ++i)
    for (int j = 0; j < 27; ++j)
      expectPair(expected, 3, 1, i, j, natal.planetas[i].lon, dyn.planetas[j].lon);
  for (int i = 0; i < 27; ++i)
    for (int h = 0; h < 12; ++h)
      expectPair(expected, 3, 2, i, h, dyn.planetas[i].lon, natal.casas[h].lon);
  for (int i = 0; i < 27; ++i)
    for (int h = 0; h < 12; ++h)
      expectPair(expected, 3, 3, i, h, natal.planetas[i].lon, dyn.casas[h].lon);
  expectSameList(list, expected);
}

TEST(AspectKey, WritesEveryPairTypeAndStaysWholeForLargeNumbers) {
  TDataAspecto a;
  a.combination = 3;
  a.pairType = kItemCuspOther;
  a.first = 26;
  a.second = 11;
  a.kind = 18;
  // writeAspectKey builds the key text from combination, pairType, first, second and kind. The c
  // prefix here goes on the first number because of pair type 3.
  writeAspectKey(a);
  EXPECT_EQ(a.keyText(), "3:3:c26:p11:18");
  a.pairType = kItemCusp;
  a.first = 0;
  a.second = 0;
  a.kind = 0;
  writeAspectKey(a);
  EXPECT_EQ(a.keyText(), "3:2:p0:c0:0");
  // Indices beyond any chart still give a readable, terminated key.
  a.pairType = kItemItem;
  a.first = 123;
  a.second = -4;
  writeAspectKey(a);
  // Three-digit and negative indices are written whole.
  EXPECT_EQ(a.keyText(), "3:1:p123:p-4:0");
}
