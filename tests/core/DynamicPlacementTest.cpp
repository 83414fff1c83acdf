// Every dynamic chart is placed into houses by its own longitudes, cusps and house system, and
// carries right ascensions and declinations of its own longitudes.
// Natal: Buenos Aires, 14 Jul 1985 14:00 local (UTC-3), 34.6037 S 58.3816 W; target
// 1 Jan 2024 12:00 at the same place.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/RecordedMessages.h"
#include "core/ArmcHouses.h"
#include "core/ChartCalc.h"
#include "core/Dynamic.h"
#include "core/Ephemeris.h"
#include "core/HouseSystems.h"
#include "core/Items.h"
#include "tests/core/ChartTestSupport.h"

using namespace morvelt;

namespace {

// The house (1..12) whose cusps hold a longitude, counted forward from each cusp.
int houseOfLongitude(const TDataAstro& c, double lon) {
  for (int h = 0; h < kHouseCount; ++h) {
    const double a = c.casas[h].lon;
    const double b = c.casas[(h + 1) % kHouseCount].lon;
    const double width = std::fmod(b - a + 720.0, 360.0);
    const double from = std::fmod(lon - a + 720.0, 360.0);
    if (from < width) return h + 1;
  }
  return 0;
}

bool listsHouse(const std::string& text, int house) {
  const std::string h = std::to_string(house);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(", ", start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, end - start, h) == 0) return true;
    start = end + 2;
  }
  return false;
}

class DynamicPlacement : public ::testing::Test {
 protected:
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDynamicCalc dynamic{calc};
  TDataRegistro natal;
  TDataRegistro target;

  void compute(int natalHouses, int method) {
    THousePlacement placement;
    placement.matrix = rulershipMatrix(kDefaultRulershipSystem);
    placement.orb = 2.0;
    calc.setHousePlacement(placement);
    test::setMoment(natal, {1985, 7, 14, 14, 0, 0, 0}, -3.0, false, -34.6037, -58.3816);
    test::setMoment(target, {2024, 1, 1, 12, 0, 0, 0}, -3.0, false, -34.6037, -58.3816);
    ASSERT_TRUE(calc.compute(natal, natalHouses));
    ASSERT_TRUE(calc.compute(target, natalHouses));
    TDynamicSettings settings;
    settings.natalHouseSystem = natalHouses;
    settings.customAyanamsa = 23.5;
    dynamic.compute(method, natal, target, kDirecta, settings);
  }
};

TEST_F(DynamicPlacement, PrimaryDirectionsPlaceItemsBetweenTheirPrintedCusps) {
  for (int natalHouses : {0, kArmcAscSystem}) {
    compute(natalHouses, kDinPrimariaPT);
    const TDataAstro& c = target.astro();
    ASSERT_EQ(c.houseSystemUsed, kArmcEclipticSystem);
    // Mundane values of its own for the speculum; the houses go by longitude.
    EXPECT_EQ(c.mundaneDone, 1);
    // The directed Sun at 148.23 lies between cusp 9 (138.22) and cusp 10 (165.91).
    EXPECT_NEAR(c.planetas[kSol].lon, 148.23, 0.01);
    EXPECT_TRUE(listsHouse(c.planetas[kSol].occupied, 9)) << c.planetas[kSol].occupied;
    for (const TPlaneta& p : c.planetas) {
      const int h = houseOfLongitude(c, p.lon);
      EXPECT_TRUE(listsHouse(p.occupied, h)) << natalHouses << " " << itemName(p.index) << " at "
                                             << p.lon << " in " << h << ", listed " << p.occupied;
    }
  }
}

TEST_F(DynamicPlacement, ShiftedChartsUnderArmcAscPlaceByTheirOwnObliqueValues) {
  for (int method : {kDinSimbolica, kDinDraconicaMedio, kDinDraconicaVerdadero, kDinSideral,
                     kDinAyanamsa, kDinArcoSolar}) {
    compute(kArmcAscSystem, method);
    const TDataAstro& c = target.astro();
    ASSERT_EQ(c.houseSystemUsed, kArmcAscSystem) << method;
    // The mundane positions a fresh calculation gives this very chart are the ones it holds.
    TDataAstro own;
    own.assignValues(c);
    computeMundanePositions(own, c.geoLat);
    for (int i = 0; i < kItemCount; ++i) {
      EXPECT_NEAR(c.planetas[i].obliqueAscension, own.planetas[i].obliqueAscension, 1e-9)
          << method << " " << itemName(i);
      EXPECT_NE(c.planetas[i].obliqueAscension, natal.astro().planetas[i].obliqueAscension)
          << method << " " << itemName(i);
    }
  }
}

TEST_F(DynamicPlacement, DraconicAndSiderealChartsKeepTheNatalHousesUnderEverySystem) {
  // The same sky counted from another zero point: every item keeps its natal houses, those a
  // cusp's orb adds ("1, 12") included, also under system 15 where shifted longitudes would give
  // other oblique values.
  for (int houses : {0, kArmcAscSystem}) {
    for (int method : {kDinDraconicaMedio, kDinDraconicaVerdadero, kDinSideral, kDinAyanamsa}) {
      compute(houses, method);
      for (int i = 0; i < kItemCount; ++i)
        EXPECT_EQ(target.astro().planetas[i].occupied, natal.astro().planetas[i].occupied)
            << houses << " " << method << " " << itemName(i);
    }
  }
}

TEST_F(DynamicPlacement, ShiftedChartsUnderEclipticSystemsKeepTheNatalHouses) {
  // Items and cusps move by one arc, so every item stays in its natal houses.
  for (int method : {kDinSimbolica, kDinDraconicaMedio, kDinSideral, kDinArcoSolar}) {
    compute(0, method);
    for (int i = 0; i < kItemCount; ++i)
      EXPECT_EQ(target.astro().planetas[i].occupied, natal.astro().planetas[i].occupied)
          << method << " " << itemName(i);
  }
}

TEST_F(DynamicPlacement, DirectedChartsCarryTheEquatorialValuesOfTheirOwnLongitudes) {
  for (int method = 0; method < kDynamicMethodCount; ++method) {
    compute(0, method);
    const TDataAstro& c = target.astro();
    for (const TPlaneta& p : c.planetas) {
      double ra = 0.0;
      double decl = 0.0;
      eclipticToEquatorial(p.lon, p.lat, c.obliquity, ra, decl);
      EXPECT_NEAR(p.ra, ra, 1e-9) << method << " " << itemName(p.index);
      EXPECT_NEAR(p.decl, decl, 1e-9) << method << " " << itemName(p.index);
    }
  }
}

TEST_F(DynamicPlacement, TheEngineReturnsItsNumbersAndLeavesNamesAlone) {
  natal.data.displayName = "Ana";
  target.data.displayName = "Tránsito";
  compute(0, kDinArcoSolar);
  const TDynamicValues& v = target.astro().dynamic;
  EXPECT_EQ(v.method, kDinArcoSolar);
  EXPECT_EQ(v.direction, kDirecta);
  // about one degree a year over 38.5 years
  EXPECT_NEAR(v.arc, 37.5, 1.5);
  EXPECT_GT(v.progressed.dateEvento, natal.evento.dateEvento + 38.0);
  EXPECT_EQ(target.data.displayName, "Tránsito");
  EXPECT_EQ(target.astro().isDynamic, 1);
  EXPECT_EQ(dynamicDescription(v, "Ana", true).rfind("Ana. Arco Solar: ", 0), 0u);

  compute(0, kDinSideral);
  EXPECT_NEAR(target.astro().dynamic.subtracted, 24.9, 0.2);  // Fagan/Bradley in 2024
  EXPECT_DOUBLE_EQ(target.astro().dynamic.arc, -target.astro().dynamic.subtracted);
}

}  // namespace
