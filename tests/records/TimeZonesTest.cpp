// Clocks of the past, from the system's compiled IANA zone files. Expected offsets are those
// `zdump -v -c FROM,TO ZONE` prints from the same tzdata (2025b); local mean time is the
// birthplace's own longitude / 15.

#include <gtest/gtest.h>

#include <cmath>

#include "records/Atlas.h"
#include "records/PlaceZone.h"
#include "records/TimeZones.h"

namespace morvelt {
namespace {

TCivilDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
  TCivilDateTime c;
  c.year = y;
  c.month = mo;
  c.day = d;
  c.hour = h;
  c.minute = mi;
  c.second = s;
  return c;
}

struct THistoricalCase {
  const char* what;
  const char* zone;
  double lonEast;
  TCivilDateTime local;
  double offsetHours;
  double dstHours;
  const char* abbreviation;
  bool lmt;
  const char* text;
};

class HistoricalClocks : public ::testing::TestWithParam<THistoricalCase> {};

TEST_P(HistoricalClocks, LocalTimeReadsAsTheDatabaseSays) {
  const THistoricalCase& c = GetParam();
  TAtlas noAtlas;
  TTimeZoneDb db;
  TPlaceZones zones(noAtlas, db);
  const auto clock = zones.atLocal(c.zone, c.lonEast, c.local);
  ASSERT_TRUE(clock) << c.what;
  EXPECT_EQ(clock->kind, TZoneRules::TLocalKind::kUnique) << c.what;
  EXPECT_NEAR(clock->first.offsetHours, c.offsetHours, 1e-9) << c.what;
  EXPECT_NEAR(clock->first.dstHours, c.dstHours, 1e-9) << c.what;
  EXPECT_EQ(clock->first.abbreviation, c.abbreviation) << c.what;
  EXPECT_EQ(clock->first.lmt, c.lmt) << c.what;
  EXPECT_EQ(clockReadingText(clock->first), c.text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Zones, HistoricalClocks,
    ::testing::Values(
        // EWT from 9 Feb 1942: 10:00 is 14:00 UT, not 15:00.
        THistoricalCase{"New York war time", "America/New_York", -74.006, at(1942, 6, 15, 10, 0),
                        -4, 1, "EWT", false, "-4h EWT, horario de verano"},
        THistoricalCase{"London double summer time", "Europe/London", -0.1257,
                        at(1943, 6, 15, 12, 0), 2, 2, "BDST", false,
                        "+2h BDST, horario de verano (+2h)"},
        // Spain kept local mean time until 1901: Madrid's own, 3.70379 degrees west.
        THistoricalCase{"Madrid 1890", "Europe/Madrid", -3.70379, at(1890, 1, 1, 12, 0),
                        -3.70379 / 15.0, 0, "", true, "Hora media local (\u22120h 14m 49s)"},
        THistoricalCase{"Madrid summer 1985", "Europe/Madrid", -3.70379, at(1985, 7, 15, 12, 0), 2,
                        1, "CEST", false, "+2h CEST, horario de verano"},
        THistoricalCase{"Madrid winter 1985", "Europe/Madrid", -3.70379, at(1985, 1, 15, 12, 0), 1,
                        0, "CET", false, "+1h CET, hora estándar"},
        THistoricalCase{"Tokyo 1948 summer time", "Asia/Tokyo", 139.69, at(1948, 7, 15, 12, 0), 10,
                        1, "JDT", false, "+10h JDT, horario de verano"},
        THistoricalCase{"Kolkata 1942, war time lifted", "Asia/Kolkata", 88.36,
                        at(1942, 6, 15, 10, 0), 5.5, 0, "IST", false, "+5h 30m IST, hora estándar"},
        THistoricalCase{"Kolkata 1942, war time", "Asia/Kolkata", 88.36, at(1942, 12, 15, 10, 0),
                        6.5, 1, "+0630", false, "+6h 30m, horario de verano"},
        THistoricalCase{"Sydney summer 2000", "Australia/Sydney", 151.21, at(2000, 1, 15, 12, 0),
                        11, 1, "AEDT", false, "+11h AEDT, horario de verano"},
        THistoricalCase{"Sydney winter 2000", "Australia/Sydney", 151.21, at(2000, 7, 15, 12, 0),
                        10, 0, "AEST", false, "+10h AEST, hora estándar"},
        // Past the last listed change (2037) the zone's own rule takes over.
        THistoricalCase{"Madrid summer 2040", "Europe/Madrid", -3.70379, at(2040, 7, 1, 12, 0), 2,
                        1, "CEST", false, "+2h CEST, horario de verano"},
        THistoricalCase{"Sydney summer 2045", "Australia/Sydney", 151.21, at(2045, 1, 10, 12, 0),
                        11, 1, "AEDT", false, "+11h AEDT, horario de verano"}));

TEST(ClockJumps, SkippedAndRepeatedHoursGiveBothReadings) {
  TAtlas noAtlas;
  TTimeZoneDb db;
  TPlaceZones zones(noAtlas, db);
  // 31 Mar 2024: Madrid's clocks went from 02:00 CET to 03:00 CEST.
  const auto skipped = zones.atLocal("Europe/Madrid", -3.7, at(2024, 3, 31, 2, 30));
  ASSERT_TRUE(skipped);
  EXPECT_EQ(skipped->kind, TZoneRules::TLocalKind::kSkipped);
  EXPECT_DOUBLE_EQ(skipped->first.offsetHours, 1.0);
  EXPECT_DOUBLE_EQ(skipped->second.offsetHours, 2.0);
  // 27 Oct 2024: 03:00 CEST went back to 02:00 CET, so 02:30 happened twice.
  const auto repeated = zones.atLocal("Europe/Madrid", -3.7, at(2024, 10, 27, 2, 30));
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->kind, TZoneRules::TLocalKind::kRepeated);
  EXPECT_EQ(repeated->first.abbreviation, "CEST");
  EXPECT_EQ(repeated->second.abbreviation, "CET");
  // Either side of the jumps, one reading.
  for (const auto& t : {at(2024, 3, 31, 1, 59), at(2024, 3, 31, 3, 0), at(2024, 10, 27, 1, 59),
                        at(2024, 10, 27, 3, 0)})
    EXPECT_EQ(zones.atLocal("Europe/Madrid", -3.7, t)->kind, TZoneRules::TLocalKind::kUnique);
}

TEST(ClockJumps, UniversalInstantsAlwaysHaveOneReading) {
  TAtlas noAtlas;
  TTimeZoneDb db;
  TPlaceZones zones(noAtlas, db);
  // 00:30 and 01:30 UT on 27 Oct 2024 both show 02:30 in Madrid, once as CEST, once as CET.
  EXPECT_EQ(zones.atUniversal("Europe/Madrid", -3.7, at(2024, 10, 27, 0, 30))->abbreviation,
            "CEST");
  EXPECT_EQ(zones.atUniversal("Europe/Madrid", -3.7, at(2024, 10, 27, 1, 30))->abbreviation, "CET");
}

TEST(ZoneFiles, UnsafeOrUnknownIdsOpenNothing) {
  TTimeZoneDb db;
  for (const char* id : {"../../etc/passwd", "/etc/passwd", "Europe/../../etc/passwd", "",
                         "Nowhere/Land", "Europe/Madrid\nx"})
    EXPECT_EQ(db.zone(id), nullptr) << id;
  EXPECT_NE(db.zone("Europe/Madrid"), nullptr);
  // Damaged data is refused, never half read.
  EXPECT_FALSE(TZoneRules::parse("TZif2 not really a zone file"));
}

TEST(ZoneFiles, FooterRulesOfBothHemispheres) {
  const TZoneFooter north = parseZoneFooter("CET-1CEST,M3.5.0,M10.5.0/3");
  ASSERT_TRUE(north.valid);
  EXPECT_EQ(north.standard.utOffset, 3600);
  EXPECT_EQ(north.summer->utOffset, 7200);
  EXPECT_EQ(north.endSeconds, 3 * 3600);
  const TZoneFooter angled = parseZoneFooter("<+0330>-3:30");
  ASSERT_TRUE(angled.valid);
  EXPECT_EQ(angled.standard.utOffset, 3 * 3600 + 1800);
  EXPECT_FALSE(angled.summer);
  EXPECT_FALSE(parseZoneFooter("CET-1CEST,J60,J300").valid);
}

TEST(ZoneTexts, OffsetsWithMinutesAndSeconds) {
  EXPECT_EQ(offsetText(1.0), "+1h");
  EXPECT_EQ(offsetText(-5.5), "-5h 30m");
  EXPECT_EQ(offsetText(0.0), "+0h");
  EXPECT_EQ(offsetText(-884.0 / 3600.0, true), "\u22120h 14m 44s");
}

}  // namespace
}  // namespace morvelt
