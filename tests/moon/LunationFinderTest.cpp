// New and full moons found by root finding, checked against the library's own command-line tool.

#include <gtest/gtest.h>

#include <cmath>

#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "moon/LunationFinder.h"

namespace morvelt {
namespace {

struct TLunationCase {
  int year, month, day, hour, minute, second;  // expected moment, UT, to the second
  int group;
  double sun, moon;  // longitudes printed by swetest at that second
};

// Each row: swetest -bD.M.Y -utH:M:S -p01 -fPl -head
const TLunationCase kLunations[] = {
    {1900, 1, 1, 13, 51, 58, kGrupoNovilunio, 280.7425863, 280.7426004},
    {1900, 1, 15, 19, 7, 28, kGrupoPlenilunio, 295.2331348, 115.2331369},
    {2000, 1, 6, 18, 13, 38, kGrupoNovilunio, 285.7314098, 285.7313512},
    {2024, 1, 11, 11, 57, 25, kGrupoNovilunio, 290.7402445, 290.7402995},
};

TEST(LunationFinder, MomentsAndLongitudesMatchSwetest) {
  TEphemeris eph;
  TLunationFinder finder(eph);
  for (const TLunationCase& c : kLunations) {
    const double expected =
        encodeDayNumber({c.year, c.month, c.day, c.hour, c.minute, c.second, 0});
    // A window of two days around the event holds just that one.
    const auto found = finder.lunations(expected - 1.0, expected + 1.0);
    ASSERT_EQ(found.size(), 1u) << c.year << "-" << c.month << "-" << c.day;
    const TEfem& e = found.front();
    EXPECT_EQ(e.idgrupo, c.group);
    EXPECT_NEAR(e.fecha, expected, 0.6 / 86400.0) << c.year << "-" << c.month;
    EXPECT_NEAR(e.posp1, c.sun, 2e-7);
    EXPECT_NEAR(e.posp2, c.moon, 2e-7);
  }
}

TEST(LunationFinder, OneYearHoldsTwelveOrThirteenOfEachWithAFewCallsPerEvent) {
  TEphemeris eph;
  TLunationFinder finder(eph);
  const auto rows = finder.lunations(encodeDate(2023, 1, 1), encodeDate(2024, 1, 1));
  int news = 0, fulls = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    (rows[i].idgrupo == kGrupoNovilunio ? news : fulls)++;
    if (i) {
      // Alternating phases about 14.8 days apart.
      EXPECT_NE(rows[i].idgrupo, rows[i - 1].idgrupo);
      EXPECT_NEAR(rows[i].fecha - rows[i - 1].fecha, 14.77, 1.2);
    }
    const double elongation =
        wrap180(rows[i].posp2 - rows[i].posp1 - (rows[i].idgrupo == kGrupoNovilunio ? 0.0 : 180.0));
    EXPECT_LT(std::fabs(elongation), 0.0003);  // about two seconds of the Moon's motion
  }
  EXPECT_GE(news, 12);
  EXPECT_LE(news, 13);
  EXPECT_GE(fulls, 12);
  EXPECT_LE(fulls, 13);
  EXPECT_LT(finder.calls(), 20 * static_cast<std::int64_t>(rows.size()));
}

TEST(LunationFinder, SunIngressesOpenEachSign) {
  TEphemeris eph;
  TLunationFinder finder(eph);
  const auto rows = finder.sunIngresses(encodeDate(2024, 1, 1), encodeDate(2025, 1, 1));
  ASSERT_EQ(rows.size(), 12u);
  // The March equinox: swetest -b20.3.2024 -ut3:06:24 -p0 -fPl -head gives Sun 359.9999972,
  // and at 3:06:25 it gives 0.0000087.
  const TEfem& aries = rows[2];
  EXPECT_EQ(aries.posp2, 0.0);
  EXPECT_NEAR(aries.fecha, encodeDayNumber({2024, 3, 20, 3, 6, 24, 0}), 0.6 / 86400.0);
  for (const TEfem& e : rows) EXPECT_LT(std::fabs(wrap180(e.posp1 - e.posp2)), 0.00002);
}

}  // namespace
}  // namespace morvelt
