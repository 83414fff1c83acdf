// The values of the diagram windows on hand-made charts: counts by sign, element, quality and
// interest (by unit, weight and normal spread), the aspect histogram, and the affinity pairs.
// Expected values by hand: the normal share is exp(-(d/9)²/2) for the distance d to a sign's
// middle, e.g. d = 10 gives 0.539408, d = 20 gives 0.084658, d = 15 gives 0.249352.

#include <gtest/gtest.h>

#include "analysis/Diagrams.h"
#include "analysis/stats/Affinity.h"
#include "analysis/stats/AspectHistogram.h"
#include "analysis/stats/Distribution.h"
#include "common/RecordedMessages.h"
#include "core/Folders.h"

namespace morvelt {
namespace {

struct TPlacement {
  int item;
  double lon;
  int weight;
};

// Six items of Plant.1's weights, the rest hidden:
// Sol 84.5 Gém, Luna 5 Ari, Mercurio 100 Cán, Venus 60 Gém, Marte 200 Lib, Júpiter 355 Pis.
constexpr TPlacement kPlacements[] = {{0, 84.5, 7}, {1, 5.0, 6},   {2, 100.0, 5},
                                      {3, 60.0, 4}, {4, 200.0, 4}, {5, 355.0, 3}};

void place(TDataAstro& chart, int item, double lon) {
  TPlaneta& p = chart.planetas[static_cast<std::size_t>(item)];
  p.lon = lon;
  p.sign = static_cast<int>(lon / 30.0) + 1;
}

class Distribution : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TView& v : items) v.shown = false;
    for (const TPlacement& x : kPlacements) {
      place(chart.astro(), x.item, x.lon);
      items[static_cast<std::size_t>(x.item)].shown = true;
      items[static_cast<std::size_t>(x.item)].peso = x.weight;
    }
  }
  std::vector<double> table(int group, int measure) {
    return countTable(chart.astro(), items, group, measure, 9.0);
  }
  TDataRegistro chart;
  TViewList items = makeViewList(kItemCount);
};

TEST_F(Distribution, CountsByUnitAndWeight) {
  struct TCase {
    int group;
    int measure;
    std::vector<double> expected;
  };
  const TCase cases[] = {
      {kCountSigns, kMeasureUnit, {1, 0, 2, 1, 0, 0, 1, 0, 0, 0, 0, 1}},
      {kCountSigns, kMeasureWeight, {6, 0, 11, 5, 0, 0, 4, 0, 0, 0, 0, 3}},
      // Fuego, Tierra, Aire, Agua.
      {kCountElements, kMeasureUnit, {1, 0, 3, 2}},
      {kCountElements, kMeasureWeight, {6, 0, 15, 8}},
      // Cardinal, Fijo, Mutable.
      {kCountQualities, kMeasureUnit, {3, 0, 3}},
      {kCountQualities, kMeasureWeight, {15, 0, 14}},
      // Personales, Familiares, Sociales, Universales.
      {kCountInterests, kMeasureUnit, {3, 1, 1, 1}},
      {kCountInterests, kMeasureWeight, {17, 5, 4, 3}},
  };
  for (const TCase& c : cases) EXPECT_EQ(table(c.group, c.measure), c.expected) << c.group;
}

TEST_F(Distribution, NormalSpreadToOwnSignAndTheNeighbourOnItsSide) {
  // Aries: Luna's own 6 x 0.539408 and Júpiter's (355, towards Aries) 3 x 0.084658.
  // Géminis: Sol 7 x 0.572869 (d = 9.5), Venus 4 x 0.249352, Mercurio's 5 x 0.021110 (d = 25).
  // Piscis: Júpiter 3 x 0.539408 and Luna's (5, towards Piscis) 6 x 0.084658.
  const std::vector<double> expected{3.490419, 0.997409, 5.113038, 4.807957, 0, 0,
                                     3.427988, 0.084439, 0,        0,        0, 2.126170};
  const std::vector<double> signs = table(kCountSigns, kMeasureNormal);
  ASSERT_EQ(signs.size(), expected.size());
  for (std::size_t s = 0; s < expected.size(); ++s) EXPECT_NEAR(signs[s], expected[s], 1e-5) << s;
  const std::vector<double> elements = table(kCountElements, kMeasureNormal);
  EXPECT_NEAR(elements[0], 3.490419, 1e-5);
  EXPECT_NEAR(elements[2], 5.113038 + 3.427988, 1e-5);
  EXPECT_NEAR(elements[3], 4.807957 + 0.084439 + 2.126170, 1e-5);
}

TEST(NormalShares, WrapBetweenPiscisAndAriesAndStayOnTwoSigns) {
  const auto luna = normalShares(5.0, 0, 9.0);
  EXPECT_NEAR(luna[0], 0.539408, 1e-6);
  EXPECT_NEAR(luna[11], 0.084658, 1e-6);
  const auto jupiter = normalShares(355.0, 11, 9.0);
  EXPECT_NEAR(jupiter[11], 0.539408, 1e-6);
  EXPECT_NEAR(jupiter[0], 0.084658, 1e-6);
  int nonZero = 0;
  for (double v : jupiter) nonZero += v > 0 ? 1 : 0;
  EXPECT_EQ(nonZero, 2);
}

TDataAspecto aspect(int pairType, int first, int second, int kind, float pp) {
  TDataAspecto a;
  a.pairType = pairType;
  a.first = first;
  a.second = second;
  a.kind = kind;
  a.pp = pp;
  return a;
}

TEST(AspectHistogram, CountsAndPointsByKindInAngleOrder) {
  TViewList items = makeViewList(kItemCount);
  items[9].shown = false;  // Plutón hidden
  const TAspectList list{
      aspect(1, 0, 1, 8, 2.5f),  aspect(1, 2, 3, 8, 1.5f), aspect(1, 0, 4, 0, 4.0f),
      aspect(1, 1, 2, 16, 0.5f),  // Septil, 51.43°: between Oncil (33) and Sextil (60)
      aspect(2, 0, 3, 8, 9.0f),   // a cusp: not an item spread
      aspect(1, 0, 9, 8, 9.0f),   // Plutón hidden
  };
  const std::vector<TAspectBar> bars = aspectHistogram(list, items, items);
  ASSERT_EQ(bars.size(), 19u);
  EXPECT_EQ(bars.front().kind, 0);
  EXPECT_EQ(bars.back().kind, 12);
  for (std::size_t i = 1; i < bars.size(); ++i)
    EXPECT_LE(infoAspecto(bars[i - 1].kind).angle, infoAspecto(bars[i].kind).angle);
  int total = 0;
  for (const TAspectBar& b : bars) {
    total += b.count;
    if (b.kind == 8) {
      EXPECT_EQ(b.count, 2);
      EXPECT_NEAR(b.points, 4.0, 1e-6);
    }
    if (b.kind == 0) {
      EXPECT_NEAR(b.points, 4.0, 1e-6);
    }
    if (b.kind == 16) {
      EXPECT_EQ(b.count, 1);
    }
  }
  EXPECT_EQ(total, 4);
}

// Radix 1: Sol Ari, Luna Ari, Mercurio Gém, Venus Cán, Marte Lib.
// Radix 2: Sol Ari, Luna Leo, Mercurio Pis, Venus Leo, Marte Ari: the same items pair as
// Potenciada, Natural, Tensa, Adaptable and Complementaria, one of each kind.
class Affinity : public ::testing::Test {
 protected:
  void SetUp() override {
    const double rx1[] = {5, 20, 65, 95, 185};
    const double rx2[] = {10, 125, 340, 140, 25};
    for (int i = 0; i < kAffinityItems; ++i) {
      place(a.astro(), i, rx1[i]);
      place(b.astro(), i, rx2[i]);
    }
  }
  TDataRegistro a;
  TDataRegistro b;
};

TEST_F(Affinity, SameItemsBetweenTwoChartsGiveOneOfEachKind) {
  const std::vector<TInteraction> pairs = affinityInteractions(a.astro(), b.astro(), false);
  ASSERT_EQ(pairs.size(), 25u);
  const int expected[] = {kPotenciada, kNatural, kTensa, kAdaptable, kComplementaria};
  for (int k = 0; k < kAffinityItems; ++k) {
    const TInteraction* x = sameItemPair(pairs, k);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->relation, expected[k]) << k;
    EXPECT_EQ(x->position, k * 5 + k + 1);
  }
  // All 25 pairs by hand: Radix 2's Sol and Marte (Ari) against 0,0,2,3,6 give P P N T C;
  // Luna and Venus (Leo) N N N A N; Mercurio (Pis) A A T N A.
  EXPECT_EQ(interactionCounts(pairs), (TAffinityCounts{4, 11, 3, 5, 2}));
}

TEST_F(Affinity, InsideOneChartEachPairOnceWithPositionGaps) {
  const std::vector<TInteraction> pairs = affinityInteractions(a.astro(), a.astro(), true);
  ASSERT_EQ(pairs.size(), 10u);
  std::vector<int> positions;
  for (const TInteraction& x : pairs) positions.push_back(x.position);
  EXPECT_EQ(positions, (std::vector<int>{2, 3, 4, 5, 8, 9, 10, 14, 15, 20}));
  // Sol-Luna P; Sol/Luna-Mercurio N; Sol/Luna-Venus T; Sol/Luna-Marte C; Mercurio-Venus A;
  // Mercurio-Marte N; Venus-Marte T.
  EXPECT_EQ(interactionCounts(pairs), (TAffinityCounts{1, 3, 3, 1, 2}));
}

TEST_F(Affinity, PageShowsBothMatricesAndTheGraph) {
  TRecordedMessages messages;
  TAppState app(makeFolders("/nonexistent/", "/nonexistent/", "/nonexistent/"), messages);
  a.data.id = 7;
  b.data.id = 0;
  app.rx1.assign(a);
  app.rx2.assign(b);
  const TDiagramPage page = afinidadPage(app);
  ASSERT_EQ(page.rows.size(), 2u);
  ASSERT_EQ(page.rows[0].parts.size(), 2u);
  const auto& between = std::get<TTableChart>(page.rows[0].parts[1]);
  EXPECT_EQ(between.cells[0][0].text, QStringLiteral("Potenciada"));
  EXPECT_EQ(between.cells[2][2].text, QStringLiteral("Tensa"));
  EXPECT_EQ(between.cells[4][4].text, QStringLiteral("Complementaria"));
  const auto& inside = std::get<TTableChart>(page.rows[0].parts[0]);
  EXPECT_TRUE(inside.cells[1][0].text.isEmpty());  // below the diagonal: each pair once
  EXPECT_EQ(inside.cells[0][1].text, QStringLiteral("Potenciada"));
  const auto& graph = std::get<TBarChart>(page.rows[1].parts[0]);
  ASSERT_EQ(graph.series.size(), 2u);
  EXPECT_EQ(graph.series[1].values, (std::vector<double>{4, 11, 3, 5, 2}));
  EXPECT_EQ(graph.categories[4], QStringLiteral("Complementaria"));
}

}  // namespace
}  // namespace morvelt
