// Clocks of the past, from the system's compiled IANA zone files. Expected offsets are those
// `zdump -v -c FROM,TO ZONE` prints from the same tzdata (2025b); local mean time is the
// birthplace's own longitude / 15.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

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

// Local mean time across the date line. The reference is the system's own `zdump -v`: the first
// "LMT" line of a zone gives the offset (seconds east) the zone's local mean time had before its
// first change, and so the side of the date line its days were counted from.
std::optional<long> zdumpFirstMeanOffset(const std::string& zone) {
  const std::string command = "zdump -v -c 1700,1990 " + zone;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get())) {
    const std::string text(line);
    const auto off = text.find("gmtoff=");
    if (text.find(" LMT ") != std::string::npos && off != std::string::npos)
      return std::stol(text.substr(off + 7));
  }
  return std::nullopt;
}

struct TMeanTimeCase {
  const char* zone;
  double lonEast;  // the zone's own longitude (system's zone.tab), or another place in it
  TCivilDateTime local;
  double within = 600.0;  // seconds from the zone's own mean time: minutes at its own longitude
};

class MeanTimeAcrossTheDateLine : public ::testing::TestWithParam<TMeanTimeCase> {};

TEST_P(MeanTimeAcrossTheDateLine, TheDayIsCountedFromTheZonesSide) {
  const TMeanTimeCase& c = GetParam();
  const auto zoneMean = zdumpFirstMeanOffset(c.zone);
  ASSERT_TRUE(zoneMean) << c.zone;
  TAtlas noAtlas;
  TTimeZoneDb db;
  TPlaceZones zones(noAtlas, db);
  const auto clock = zones.atLocal(c.zone, c.lonEast, c.local);
  ASSERT_TRUE(clock) << c.zone;
  EXPECT_EQ(clock->kind, TZoneRules::TLocalKind::kUnique) << c.zone;
  EXPECT_TRUE(clock->first.lmt) << c.zone;
  const double seconds = clock->first.offsetHours * 3600.0;
  // The mean time of the longitude itself (four minutes to the degree), a whole day moved when
  // the zone counted its days from the other side of the line ...
  const double own = c.lonEast * 240.0;
  const double days = std::round((seconds - own) / 86400.0);
  EXPECT_NEAR(seconds, own + days * 86400.0, 0.5) << c.zone;
  // ... and that side is the zone's: near the database's own mean time, never a day off.
  EXPECT_NEAR(seconds, static_cast<double>(*zoneMean), c.within) << c.zone;
}

INSTANTIATE_TEST_SUITE_P(
    ZonesThatCrossedTheLine, MeanTimeAcrossTheDateLine,
    ::testing::Values(TMeanTimeCase{"Pacific/Tongatapu", -175.2, at(1930, 6, 1, 12, 0)},
                      TMeanTimeCase{"Pacific/Apia", -171.7333, at(1880, 6, 1, 12, 0)},
                      TMeanTimeCase{"Asia/Manila", 120.9678, at(1840, 6, 1, 12, 0)},
                      TMeanTimeCase{"Pacific/Guam", 144.75, at(1840, 6, 1, 12, 0)},
                      TMeanTimeCase{"America/Anchorage", -149.9003, at(1860, 6, 1, 12, 0)},
                      TMeanTimeCase{"America/Sitka", -135.3019, at(1860, 6, 1, 12, 0)},
                      TMeanTimeCase{"Pacific/Rarotonga", -159.7667, at(1890, 6, 1, 12, 0)},
                      TMeanTimeCase{"Pacific/Wallis", -176.1667, at(1890, 6, 1, 12, 0)},
                      TMeanTimeCase{"Pacific/Chatham", -176.55, at(1860, 6, 1, 12, 0)},
                      TMeanTimeCase{"Asia/Anadyr", 177.4833, at(1900, 6, 1, 12, 0)},
                      // Chukotka east of 180 degrees kept Anadyr's side of the line.
                      TMeanTimeCase{"Asia/Anadyr", -169.8, at(1900, 6, 1, 12, 0), 3600.0}));

TEST(MeanTime, NukualofaAtNoonWasBeforeMidnightInGreenwich) {
  TAtlas noAtlas;
  TTimeZoneDb db;
  TPlaceZones zones(noAtlas, db);
  // zdump: Tongatapu's mean time is +12:19:12, the mean time of 175.2 W counted from the west.
  const auto clock = zones.atLocal("Pacific/Tongatapu", -175.2, at(1930, 6, 1, 12, 0));
  ASSERT_TRUE(clock);
  EXPECT_NEAR(clock->first.offsetHours * 3600.0, 12 * 3600 + 19 * 60 + 12, 0.5);
  // 12:00 - 12:19:12 is 23:40:48 of the day before.
  const std::int64_t ut =
      civilSeconds(1930, 6, 1, 12, 0, 0) - std::llround(clock->first.offsetHours * 3600.0);
  EXPECT_EQ(ut, civilSeconds(1930, 5, 31, 23, 40, 48));
}

TEST(MeanTime, TheFirstStandardTimeIsJudgedWithThePlacesOwnMeanTime) {
  TAtlas noAtlas;
  TTimeZoneDb db;
  TPlaceZones zones(noAtlas, db);
  // zdump: Madrid went from LMT to WET at 1 Jan 1901 00:00 UT. Vigo (8.72 W) kept 0:34:53 behind
  // Greenwich, so its clocks jumped from 23:25:07 to midnight: 23:30 never happened there.
  const double vigo = -8.7207;
  const auto skipped = zones.atLocal("Europe/Madrid", vigo, at(1900, 12, 31, 23, 30));
  ASSERT_TRUE(skipped);
  EXPECT_EQ(skipped->kind, TZoneRules::TLocalKind::kSkipped);
  EXPECT_TRUE(skipped->first.lmt);
  EXPECT_NEAR(skipped->first.offsetHours, vigo / 15.0, 1e-6);
  EXPECT_DOUBLE_EQ(skipped->second.offsetHours, 0.0);
  const auto before = zones.atLocal("Europe/Madrid", vigo, at(1900, 12, 31, 23, 20));
  EXPECT_EQ(before->kind, TZoneRules::TLocalKind::kUnique);
  EXPECT_TRUE(before->first.lmt);
  // Barcelona (2.17 E) was 8m 41s ahead of Greenwich: its clocks went back, so 00:05 came twice.
  const auto twice = zones.atLocal("Europe/Madrid", 2.1734, at(1901, 1, 1, 0, 5));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->kind, TZoneRules::TLocalKind::kRepeated);
  EXPECT_TRUE(twice->first.lmt);
  EXPECT_DOUBLE_EQ(twice->second.offsetHours, 0.0);
}

TEST(ZoneTexts, OffsetsWithMinutesAndSeconds) {
  EXPECT_EQ(offsetText(1.0), "+1h");
  EXPECT_EQ(offsetText(-5.5), "-5h 30m");
  EXPECT_EQ(offsetText(0.0), "+0h");
  EXPECT_EQ(offsetText(-884.0 / 3600.0, true), "\u22120h 14m 44s");
}

}  // namespace
}  // namespace morvelt
