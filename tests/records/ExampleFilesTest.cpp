// The shipped example and template files as the build makes them, the first-run copy, and a
// record of the example file loaded and computed end to end.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RecordsFixture.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "records/ExampleFiles.h"
#include "records/LoadSubject.h"
#include "tests/records/ReadSubject.h"

namespace morvelt::testing_records {
namespace {

const std::string kDataDir = MORVELT_DATA_DIR;

TEST(ShippedRecords, ExampleFileHoldsDocumentedPeopleAcrossTheWorld) {
  TRecordedMessages messages;
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(exampleRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  EXPECT_EQ(store.schemaVersion(), "002000");
  const auto people = *store.loadPersonList(false);
  EXPECT_GE(people.size(), 40u);
  std::set<std::string> countries;
  int south = 0, north = 0, gmt = 0, corrected = 0;
  for (const auto& p : people) {
    TDataRegistro s;
    ASSERT_TRUE(testing_records::readSubjectInto(store, s, p.id));
    EXPECT_EQ(s.evento.isNatal, 1) << p.displayName;
    EXPECT_EQ(s.evento.idPersona, p.id) << p.displayName;
    EXPECT_GT(s.lugar.id, 0) << p.displayName;
    countries.insert(s.lugar.pais);
    (s.lugar.lat < 0 ? south : north)++;
    gmt += s.evento.isGMT;
    corrected += s.evento.isDST;
    // The note gives the rating a source gives, or says there is none.
    const std::string note = store.personaRow(p.id)->observacion;
    EXPECT_TRUE(note.find("Rodden") != std::string::npos ||
                note.find("Sin clasificación") != std::string::npos)
        << p.displayName;
  }
  EXPECT_GE(countries.size(), 15u);
  EXPECT_GE(south, 3);
  EXPECT_GE(north, 3);
  // Births are kept as the clock showed them; summer time, local mean time and the like go to
  // the zone fields.
  EXPECT_EQ(gmt, 0);
  EXPECT_GT(corrected, 10);
}

TEST(ShippedRecords, ExampleBirthsCarryTheClockOfTheirDate) {
  TRecordsStore store;
  ASSERT_EQ(store.open(exampleRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  const struct {
    const char* nombre;
    double tz;                             // the clock's offset, hours east
  } cases[] = {{"Donald", -4.0},           // 1946 New York: summer time
               {"Carlos III", 0.0},        // November 1948 London: GMT
               {"Brigitte", 1.0},          // September 1934 Paris: summer time on WET
               {"Mick", 2.0},              // 1943 England: double summer time
               {"Winston", 0.0},           // 1874 Woodstock: Greenwich time, not local mean time
               {"Albert", 9.99155 / 15}};  // 1879 Ulm (GeoNames 9°59'29.6" E): local mean time
  for (const auto& c : cases) {
    const auto found = *store.filterPersons({c.nombre, "", {}, false, std::nullopt});
    ASSERT_EQ(found.size(), 1u) << c.nombre;
    TDataRegistro s;
    ASSERT_TRUE(testing_records::readSubjectInto(store, s, found[0].id));
    EXPECT_NEAR(s.evento.tz, c.tz, 1e-6) << c.nombre;
    EXPECT_EQ(s.evento.isGMT, 0) << c.nombre;
  }
}

TEST(ShippedRecords, ADocumentedClockOtherThanTheDatabasesKeepsItsInstant) {
  TRecordsStore store;
  ASSERT_EQ(store.open(exampleRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  auto documented = [](int y, int mo, int d, int h, int mi) {
    TCivilDateTime c;
    c.year = y;
    c.month = mo;
    c.day = d;
    c.hour = h;
    c.minute = mi;
    return encodeDayNumber(c);
  };
  const struct {
    const char* nombre;
    double documented;  // the documented clock time
    double offset;      // hours east of that clock; NAN: the place's local mean time
    double dbOffset;    // the clock the time-zone database gives
  } cases[] = {
      // 21:05 CST; the database has Chicago's summer time for Duluth in 1941.
      {"Bob", documented(1941, 5, 24, 21, 5), -6.0, -5.0},
      // Noon CST as astrologers read it; the database has Atlanta on Eastern time in 1929.
      {"Martin Luther", documented(1929, 1, 15, 12, 0), -6.0, -5.0},
      // Local mean time of Příbor; the database has Prague mean time (+0:57:44) from 1850.
      {"Sigmund", documented(1856, 5, 6, 18, 30), NAN, (57 * 60 + 44) / 3600.0},
      // Local mean time of Kesswil; the database has Bern mean time (+0:29:46) from 1853.
      {"Carl Gustav", documented(1875, 7, 26, 19, 32), NAN, (29 * 60 + 46) / 3600.0},
  };
  for (const auto& c : cases) {
    const auto found = *store.filterPersons({c.nombre, "", {}, false, std::nullopt});
    ASSERT_EQ(found.size(), 1u) << c.nombre;
    TDataRegistro s;
    ASSERT_TRUE(testing_records::readSubjectInto(store, s, found[0].id));
    const double offset = std::isnan(c.offset) ? -s.lugar.lon / 15.0 : c.offset;
    EXPECT_NEAR(s.evento.tz, c.dbOffset, 1e-6) << c.nombre;
    const double storedUt = toLinearDays(s.evento.dateEvento) - s.evento.tz / 24.0;
    const double documentedUt = toLinearDays(c.documented) - offset / 24.0;
    EXPECT_NEAR(storedUt * 86400.0, documentedUt * 86400.0, 1.0) << c.nombre;
  }
}

TEST(ShippedRecords, AtlasHasTheWorldsCitiesWithWestPositiveLongitudes) {
  TRecordsStore store;
  ASSERT_EQ(store.open(exampleRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  EXPECT_GE(*store.placeCount(), 250);
  EXPECT_GE(*store.countryCount(), 190);
  struct City {
    const char* name;
    const char* country;
    double lat, lonStored, tz;
  };
  // Stored longitudes are west positive: Madrid lies west of Greenwich, Tokyo far east. The
  // places are the world atlas's (GeoNames' coordinates).
  for (const City& c : {City{"Madrid", "España", 40.4165, 3.70256, 1},
                        City{"Ciudad de México", "México", 19.42847, 99.12766, -6},
                        City{"Buenos Aires", "Argentina", -34.61315, 58.37723, -3},
                        City{"Tokio", "Japón", 35.6895, -139.69171, 9},
                        City{"Nueva Delhi", "India", 28.62137, -77.2148, 5.5},
                        City{"Sídney", "Australia", -33.86785, -151.20732, 10}}) {
    const auto list = *store.placesWithCountry(c.name, 0);
    const auto it = std::find_if(list.begin(), list.end(), [&](const TLugarItem& i) {
      return i.lugar.nombre == c.name && i.lugar.pais == c.country;
    });
    ASSERT_NE(it, list.end()) << c.name;
    EXPECT_NEAR(it->lugar.lat, c.lat, 1e-5) << c.name;
    EXPECT_NEAR(it->lugar.lon, c.lonStored, 1e-5) << c.name;
    EXPECT_DOUBLE_EQ(it->lugar.tz, c.tz) << c.name;
  }
}

TEST(ShippedRecords, TemplateHasTheAtlasButNoPeople) {
  TRecordsStore example, templ;
  ASSERT_EQ(example.open(exampleRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  ASSERT_EQ(templ.open(templateRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  EXPECT_TRUE(templ.loadPersonList(false)->empty());
  EXPECT_EQ(templ.nextEventoId(), 1);
  EXPECT_EQ(templ.placeCount(), *example.placeCount());
  EXPECT_EQ(templ.countryCount(), *example.countryCount());
  EXPECT_EQ(templ.schemaVersion(), "002000");
}

using FirstRun = RecordsTest;

TEST_F(FirstRun, CopiesTheExampleFileOnceAndNeverOverwritesIt) {
  const std::string tundrel = pathIn("Documentos/Tundrel");
  const auto copied = ensureExampleFiles(kDataDir, tundrel);
  const std::string target = tundrel + "/Ejemplos_Tundrel_v.02.zkd";
  ASSERT_EQ(copied, std::vector<std::string>{target});
  EXPECT_EQ(readBytes(target), readBytes(exampleRecordsPath(kDataDir)));

  writeBytes(target, "cambios del usuario");
  EXPECT_TRUE(ensureExampleFiles(kDataDir, tundrel).empty());
  EXPECT_EQ(readBytes(target), "cambios del usuario");
}

TEST_F(FirstRun, MissingShippedFileCopiesNothing) {
  EXPECT_TRUE(ensureExampleFiles(pathIn("sin_datos"), pathIn("Tundrel")).empty());
  EXPECT_TRUE(fs::is_empty(pathIn("Tundrel")));
}

TEST(LoadAndCompute, ExampleRecordGivesItsPublishedChart) {
  TRecordedMessages messages;
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(exampleRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  const auto people = *store.filterPersons({"Albert", "Einstein", {}, false, {}});
  ASSERT_EQ(people.size(), 1u);
  TEphemeris ephemeris;
  TChartCalc calc(ephemeris, messages);
  TDataRegistro s;
  ASSERT_EQ(loadAndComputeSubject(store, calc, s, people[0].id, 0, false, {}), std::nullopt);
  // Published chart for 14 Mar 1879, 11:30 local mean time, Ulm: Sun 23°30' Pisces,
  // Moon 14°32' Sagittarius, Ascendant 11°38' Cancer (the time is given to the minute, so the
  // Ascendant only to a few tenths of a degree).
  EXPECT_NEAR(s.astro().planetas[0].lon, 353.50, 0.05);
  EXPECT_NEAR(s.astro().planetas[1].lon, 254.53, 0.1);
  EXPECT_NEAR(s.astro().asc, 101.63, 0.3);
  EXPECT_NEAR(s.astro().geoLat, 48.40, 0.01);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(LoadAndCompute, PersonZeroIsTheChartOfTheMomentComputed) {
  TRecordedMessages messages;
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(exampleRecordsPath(kDataDir), TRecordsOpenMode::kReadOnly),
            TRecordsOpenStatus::kOk);
  TEphemeris ephemeris;
  TChartCalc calc(ephemeris, messages);
  TDataRegistro s;
  // 1 Jan 2000 12:00 local at a place one hour east, i.e. 11:00 UT: the Sun near 280.33°.
  const auto madrid = *store.placesWithCountry("Madrid", 0);
  ASSERT_FALSE(madrid.empty());
  ASSERT_EQ(loadAndComputeSubject(store, calc, s, 0, 0, false, {madrid[0].lugar.id, 1.0, 36526.5}),
            std::nullopt);
  EXPECT_EQ(s.data.displayName, "[ Ahora ]");
  EXPECT_EQ(s.lugar.nombre, "Madrid");
  EXPECT_NEAR(s.astro().planetas[0].lon, 280.33, 0.03);
}

}  // namespace
}  // namespace morvelt::testing_records
