// The chart's Ascendant, the polar cases of the ARMC systems, the speculum's mundane values and
// the notice of missing ephemeris files. References: the library's own swe_houses (Ascendant and
// cusps for a date and place) and swe_azalt (altitude of an ecliptic point), called here directly.

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "common/RecordedMessages.h"
#include "core/Angles.h"
#include "core/ChartCalc.h"
#include "core/Ephemeris.h"
#include "core/HouseSystems.h"
#include "core/Items.h"
#include "tests/core/ChartTestSupport.h"
#include "tests/core/TempFolder.h"

using namespace morvelt;
using morvelt::test::angleDiff;
using morvelt::test::kTenthArcSecond;

namespace {

struct TSky {
  double cusps[13];
  double ascmc[10];
};

// What swe_houses says for the chart's moment and place (longitude east positive).
TSky librarySky(double jdUt, double lat, double lonEast, char letter) {
  TSky s{};
  swe_houses(jdUt, lat, lonEast, letter, s.cusps, s.ascmc);
  return s;
}

// Altitude (degrees) of an ecliptic longitude of date seen from the place at the moment.
double altitudeOf(double jdUt, double lat, double lonEast, double lon) {
  double geo[3] = {lonEast, lat, 0.0};
  double ecl[3] = {lon, 0.0, 1.0};
  double hor[3] = {0.0, 0.0, 0.0};
  swe_azalt(jdUt, SE_ECL2HOR, geo, 0.0, 0.0, ecl, hor);
  return hor[1];
}

class ChartAscendant : public ::testing::TestWithParam<int> {
 protected:
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro subject;
};

TEST_P(ChartAscendant, IsTheHorizonsWhateverTheHouseSystem) {
  const int system = GetParam();
  struct Place {
    TCivilDateTime local;
    double tz, lat, lonEast;
  };
  const Place places[] = {{{1985, 7, 14, 14, 0, 0, 0}, 2.0, 40.4168, -3.7038},
                          {{1947, 1, 16, 1, 10, 0, 0}, -3.0, -34.6037, -58.3816},
                          {{2012, 9, 29, 15, 0, 0, 0}, 13.0, -36.8485, 174.7633}};
  for (const Place& p : places) {
    test::setMoment(subject, p.local, p.tz, false, p.lat, p.lonEast);
    ASSERT_TRUE(calc.compute(subject, system));
    const TDataAstro& c = subject.astro();
    const double jd = subject.evento.jd;
    const TSky sky = librarySky(jd, p.lat, p.lonEast, 'O');
    EXPECT_NEAR(angleDiff(c.asc, sky.ascmc[0]), 0.0, kTenthArcSecond) << p.lat;
    EXPECT_NEAR(altitudeOf(jd, p.lat, p.lonEast, c.asc), 0.0, 0.01) << p.lat;
    // Cusp 1 stays where the system puts it.
    if (system < kArmcEclipticSystem) {
      const TSky own = librarySky(jd, p.lat, p.lonEast, kHouseSystems[system].sweLetter);
      EXPECT_NEAR(angleDiff(c.casas[0].lon, own.cusps[1]), 0.0, kTenthArcSecond) << p.lat;
    }
    // The Parts of Fortune and Spirit from that Ascendant.
    const auto& it = c.planetas;
    EXPECT_NEAR(angleDiff(it[kParteFortuna].lon, c.asc - it[kSol].lon + it[kLuna].lon), 0.0, 1e-9);
    EXPECT_NEAR(angleDiff(it[kParteEspiritu].lon, it[kSol].lon + c.asc - it[kLuna].lon), 0.0, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(EverySystem, ChartAscendant, ::testing::Range(0, kHouseSystemCount));

TEST(ChartAscendant, OneBirthHasOneFortuneUnderEverySystem) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro s;
  test::setMoment(s, {1985, 7, 14, 14, 0, 0, 0}, 2.0, false, 40.4168, -3.7038);
  ASSERT_TRUE(calc.compute(s, 0));
  const double fortune = s.astro().planetas[kParteFortuna].lon;
  for (int system = 1; system < kHouseSystemCount; ++system) {
    ASSERT_TRUE(calc.compute(s, system));
    EXPECT_NEAR(angleDiff(s.astro().planetas[kParteFortuna].lon, fortune), 0.0, 1e-9)
        << kHouseSystems[system].name;
  }
}

// Inside both polar circles the ecliptic system falls back to Porphyry, as Placidus does, and
// says so; the ARMC-divisions system keeps its cusps; both take the horizon's Ascendant.
TEST(PolarArmcSystems, TakeTheHorizonPointOrFallBack) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro s;
  for (double lat : {-78.0, -70.0, 70.0, 78.0}) {
    for (int hour : {0, 5, 11, 17, 22}) {
      test::setMoment(s, {2021, 12, 21, hour, 0, 0, 0}, 0.0, true, lat, 15.0);
      ASSERT_TRUE(calc.compute(s, kArmcEclipticSystem));
      const double jd = s.evento.jd;
      const TSky porphyry = librarySky(jd, lat, 15.0, 'O');
      const TDataAstro& c = s.astro();
      EXPECT_EQ(c.houseSystemRequested, kArmcEclipticSystem);
      EXPECT_EQ(c.houseSystemUsed, houseSystemByLetter('O'));
      EXPECT_TRUE(c.houseSystemFellBack());
      for (int h = 0; h < kHouseCount; ++h)
        EXPECT_NEAR(angleDiff(c.casas[h].lon, porphyry.cusps[h + 1]), 0.0, kTenthArcSecond)
            << lat << " " << hour << " house " << h + 1;
      EXPECT_NEAR(angleDiff(c.asc, porphyry.ascmc[0]), 0.0, kTenthArcSecond) << lat << " " << hour;

      ASSERT_TRUE(calc.compute(s, kArmcAscSystem));
      EXPECT_EQ(s.astro().houseSystemUsed, kArmcAscSystem);
      EXPECT_NEAR(angleDiff(s.astro().asc, porphyry.ascmc[0]), 0.0, kTenthArcSecond)
          << lat << " " << hour;
      EXPECT_NEAR(altitudeOf(jd, lat, 15.0, s.astro().asc), 0.0, 0.01) << lat << " " << hour;
    }
  }
  // Outside them the ecliptic system is its own.
  test::setMoment(s, {2021, 12, 21, 12, 0, 0, 0}, 0.0, true, -60.0, 15.0);
  ASSERT_TRUE(calc.compute(s, kArmcEclipticSystem));
  EXPECT_EQ(s.astro().houseSystemUsed, kArmcEclipticSystem);
}

// DMO, PHI and AO/DO of the speculum belong to the sky, not to a house system.
TEST(Speculum, MundaneValuesUnderEveryHouseSystem) {
  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro s;
  test::setMoment(s, {1985, 7, 14, 14, 0, 0, 0}, 2.0, false, 40.4168, -3.7038);
  ASSERT_TRUE(calc.compute(s, kArmcAscSystem));
  TDataAstro reference;
  reference.assignValues(s.astro());
  for (int system = 0; system < kHouseSystemCount; ++system) {
    ASSERT_TRUE(calc.compute(s, system));
    const TDataAstro& c = s.astro();
    ASSERT_EQ(c.mundaneDone, 1) << system;
    for (int i = 0; i < kItemCount; ++i) {
      const TPlaneta& p = c.planetas[i];
      EXPECT_EQ(p.quadrant, reference.planetas[i].quadrant) << system << " " << i;
      EXPECT_EQ(p.half, reference.planetas[i].half) << system << " " << i;
      EXPECT_NEAR(p.poleHeight, reference.planetas[i].poleHeight, 1e-9) << system << " " << i;
      EXPECT_NEAR(p.obliqueAscension, reference.planetas[i].obliqueAscension, 1e-9);
      // The meridian distance is the item's distance in right ascension from the meridian on
      // its side of the horizon: the upper one in quadrants 1 and 4.
      const double meridian = p.quadrant == 1 || p.quadrant == 4 ? c.armc : c.armc + 180.0;
      EXPECT_NEAR(p.meridianDistance, std::fabs(angleDiff(p.ra, meridian)), 1e-9)
          << system << " " << i;
    }
  }
}

TEST(MissingEphemerisFiles, AreToldOnce) {
  morvelt::testing::TTempFolder empty;
  TEphemeris ephemeris(empty.path());
  TRecordedMessages messages;
  TChartCalc calc{ephemeris, messages};
  TDataRegistro s;
  test::setMoment(s, {1985, 7, 14, 14, 0, 0, 0}, 2.0, false, 40.4168, -3.7038);
  calc.compute(s, 0);
  calc.compute(s, 0);
  calc.bodyPosition(0, s.evento.dateEvento);
  int told = 0;
  for (const auto& m : messages.shown)
    if (m.text.find("Faltan archivos de efemérides en " + empty.path()) != std::string::npos) {
      ++told;
      EXPECT_EQ(m.kind, TMessageKind::kWarning);
    }
  EXPECT_EQ(told, 1);
  // The Sun still has its place, from the library's analytical ephemeris.
  EXPECT_TRUE(s.astro().planetas[kSol].available);

  // With the files in their folder nothing is said.
  TEphemeris complete;
  TRecordedMessages quiet;
  TChartCalc calc2{complete, quiet};
  calc2.compute(s, 0);
  for (const auto& m : quiet.shown) EXPECT_EQ(m.text.find("Faltan archivos"), std::string::npos);
}

}  // namespace
