// The arithmetic of the dynamic methods on hand-made charts, and their description texts.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Angles.h"
#include "core/DynamicArcs.h"
#include "core/DynamicDescription.h"
#include "core/Items.h"
#include "tests/core/ChartTestSupport.h"

using namespace morvelt;
using morvelt::test::angleDiff;

namespace {

// Cusps 1..12 of a lopsided chart whose houses 11 -> 12 and 12 -> 1 cross 0 Aries.
void setCusps(TDataAstro& c) {
  const double cusps[12] = {20, 50, 70, 100, 140, 170, 200, 230, 250, 280, 320, 350};
  for (int h = 0; h < 12; ++h) c.casas[h].lon = cusps[h];
  c.asc = 20;
  c.mc = 280;
}

}  // namespace

TEST(DynamicArcs, SymbolicKeyTwelveMovesThirtyDegreesAYear) {
  EXPECT_DOUBLE_EQ(symbolicArc(2.5, 12.0, 1), 75.0);
  EXPECT_DOUBLE_EQ(symbolicArc(2.5, 12.0, -1), -75.0);
  // a target before the birth still directs forward: the age counts, not its sign
  EXPECT_DOUBLE_EQ(symbolicArc(-2.5, 12.0, 1), 75.0);
  EXPECT_DOUBLE_EQ(symbolicArc(1.0, 1.0, 1), 360.0);
}

TEST(DynamicArcs, SymbolicByHousesWalksHouseWidths) {
  TDataAstro c;
  setCusps(c);
  // key 12: one house a year. 2.5 years forward: 1->2 (30), 2->3 (20), half of 3->4 (15)
  EXPECT_NEAR(symbolicArcByHouses(c, 2.5, 12.0, 1), 65.0, 1e-12);
  // backward: 1->12 (30 across 0 Aries), 12->11 (30), half of 11->10 (20)
  EXPECT_NEAR(symbolicArcByHouses(c, 2.5, 12.0, -1), -80.0, 1e-12);
  // key 24: half a house a year; 14 years = 7 houses forward, 1 -> 8 = 210
  EXPECT_NEAR(symbolicArcByHouses(c, 14.0, 24.0, 1), 210.0, 1e-12);
  // whole turns drop out: 13.5 houses = 1.5 houses
  EXPECT_NEAR(symbolicArcByHouses(c, 13.5, 12.0, 1), 40.0, 1e-12);
}

TEST(DynamicArcs, RightAscensionArcTakesTheShortWay) {
  EXPECT_DOUBLE_EQ(rightAscensionArc(40.0, 10.0), 30.0);
  EXPECT_DOUBLE_EQ(rightAscensionArc(10.0, 40.0), 30.0);
  EXPECT_DOUBLE_EQ(rightAscensionArc(5.0, 350.0), 15.0);
}

TEST(DynamicArcs, SolarArcFollowsTheDirectionOfTheProgression) {
  EXPECT_NEAR(solarArc(100.0, 130.0, 1), 30.0, 1e-12);
  EXPECT_NEAR(solarArc(350.0, 10.0, 1), 20.0, 1e-12);
  // converse: the progressed Sun lies behind the natal one and the chart moves back
  EXPECT_NEAR(solarArc(100.0, 70.0, -1), -30.0, 1e-12);
  EXPECT_NEAR(solarArc(10.0, 350.0, -1), -20.0, 1e-12);
}

TEST(DynamicArcs, PrimaryArcIsOneNaibodDegreePerTropicalYear) {
  EXPECT_NEAR(primaryArc(2451545.0, 2451545.0 + kTropicalYearDays, 1), 360.0 / kTropicalYearDays,
              1e-12);
  EXPECT_NEAR(primaryArc(2451545.0, 2451545.0 + 10 * kTropicalYearDays, -1),
              -3600.0 / kTropicalYearDays, 1e-11);
  EXPECT_NEAR(tropicalYears(2451545.0, 2451545.0 + 3 * kTropicalYearDays), 3.0, 1e-12);
}

TEST(DynamicArcs, DirectedLongitudeWithoutPoleOrObliquityIsTheArcItself) {
  for (double d : {10.0, 89.0, 135.0, 200.0, 300.0, 359.0})
    EXPECT_NEAR(primaryDirectedLongitude(d, 0.0, 0.0, true), d, 1e-9) << d;
}

TEST(DynamicArcs, DirectedLongitudeUnderTheLatitudeIsTheAscendant) {
  // The point with oblique ascension ARMC + 90 under the pole of the place rises there: the
  // Ascendant, written here with the textbook formula.
  const double eps = 23.44, lat = 40.4167;
  for (double armc : {15.0, 100.0, 210.0, 326.527}) {
    const double r = armc * kDegToRad, e = eps * kDegToRad, f = lat * kDegToRad;
    double asc = std::atan2(std::cos(r), -(std::sin(r) * std::cos(e) + std::tan(f) * std::sin(e))) *
                 kRadToDeg;
    asc = normAngle(asc);
    EXPECT_NEAR(angleDiff(primaryDirectedLongitude(normAngle(armc + 90), lat, eps, true), asc), 0,
                1e-9)
        << armc;
  }
}

TEST(DynamicArcs, DivisionalMultipliesWithinTheSign) {
  EXPECT_DOUBLE_EQ(divisionalLongitude(5.0, 0, 12), 60.0);  // 5 Aries -> 0 Gemini
  EXPECT_DOUBLE_EQ(divisionalLongitude(35.0, 1, 12), 90.0);
  // the multiplied arc runs on past the sign: 29 Pisces x 2 lands on 28 Aries
  EXPECT_DOUBLE_EQ(divisionalLongitude(359.0, 11, 2), 28.0);
  // and a result next to 0 Aries is kept off zero like every position
  EXPECT_DOUBLE_EQ(divisionalLongitude(0.00001, 0, 3), 0.00001);
}

TEST(DynamicArcs, ShiftedChartMovesEverythingAndRecomputesSigns) {
  TDataAstro natal, out;
  setCusps(natal);
  natal.planetas[kSol].lon = 25.0;
  natal.planetas[kNodo].lon = 100.0;
  natal.casas[3].secondSign = 4;
  shiftedChart(natal, -100.0, out);
  EXPECT_NEAR(out.planetas[kSol].lon, 285.0, 1e-12);
  EXPECT_EQ(out.planetas[kSol].sign, 10);
  EXPECT_EQ(out.planetas[kNodo].lon, 0.00001);  // exactly on the reference point
  EXPECT_EQ(out.casas[3].lon, 0.00001);
  EXPECT_EQ(out.casas[3].sign, 0);
  EXPECT_EQ(out.casas[3].secondSign, -1);
  EXPECT_NEAR(out.asc, 280.0, 1e-12);
  EXPECT_NEAR(out.mc, 180.0, 1e-12);
  EXPECT_EQ(natal.planetas[kSol].lon, 25.0);  // the natal chart is left alone
}

TEST(DynamicArcs, DivisionalChartPutsCuspsThirtyDegreesFromItsAscendant) {
  TDataAstro natal, out;
  setCusps(natal);
  natal.casas[0].lon = 48.0;  // 18 Taurus
  natal.casas[0].sign = 1;
  natal.planetas[kMercurio].lon = 5.0;
  natal.planetas[kMercurio].sign = 1;
  natal.planetas[kMercurio].dir = -1;
  divisionalChart(natal, 12, out);
  EXPECT_DOUBLE_EQ(out.planetas[kMercurio].lon, 60.0);
  EXPECT_EQ(out.planetas[kMercurio].sign, 3);
  EXPECT_EQ(out.planetas[kMercurio].dir, 1);
  EXPECT_DOUBLE_EQ(out.casas[0].lon, 246.0);  // 18 x 12 + 30
  EXPECT_DOUBLE_EQ(out.asc, 246.0);
  for (int h = 1; h < 12; ++h)
    EXPECT_NEAR(out.casas[h].lon, normAngle(246.0 + 30.0 * h), 1e-12) << h;
  EXPECT_EQ(out.casas[1].sign, 9);
}

TEST(DynamicDescription, Texts) {
  EXPECT_EQ(symbolicDescription(12.0), "Clave 12. 30° 0' x año tróp.");
  EXPECT_EQ(symbolicDescription(1.0), "Clave 1. 360° 0' x año tróp.");
  EXPECT_EQ(symbolicDescription(7.0), "Clave 7. 51° 26' x año tróp.");
  EXPECT_EQ(subtractionDescription(3, 125.3456), "Dracónica Nodo Medio. 125.35 = 125° 21'");
  EXPECT_EQ(subtractionDescription(4, 310.264), "Dracónica Nodo Verdadero. 310.26 = 310° 16'");
  EXPECT_EQ(subtractionDescription(5, 25.0770170), "Sideral (Fagan/Bradley). 25.08 = 25° 5'");
  EXPECT_EQ(subtractionDescription(6, 24.5), "Ayanamsa. 24.50 = 24° 30'");
  EXPECT_EQ(subtractionDescription(7, 24.5), "");
  EXPECT_EQ(solarArcDescription(32.4304809), "Arco Solar: 32.43 = 32° 26'");
  EXPECT_EQ(solarArcDescription(-32.8878287), "Arco Solar: -32.89 = 32° 53'");
  EXPECT_EQ(primaryDescription(33.3364727, 1), "Dir.Prim.PT.D: 33.34 = 33° 20'");
  EXPECT_EQ(primaryDescription(-33.3364727, -1), "Dir.Prim.PT.C: -33.34 = -33° 20'");
  EXPECT_EQ(divisionalDescription("Ana Ruiz", 9), "Ana Ruiz. Divisional=9");
}

TEST(DynamicDescription, SecondaryShowsTheProgressedMomentInGreenwichTime) {
  TEvento e;
  e.dateEvento = 32000.75;  // 11 Aug 1987 18:00 local
  e.tz = 2.0;
  EXPECT_EQ(secondaryDescription(false, e), "Dir.Sec.AS. ago 11 1987 16:00:00");
  e.isGMT = 1;
  EXPECT_EQ(secondaryDescription(true, e), "Dir.Sec.MC(ARMC 361°). ago 11 1987 18:00:00");
}
