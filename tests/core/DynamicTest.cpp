// The ten dynamic methods on one natal chart, each against an independent reference: positions
// from the Swiss Ephemeris' swetest tool (the exact command above each table) with, where a method
// moves them, the method's arc worked out here from those numbers.
//
// Natal: 15 May 1990 08:30 local, zone +2 (06:30 UT), Madrid 40.4167 N 3.7033 W, Placidus.
// Target: 10 Mar 2024 12:00 local, zone +1 (11:00 UT).
//   swetest -edir/usr/share/libswe/ephe -b15.5.1990 -ut6:30:00 -p0  -> delta t 57.105199 sec
//   swetest -edir/usr/share/libswe/ephe -b10.3.2024 -ut11:00:00 -p0 -> delta t 69.082067 sec
// Age Y = (JD_ET target - JD_ET natal) / 365.242197 = 33.82190705259971 years, so the progressed
// moments are JD_UT natal +- Y days: 2448060.592740386 (direct) and 2447992.948926280 (converse).

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/RecordedMessages.h"
#include "core/Angles.h"
#include "core/ChartCalc.h"
#include "core/Dynamic.h"
#include "core/DynamicArcs.h"
#include "core/DynamicSlots.h"
#include "core/Ephemeris.h"
#include "tests/core/ChartTestSupport.h"

using namespace morvelt;
using morvelt::test::angleDiff;
using morvelt::test::kTenthArcSecond;
using morvelt::test::setMoment;

namespace {

constexpr double kJdEtNatal = 2448026.770833333 + 57.105199 / 86400.0;
constexpr double kJdEtTarget = 2460379.958333333 + 69.082067 / 86400.0;
constexpr double kYears = (kJdEtTarget - kJdEtNatal) / 365.242197;

// Items 0..13 and 15..20, in that order (swetest bodies 0123456789mtABDEFGHI).
constexpr std::array<int, 20> kBodyItems{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                         10, 11, 12, 13, 15, 16, 17, 18, 19, 20};
using TBodies = std::array<double, 20>;
using TCusps = std::array<double, 12>;

// swetest -edir/usr/share/libswe/ephe -b15.5.1990 -ut6:30:00 -p0123456789mtABDEFGHI -fPlbsad
//         -house-3.7033,40.4167,P -head -g,
constexpr TBodies kNatal{54.1751321,  294.3367567, 38.0420056,  12.5569596,  348.1636354,
                         99.4984225,  295.2532416, 279.1894950, 284.3562450, 226.1737492,
                         311.3512787, 310.2640223, 231.4532349, 246.4465900, 103.1941454,
                         88.9725634,  105.0987009, 58.3234491,  225.6872962, 21.5400650};
constexpr TCusps kNatalCusps{78.6625019,  99.8434389,  120.3734949, 144.2199962,
                             175.6849488, 216.9348231, 258.6625019, 279.8434389,
                             300.3734949, 324.2199962, 355.6849488, 36.9348231};

// swetest -edir/usr/share/libswe/ephe -bj2448060.592740386 -ut -p0123456789mtABDEFGHI -fPlbsad
//         -house-3.7033,40.4167,P -head -g,
constexpr TBodies kProgressed{86.6056130,  21.2734994,  70.2919022,  51.8296652,  12.9014515,
                              106.4530157, 293.8765729, 278.0635234, 283.6515352, 225.3504881,
                              309.5605465, 308.0802689, 235.2416066, 257.6123916, 106.3244984,
                              93.4131855,  118.9848804, 77.4825009,  220.0790445, 35.8487334};
constexpr TCusps kProgressedCusps{41.7018547,  70.7986067,  92.7190231,  113.8711558,
                                  138.8726828, 173.8618472, 221.7018547, 250.7986067,
                                  272.7190231, 293.8711558, 318.8726828, 353.8618472};

// swetest -edir/usr/share/libswe/ephe -bj2447992.948926280 -ut -p0123456789mtABDEFGHI -fPlbsad
//         -house-3.7033,40.4167,P -head -g,
constexpr TBodies kConverse{21.2873034,  215.7194639, 40.5136560,  335.2598873, 322.9148724,
                            93.9988870,  294.8881298, 279.5865353, 284.5673144, 227.0912120,
                            313.1421892, 313.9933036, 227.6635365, 229.6813477, 101.1226551,
                            85.4044754,  93.0415518,  40.5146140,  232.7064042, 6.0424177};
constexpr TCusps kConverseCusps{106.4860881, 126.1228966, 148.6173520, 177.0617666,
                                213.1730399, 252.3937927, 286.4860881, 306.1228966,
                                328.6173520, 357.0617666, 33.1730399,  72.3937927};

// Right ascensions of the Sun (same commands, column a): natal 51.8034302, progressed 86.3010551,
// converse 19.6704356. The directed ARMC is the natal 326.5270064 + 34.4976249 = 1.0246313
// (converse - 32.1329946 = 294.3940118). Placidus cusps at that ARMC come from the moment of the
// progressed day when the sky has turned to it (obliquity within 0.011" of the progressed one):
// swetest -edir/usr/share/libswe/ephe -bj2448060.773563004 -ut -p0 -fPl -house-3.7033,40.4167,P
//         -head -g,   (prints ARMC 1.0246314)
constexpr TCusps kArmcDirectedCusps{109.5568254, 129.2581892, 152.1271793, 181.1167869,
                                    217.4657850, 256.1439208, 289.5568254, 309.2581892,
                                    332.1271793, 1.1167869,   37.4657850,  76.1439208};
// swetest -edir/usr/share/libswe/ephe -bj2447992.774653688 -ut -p0 -fPl -house-3.7033,40.4167,P
//         -head -g,   (prints ARMC 294.3940120)
constexpr TCusps kArmcConverseCusps{39.7393088,  69.3921496,  91.4810663,  112.5903804,
                                    137.3496496, 171.9091752, 219.7393088, 249.3921496,
                                    271.4810663, 292.5903804, 317.3496496, 351.9091752};

// Primary arc = 12353.187638621312 days x 0.0026986129978703497 = 33.3364727267148. The cusps
// of the directed ARMC under the topocentric poles are the Polich/Page cusps of that ARMC at the
// natal latitude, natal obliquity (within 0.002"):
// swetest -edir/usr/share/libswe/ephe -bj2448026.863181800 -ut -p0 -fPl -house-3.7033,40.4167,T
//         -head -g,   (prints ARMC 359.8634791)
constexpr TCusps kPrimaryDirectCusps{108.6026625, 128.2104253, 151.0169136, 179.8511973,
                                     216.1051063, 254.8120896, 288.6026625, 308.2104253,
                                     331.0169136, 359.8511973, 36.1051063,  74.8120896};
// swetest -edir/usr/share/libswe/ephe -bj2448026.678484867 -ut -p0 -fPl -house-3.7033,40.4167,T
//         -head -g,   (prints ARMC 293.1905336)
constexpr TCusps kPrimaryConverseCusps{37.9708300,  67.9768103,  90.2390615,  111.4570776,
                                       136.0544500, 170.1818411, 217.9708300, 247.9768103,
                                       270.2390615, 291.4570776, 316.0544500, 350.1818411};

// The ayanamsa of the library's plain call is the mean one, without nutation:
// swetest -edir/usr/share/libswe/ephe -b10.3.2024 -ut11:00:00 -p0 -ay0 -nonut
//   -> Ayanamsha Fagan/Bradley 25° 4'41.5501
constexpr double kFaganBradleyAtTarget = 25.0 + 4.0 / 60.0 + 41.5501 / 3600.0;

void expectBodies(const TDataAstro& chart, const TBodies& expected, double shift,
                  const char* what) {
  for (std::size_t i = 0; i < kBodyItems.size(); ++i) {
    const int item = kBodyItems[i];
    EXPECT_NEAR(angleDiff(chart.planetas[item].lon, expected[i] + shift), 0.0, kTenthArcSecond)
        << what << ", item " << item;
    EXPECT_EQ(chart.planetas[item].sign, static_cast<int>(normAngle(expected[i] + shift) / 30) + 1)
        << what << ", item " << item;
  }
}

void expectCusps(const TDataAstro& chart, const TCusps& expected, double shift, const char* what) {
  for (int h = 0; h < 12; ++h) {
    EXPECT_NEAR(angleDiff(chart.casas[h].lon, expected[h] + shift), 0.0, kTenthArcSecond)
        << what << ", cusp " << h + 1;
    EXPECT_EQ(chart.casas[h].sign, static_cast<int>(normAngle(expected[h] + shift) / 30))
        << what << ", cusp " << h + 1;
  }
  EXPECT_NEAR(angleDiff(chart.asc, expected[0] + shift), 0.0, kTenthArcSecond) << what;
}

class DynamicMethods : public ::testing::Test {
 protected:
  void SetUp() override {
    setMoment(natal, {1990, 5, 15, 8, 30, 0, 0}, 2.0, false, 40.4167, -3.7033);
    natal.data.id = 7;
    natal.data.displayName = "Ana Ruiz";
    ASSERT_TRUE(calc.compute(natal, 0));
    setMoment(target, {2024, 3, 10, 12, 0, 0, 0}, 1.0, false, 40.4167, -3.7033);
    target.data.id = 0;
    target.data.displayName = "[ Ahora ]";
    ASSERT_TRUE(calc.compute(target, 0));
  }

  bool apply(int method, int direction, bool withName = false) {
    return dynamic.apply(method, natal, target, direction, withName, settings);
  }

  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDynamicCalc dynamic{calc};
  TDynamicSettings settings;
  TDataRegistro natal;
  TDataRegistro target;
};

}  // namespace

TEST_F(DynamicMethods, NatalChartMatchesItsReference) {
  expectBodies(natal.astro(), kNatal, 0.0, "natal");
  expectCusps(natal.astro(), kNatalCusps, 0.0, "natal");
}

TEST_F(DynamicMethods, SymbolicKeyTwelveDirectsThirtyDegreesAYear) {
  settings.symbolicKey = 12.0;
  ASSERT_TRUE(apply(kDinSimbolica, kDirecta, true));
  expectBodies(target.astro(), kNatal, 30.0 * kYears, "direct");
  expectCusps(target.astro(), kNatalCusps, 30.0 * kYears, "direct");
  EXPECT_EQ(target.data.displayName, "Ana Ruiz. Clave 12. 30° 0' x año tróp.");
  EXPECT_EQ(target.astro().label, target.data.displayName);
  EXPECT_EQ(target.astro().isDynamic, 1);

  ASSERT_TRUE(apply(kDinSimbolica, kConversa));
  expectBodies(target.astro(), kNatal, -30.0 * kYears, "converse");
  expectCusps(target.astro(), kNatalCusps, -30.0 * kYears, "converse");
  EXPECT_EQ(target.data.displayName, "Clave 12. 30° 0' x año tróp.");
}

TEST_F(DynamicMethods, SymbolicByHousesWalksTheNatalHouses) {
  settings.symbolicKey = 12.0;
  settings.symbolicByHouses = true;
  const double whole = std::trunc(kYears), part = kYears - whole;  // 33 houses = 9 after 2 turns
  // forward: house 1 to house 10, then the part of house 10
  const double forward =
      (kNatalCusps[9] - kNatalCusps[0]) + part * (kNatalCusps[10] - kNatalCusps[9]);
  ASSERT_TRUE(apply(kDinSimbolica, kDirecta));
  expectBodies(target.astro(), kNatal, forward, "direct");
  // backward: house 1 back to house 4 across 0 Aries, then the part of house 3
  const double backward =
      (kNatalCusps[0] + 360.0 - kNatalCusps[3]) + part * (kNatalCusps[3] - kNatalCusps[2]);
  ASSERT_TRUE(apply(kDinSimbolica, kConversa));
  expectBodies(target.astro(), kNatal, -backward, "converse");
  expectCusps(target.astro(), kNatalCusps, -backward, "converse");
}

TEST_F(DynamicMethods, SecondaryMcIsTheChartOfTheProgressedDay) {
  ASSERT_TRUE(apply(kDinSecundariaMC, kDirecta, true));
  expectBodies(target.astro(), kProgressed, 0.0, "direct");
  expectCusps(target.astro(), kProgressedCusps, 0.0, "direct");
  // 2448060.592740386 = 18 Jun 1990 02:13:32.77 UT, shown to the nearest second as every time is
  EXPECT_EQ(target.data.displayName, "Ana Ruiz. Dir.Sec.MC(ARMC 361°). jun 18 1990 2:13:33");
  // the target keeps its own moment
  EXPECT_EQ(target.evento.dateEvento, encodeDayNumber({2024, 3, 10, 12, 0, 0, 0}));

  ASSERT_TRUE(apply(kDinSecundariaMC, kConversa));
  expectBodies(target.astro(), kConverse, 0.0, "converse");
  expectCusps(target.astro(), kConverseCusps, 0.0, "converse");
  // 2447992.948926280 = 11 Apr 1990 10:46:27.23 UT
  EXPECT_EQ(target.data.displayName, "Dir.Sec.MC(ARMC 361°). abr 11 1990 10:46:27");
}

TEST_F(DynamicMethods, SecondaryAscDirectsTheNatalArmcBySolarArcInRightAscension) {
  ASSERT_TRUE(apply(kDinSecundariaAS, kDirecta));
  expectBodies(target.astro(), kProgressed, 0.0, "direct");
  expectCusps(target.astro(), kArmcDirectedCusps, 0.0, "direct");
  EXPECT_NEAR(target.astro().armc, 1.0246313, 2e-7);
  // the parts follow the new Ascendant: Asc - Sun + Moon, Asc + Sun - Moon
  EXPECT_NEAR(angleDiff(target.astro().planetas[kParteFortuna].lon,
                        kArmcDirectedCusps[0] - kProgressed[0] + kProgressed[1]),
              0.0, kTenthArcSecond);
  EXPECT_NEAR(angleDiff(target.astro().planetas[kParteEspiritu].lon,
                        kArmcDirectedCusps[0] + kProgressed[0] - kProgressed[1]),
              0.0, kTenthArcSecond);
  EXPECT_NEAR(angleDiff(target.astro().planetas[kPriapoV].lon, kProgressed[13] + 180.0), 0.0,
              kTenthArcSecond);
  EXPECT_EQ(target.data.displayName, "Dir.Sec.AS. jun 18 1990 2:13:33");

  ASSERT_TRUE(apply(kDinSecundariaAS, kConversa));
  expectBodies(target.astro(), kConverse, 0.0, "converse");
  expectCusps(target.astro(), kArmcConverseCusps, 0.0, "converse");
  EXPECT_NEAR(target.astro().armc, 294.3940118, 2e-7);
}

TEST_F(DynamicMethods, DraconicChartsCountFromTheNodes) {
  ASSERT_TRUE(apply(kDinDraconicaMedio, kDirecta));
  expectBodies(target.astro(), kNatal, -kNatal[10], "mean node");
  expectCusps(target.astro(), kNatalCusps, -kNatal[10], "mean node");
  EXPECT_EQ(target.astro().planetas[kNodo].lon, 0.00001);
  EXPECT_EQ(target.data.displayName, "Dracónica Nodo Medio. 311.35 = 311° 21'");

  ASSERT_TRUE(apply(kDinDraconicaVerdadero, kDirecta, true));
  expectBodies(target.astro(), kNatal, -kNatal[11], "true node");
  EXPECT_EQ(target.astro().planetas[kNodoV].lon, 0.00001);
  EXPECT_EQ(target.data.displayName, "Ana Ruiz. Dracónica Nodo Verdadero. 310.26 = 310° 16'");
}

TEST_F(DynamicMethods, SiderealChartsSubtractTheAyanamsa) {
  ASSERT_TRUE(apply(kDinSideral, kDirecta));
  expectBodies(target.astro(), kNatal, -kFaganBradleyAtTarget, "Fagan/Bradley");
  expectCusps(target.astro(), kNatalCusps, -kFaganBradleyAtTarget, "Fagan/Bradley");
  EXPECT_EQ(target.data.displayName, "Sideral (Fagan/Bradley). 25.08 = 25° 5'");

  settings.customAyanamsa = 24.5;
  ASSERT_TRUE(apply(kDinAyanamsa, kDirecta));
  expectBodies(target.astro(), kNatal, -24.5, "custom");
  expectCusps(target.astro(), kNatalCusps, -24.5, "custom");
  EXPECT_EQ(target.data.displayName, "Ayanamsa. 24.50 = 24° 30'");
}

TEST_F(DynamicMethods, SolarArcMovesTheNatalChartByTheProgressedSun) {
  const double direct = kProgressed[0] - kNatal[0];  // 32.4304809
  ASSERT_TRUE(apply(kDinArcoSolar, kDirecta));
  expectBodies(target.astro(), kNatal, direct, "direct");
  expectCusps(target.astro(), kNatalCusps, direct, "direct");
  EXPECT_EQ(target.data.displayName, "Arco Solar: 32.43 = 32° 26'");

  const double converse = kNatal[0] - kConverse[0];  // 32.8878287, backwards
  ASSERT_TRUE(apply(kDinArcoSolar, kConversa));
  expectBodies(target.astro(), kNatal, -converse, "converse");
  expectCusps(target.astro(), kNatalCusps, -converse, "converse");
  EXPECT_EQ(target.data.displayName, "Arco Solar: -32.89 = 32° 53'");
}

TEST_F(DynamicMethods, PrimaryDirectionCuspsAreTheTopocentricCuspsOfTheDirectedArmc) {
  ASSERT_TRUE(apply(kDinPrimariaPT, kDirecta));
  expectCusps(target.astro(), kPrimaryDirectCusps, 0.0, "direct");
  EXPECT_EQ(target.data.displayName, "Dir.Prim.PT.D: 33.34 = 33° 20'");
  ASSERT_TRUE(apply(kDinPrimariaPT, kConversa));
  expectCusps(target.astro(), kPrimaryConverseCusps, 0.0, "converse");
  EXPECT_EQ(target.data.displayName, "Dir.Prim.PT.C: -33.34 = -33° 20'");
}

TEST_F(DynamicMethods, PrimaryDirectionWithoutArcGivesBackPointsOnTheEcliptic) {
  // Items without latitude return to their own longitude when the arc is zero, in both halves.
  target.assign(natal);
  ASSERT_TRUE(apply(kDinPrimariaPT, kDirecta));
  // the halves the direction worked from: the natal chart under "ARMC.PP Asc."
  TDataRegistro mundane;
  mundane.assign(natal);
  ASSERT_TRUE(calc.compute(mundane, kArmcAscSystem));
  bool sawAscending = false, sawDescending = false;
  for (int item : {kNodo, kNodoV, kTierra, kNodoSur, kNodoSurV, kParteFortuna, kParteEspiritu}) {
    EXPECT_NEAR(angleDiff(target.astro().planetas[item].lon, natal.astro().planetas[item].lon), 0,
                1e-7)
        << item;
    (mundane.astro().planetas[item].half == "AO" ? sawAscending : sawDescending) = true;
  }
  EXPECT_TRUE(sawAscending && sawDescending);
}

TEST_F(DynamicMethods, PrimaryDirectionAdvancesEachObliqueAscensionByTheArc) {
  // The directed point, taken back to its oblique ascension (descension) under the item's own
  // pole with the textbook formulas, lies exactly one arc further on.
  ASSERT_TRUE(apply(kDinPrimariaPT, kDirecta));
  TDataRegistro mundane;
  mundane.assign(natal);
  ASSERT_TRUE(calc.compute(mundane, kArmcAscSystem));
  const double arc = (kJdEtTarget - kJdEtNatal) * kPrimaryArcPerDay;
  const double e = mundane.astro().obliquity * kDegToRad;
  for (int item = 0; item < kItemCount; ++item) {
    const TPlaneta& before = mundane.astro().planetas[item];
    const TPlaneta& after = target.astro().planetas[item];
    const double l = after.lon * kDegToRad;
    const double ra = std::atan2(std::sin(l) * std::cos(e), std::cos(l)) * kRadToDeg;
    const double decl = std::asin(std::sin(e) * std::sin(l));
    const double ad =
        std::asin(std::tan(before.poleHeight * kDegToRad) * std::tan(decl)) * kRadToDeg;
    const double oblique = before.half == "AO" ? ra - ad : ra + ad;
    EXPECT_NEAR(angleDiff(oblique, before.obliqueAscension + arc), 0.0, 1e-7) << item;
    EXPECT_EQ(after.dir, 1);
  }
}

TEST_F(DynamicMethods, DivisionalMultipliesEachPositionWithinItsSign) {
  settings.divisionalMultiplier = 12;
  ASSERT_TRUE(apply(kDinDivisional, kDirecta, true));
  const TDataAstro& c = target.astro();
  // Sun 24.1751321 Taurus x 12 = 290.1015852, from 30: 320.1015852
  EXPECT_NEAR(c.planetas[kSol].lon, 320.1015852, kTenthArcSecond);
  // Moon 24.3367567 Capricorn x 12 = 292.0410804, from 270: 202.0410804
  EXPECT_NEAR(c.planetas[kLuna].lon, 202.0410804, kTenthArcSecond);
  // Mercury is retrograde in the natal chart; the divisional one counts every item direct
  EXPECT_EQ(natal.astro().planetas[kMercurio].dir, -1);
  EXPECT_EQ(c.planetas[kMercurio].dir, 1);
  // Asc 18.6625019 Gemini x 12 = 223.9500228, from 60: 283.9500228; cusps 30 degrees apart
  for (int h = 0; h < 12; ++h)
    EXPECT_NEAR(angleDiff(c.casas[h].lon, 283.9500228 + 30.0 * h), 0.0, kTenthArcSecond) << h;
  EXPECT_EQ(target.data.displayName, "Ana Ruiz. Divisional=12");
  // the target became the natal subject
  EXPECT_EQ(target.evento.dateEvento, natal.evento.dateEvento);
  EXPECT_EQ(c.isDynamic, 1);

  settings.divisionalMultiplier = 9;
  ASSERT_TRUE(apply(kDinDivisional, kDirecta));
  EXPECT_NEAR(target.astro().planetas[kSol].lon, normAngle(24.1751321 * 9 + 30), kTenthArcSecond);
  EXPECT_EQ(target.data.displayName, "Ana Ruiz. Divisional=9");
}

TEST_F(DynamicMethods, UnknownMethodLeavesTheTargetAlone) {
  const double sun = target.astro().planetas[kSol].lon;
  EXPECT_FALSE(apply(10, kDirecta));
  EXPECT_FALSE(apply(-1, kDirecta));
  EXPECT_EQ(target.astro().planetas[kSol].lon, sun);
  EXPECT_EQ(target.data.displayName, "[ Ahora ]");
  EXPECT_EQ(target.astro().isDynamic, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DynamicMethods, ProgressedMomentCrossesDayZeroInTrueTime) {
  // Clock times taken as ephemeris time, so the age is exactly 2.5 tropical years.
  natal.evento.dateEvento = -1.25;  // 29 Dec 1899 06:00
  natal.evento.tz = 0.0;
  natal.evento.isUT = 0;
  target.evento = natal.evento;
  target.evento.dateEvento = addDays(-1.25, 2.5 * kTropicalYearDays);
  const TCivilDateTime forward =
      decodeDayNumber(dynamic.progressedEvent(natal, target, 1).dateEvento);
  EXPECT_EQ(forward.day, 31);
  EXPECT_EQ(forward.month, 12);
  EXPECT_EQ(forward.year, 1899);
  EXPECT_EQ(forward.hour, 18);
  const TCivilDateTime back =
      decodeDayNumber(dynamic.progressedEvent(natal, target, -1).dateEvento);
  EXPECT_EQ(back.day, 26);
  EXPECT_EQ(back.hour, 18);
}

TEST(DynamicMethodNames, ByIndexOrName) {
  EXPECT_EQ(dynamicMethodFromText("0"), 0);
  EXPECT_EQ(dynamicMethodFromText("9"), 9);
  EXPECT_EQ(dynamicMethodFromText("Arco Solar"), kDinArcoSolar);
  EXPECT_EQ(dynamicMethodFromText("Dir. Secundaria MC(ARMC361°)"), kDinSecundariaMC);
  EXPECT_EQ(dynamicMethodFromText("10"), -1);
  EXPECT_EQ(dynamicMethodFromText("arco solar"), -1);
  EXPECT_EQ(dynamicMethodFromText(""), -1);
}

// --- the slot step ---------------------------------------------------------------------------

class DynamicSlotStep : public DynamicMethods {
 protected:
  void SetUp() override {
    DynamicMethods::SetUp();
    radix1.assign(natal);
    radix2.assign(target);
    settings.customAyanamsa = 20.0;
  }
  TDynamicSlots slots{dynamic};
  TDataRegistro radix1, radix2;
  const TDynamicSlot plain{};
  const TDynamicSlot custom{true, kDinAyanamsa, kDirecta};
  const TDynamicSlot solar{true, kDinArcoSolar, kDirecta};
};

TEST_F(DynamicSlotStep, WithoutMethodsNothingChanges) {
  ASSERT_TRUE(slots.apply(radix1, radix2, plain, plain, false, settings));
  EXPECT_EQ(radix1.astro().planetas[kSol].lon, natal.astro().planetas[kSol].lon);
  EXPECT_EQ(radix2.astro().planetas[kSol].lon, target.astro().planetas[kSol].lon);
  EXPECT_EQ(radix2.data.displayName, "[ Ahora ]");
}

TEST_F(DynamicSlotStep, DynamicSlotMethodGoesIntoTheDynamicSlot) {
  ASSERT_TRUE(slots.apply(radix1, radix2, plain, custom, false, settings));
  EXPECT_NEAR(radix2.astro().planetas[kSol].lon, kNatal[0] - 20.0, kTenthArcSecond);
  EXPECT_EQ(radix2.data.displayName, "Ana Ruiz. Ayanamsa. 20.00 = 20° 0'");
  EXPECT_EQ(radix2.astro().isDynamic, 1);
  EXPECT_EQ(radix1.astro().planetas[kSol].lon, natal.astro().planetas[kSol].lon);
  EXPECT_EQ(radix1.astro().isDynamic, 0);
}

TEST_F(DynamicSlotStep, NatalSlotMethodWinsAndFillsTheNatalSlot) {
  ASSERT_TRUE(slots.apply(radix1, radix2, custom, solar, false, settings));
  EXPECT_NEAR(radix1.astro().planetas[kSol].lon, kNatal[0] - 20.0, kTenthArcSecond);
  EXPECT_EQ(radix1.data.displayName, "Ana Ruiz. Ayanamsa. 20.00 = 20° 0'");
  EXPECT_EQ(radix1.astro().isDynamic, 1);
  // the natal slot takes the target's moment with the result; the dynamic slot stays the transit
  EXPECT_EQ(radix1.evento.dateEvento, target.evento.dateEvento);
  EXPECT_EQ(radix2.astro().planetas[kSol].lon, target.astro().planetas[kSol].lon);
  EXPECT_EQ(radix2.astro().isDynamic, 0);
}

TEST_F(DynamicSlotStep, SwapExchangesTheChartsAndMarksThemNatal) {
  ASSERT_TRUE(slots.apply(radix1, radix2, plain, custom, true, settings));
  // Radix 1 now shows the dynamic chart under the dynamic subject's name...
  EXPECT_NEAR(radix1.astro().planetas[kSol].lon, kNatal[0] - 20.0, kTenthArcSecond);
  EXPECT_EQ(radix1.data.displayName, "Ana Ruiz. Ayanamsa. 20.00 = 20° 0'");
  EXPECT_EQ(radix1.evento.dateEvento, target.evento.dateEvento);
  EXPECT_EQ(radix1.astro().isDynamic, 0);
  // ...and Radix 2 the natal chart, labelled as such
  EXPECT_EQ(radix2.astro().planetas[kSol].lon, natal.astro().planetas[kSol].lon);
  EXPECT_EQ(radix2.data.displayName, "Ana Ruiz");
  EXPECT_EQ(radix2.astro().label, "Natal");
  EXPECT_EQ(radix2.astro().isDynamic, 0);
}

TEST_F(DynamicSlotStep, SwapWithoutMethodsExchangesTheMoments) {
  ASSERT_TRUE(slots.apply(radix1, radix2, plain, plain, true, settings));
  EXPECT_EQ(radix1.astro().planetas[kLuna].lon, target.astro().planetas[kLuna].lon);
  EXPECT_EQ(radix1.data.displayName, "[ Ahora ]");
  EXPECT_EQ(radix2.astro().planetas[kLuna].lon, natal.astro().planetas[kLuna].lon);
  EXPECT_EQ(radix2.astro().label, "Natal");
}
