// The world atlas: GeoNames lines as the generator reads them, names found in any of their
// languages with accents and case ignored, the ranking of several places of one name, the
// province shown beside a place, and the zone of a records place that never came from the atlas.

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "records/Atlas.h"
#include "records/AtlasSource.h"
#include "records/PlaceZone.h"

namespace morvelt {
namespace {

namespace fs = std::filesystem;

const std::string kFixture =
    std::string(MORVELT_SOURCE_DIR) + "/tests/records/fixtures/cities1000_sample.txt";

std::vector<TAtlasRow> fixtureRows() {
  std::ifstream in(kFixture);
  std::vector<TAtlasRow> rows;
  std::string line;
  while (std::getline(in, line))
    if (auto r = parseGeoNamesLine(line)) rows.push_back(*r);
  return rows;
}

TEST(AtlasSource, GeoNamesLinesKeepTheNamesASpanishUserTypes) {
  const auto rows = fixtureRows();
  ASSERT_EQ(rows.size(), 7u);  // the last line is not a GeoNames row
  const TAtlasRow& munich = rows[0];
  EXPECT_EQ(munich.id, 2867714);
  EXPECT_EQ(munich.name, "München");
  EXPECT_EQ(munich.country, "DE");
  EXPECT_EQ(munich.admin1, "02");
  EXPECT_EQ(munich.zoneId, "Europe/Berlin");
  EXPECT_EQ(munich.population, 1260391);
  EXPECT_NEAR(munich.lat, 48.13743, 1e-9);
  EXPECT_NEAR(munich.lon, 11.57549, 1e-9);
  // Cyrillic and Japanese forms, the airport code and the main name itself are dropped.
  EXPECT_EQ(munich.otherNames, (std::vector<std::string>{"Minga", "Monaco di Baviera", "Munchen",
                                                         "Munich", "Múnich"}));
  // The compact line reads back as the same row.
  const auto again = parseAtlasLine(formatAtlasLine(munich));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name, munich.name);
  EXPECT_EQ(again->admin1, munich.admin1);
  EXPECT_EQ(again->otherNames, munich.otherNames);
  EXPECT_EQ(again->zoneId, munich.zoneId);
  EXPECT_FALSE(
      parseGeoNamesLine("1\tX\tX\t\tnorth\t2\tP\tPPL\tES\t\t\t\t\t\t0\t\t0\tEurope/Madrid\t"));
  EXPECT_FALSE(parseAtlasLine("12\tonly three"));
}

TEST(AtlasSource, FoldingIgnoresAccentsCaseAndHyphens) {
  EXPECT_EQ(foldName("Múnich"), "munich");
  EXPECT_EQ(foldName("MÜNCHEN"), "munchen");
  EXPECT_EQ(foldName("São Paulo"), "sao paulo");
  EXPECT_EQ(foldName("Saint-Germain-en-Laye"), "saint germain en laye");
  EXPECT_EQ(foldName("  Łódź  "), "lodz");
  EXPECT_EQ(foldName("Straße"), "strasse");
  EXPECT_EQ(foldName("Москва"), "Москва");
}

class AtlasFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (fs::temp_directory_path() / ("morvelt-atlas-" + std::to_string(::getpid()) + ".db"))
               .string();
    ASSERT_TRUE(TAtlas::build(fixtureRows(),
                              {{"DE", "Alemania"}, {"ES", "España"}, {"US", "Estados Unidos"}},
                              {{"DE", "02", "Bayern"},
                               {"ES", "29", "Comunidad de Madrid"},
                               {"ES", "51", "Andalucía"},
                               {"US", "MO", "Missouri"}},
                              path));
    ASSERT_TRUE(atlas.open(path));
  }
  void TearDown() override { fs::remove(path); }
  std::string path;
  TAtlas atlas;
};

TEST_F(AtlasFile, SpanishEnglishAndLocalNamesFindThePlace) {
  const struct {
    const char* typed;
    std::int64_t id;
    const char* shown;
  } cases[] = {
      {"Nueva York", 5128581, "Nueva York (New York City)"},
      {"new york", 5128581, "New York (New York City)"},
      {"Sevilla", 2510911, "Sevilla"},
      {"Seville", 2510911, "Seville (Sevilla)"},
      {"Múnich", 2867714, "Múnich (München)"},
      {"München", 2867714, "München"},
      {"munich", 2867714, "Munich (München)"},
      {"MUNCH", 2867714, "München"},
      {"alcala de hen", 3130616, "Alcalá de Henares"},
  };
  for (const auto& c : cases) {
    const auto found = atlas.search(c.typed, 5);
    ASSERT_FALSE(found.empty()) << c.typed;
    EXPECT_EQ(found.front().id, c.id) << c.typed;
    EXPECT_EQ(found.front().displayName(), c.shown) << c.typed;
  }
  EXPECT_TRUE(atlas.search("Xq", 5).empty());
  EXPECT_EQ(atlas.search("Madrid", 5).front().countryName, "España");
}

TEST_F(AtlasFile, APlaceIsShownWithItsProvinceWhenTheAtlasHasOne) {
  EXPECT_EQ(atlas.search("Sevilla", 1).front().fullName(), "Sevilla, Andalucía, España");
  EXPECT_EQ(atlas.search("Munich", 1).front().fullName(), "Munich (München), Bayern, Alemania");
  // Illinois has no name in this atlas: nothing is made up for it.
  EXPECT_EQ(atlas.place(4250542)->fullName(), "Springfield, Estados Unidos");
  EXPECT_EQ(atlas.place(4409896)->fullName(), "Springfield, Missouri, Estados Unidos");
}

TEST_F(AtlasFile, ExactNamesOfEqualStandingTakeTheMostPopulousFirstAndNarrowByCountry) {
  const auto both = atlas.exactMatches("springfield", "");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].id, 4409896);  // Missouri's, the larger
  EXPECT_TRUE(atlas.exactMatches("Springfield", "ES").empty());
  EXPECT_EQ(atlas.exactMatches("Madrid", "España").size(), 1u);
  EXPECT_EQ(atlas.exactMatches("Madrid", "es").size(), 1u);
  EXPECT_TRUE(atlas.exactMatches("Madrid", "Narnia").empty());
}

TEST_F(AtlasFile, RecordsPlacesTakeTheZoneOfTheNearestPlaceOfTheirCountry) {
  TTimeZoneDb db;
  TPlaceZones zones(atlas, db);
  TLugarGeo getafe;  // not from the atlas: near Madrid
  getafe.id = 7;
  getafe.nombre = "Getafe";
  getafe.pais = "España";
  getafe.lat = 40.3;
  getafe.lon = 3.73;  // west positive
  EXPECT_EQ(zones.zoneIdOf(getafe), "Europe/Madrid");
  // A place that came from the atlas names its zone in its description.
  TLugarGeo chosen;
  chosen.descripcion = atlasPlaceDescription(*atlas.place(2867714));
  EXPECT_EQ(chosen.descripcion, "GeoNames 2867714, zona Europe/Berlin");
  EXPECT_EQ(zones.zoneIdOf(chosen), "Europe/Berlin");
  // Within the country first: a Spanish place nearer Munich than Madrid keeps Spain's zone.
  TLugarGeo offshore = getafe;
  offshore.id = 8;
  offshore.lat = 45.0;
  offshore.lon = -9.0;
  EXPECT_EQ(zones.zoneIdOf(offshore), "Europe/Madrid");
}

// Places of one name: a small atlas made for the cases, as GeoNames has them.
class AtlasRanking : public ::testing::Test {
 protected:
  static TAtlasRow row(std::int64_t id, const char* name, const char* country,
                       std::int64_t population, std::vector<std::string> others = {}) {
    TAtlasRow r;
    r.id = id;
    r.name = name;
    r.country = country;
    r.population = population;
    r.zoneId = "Etc/UTC";
    r.otherNames = std::move(others);
    return r;
  }
  void SetUp() override {
    path = (fs::temp_directory_path() / ("morvelt-ranking-" + std::to_string(::getpid()) + ".db"))
               .string();
    const std::vector<TAtlasRow> rows = {
        row(1, "Zaragoza", "ES", 674317, {"Saragossa"}),
        row(2, "Tijuana", "MX", 1376457, {"Zaragoza"}),  // its name of the 1880s
        row(3, "Niš", "RS", 260237),
        row(4, "Nice", "FR", 338620, {"Niš", "Niza"}),
        row(5, "Toledo", "ES", 84873),
        row(6, "Toledo", "US", 270871),
        row(7, "London", "GB", 7556900, {"Londres"}),
        row(8, "Londres", "AR", 2627),
        row(9, "Köln", "DE", 963395, {"Colonia"}),
        row(10, "Colonia", "US", 17795),
        row(11, "Florence", "IT", 371517, {"Florencia"}),
        row(12, "Florencia", "CO", 130337),
    };
    ASSERT_TRUE(TAtlas::build(rows, {{"ES", "España"}, {"MX", "México"}, {"US", "Estados Unidos"}},
                              {}, path));
    ASSERT_TRUE(atlas.open(path));
  }
  void TearDown() override { fs::remove(path); }
  std::int64_t firstOf(const char* typed) {
    const auto exact = atlas.exactMatches(typed, "");
    const auto listed = atlas.search(typed, 10);
    if (exact.empty() || listed.empty()) return 0;
    // The command line and the lists of the windows agree.
    EXPECT_EQ(exact.front().id, listed.front().id) << typed;
    return exact.front().id;
  }
  std::string path;
  TAtlas atlas;
};

TEST_F(AtlasRanking, APlacesOwnNameComesBeforeAnotherPlacesAlternateName) {
  const struct {
    const char* typed;
    std::int64_t id;
  } cases[] = {{"Zaragoza", 1}, {"Nis", 3}, {"Niš", 3}, {"Niza", 4}, {"Saragossa", 1}};
  for (const auto& c : cases) EXPECT_EQ(firstOf(c.typed), c.id) << c.typed;
  // The one known by the name as another name still follows.
  const auto all = atlas.exactMatches("Zaragoza", "");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].id, 2);
}

TEST_F(AtlasRanking, TheSpanishNameOfAGreatCityOutranksVillagesOfThatName) {
  // London is 2,900 times Londres (Catamarca), Köln 54 times Colonia (Iowa); Florencia
  // (Caquetá) is a city of its own and keeps its name although Florence is bigger.
  EXPECT_EQ(firstOf("Londres"), 7);
  EXPECT_EQ(firstOf("Colonia"), 9);
  EXPECT_EQ(firstOf("Florencia"), 12);
}

TEST_F(AtlasRanking, TheUsersCountryComesFirstAmongEquals) {
  EXPECT_EQ(firstOf("Toledo"), 6);  // no country set: the more populous
  ASSERT_TRUE(atlas.setUserCountry("España"));
  EXPECT_EQ(firstOf("Toledo"), 5);
  // Never before a place whose own name it is.
  EXPECT_EQ(firstOf("Zaragoza"), 1);
  ASSERT_TRUE(atlas.setUserCountry("México"));
  EXPECT_EQ(firstOf("Zaragoza"), 1);
  ASSERT_TRUE(atlas.setUserCountry("US"));
  EXPECT_EQ(firstOf("Toledo"), 6);
  EXPECT_FALSE(atlas.setUserCountry("Narnia"));
  EXPECT_EQ(firstOf("Toledo"), 6);
}

// The atlas the build made from current GeoNames places and zone boundaries.
class ShippedAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(atlas.open(path));
    ASSERT_TRUE(atlas.setUserCountry("España"));
  }
  const std::string path = std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName;
  TAtlas atlas;
};

TEST_F(ShippedAtlas, FindsTheWellKnownPlacesWithTheirProvince) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Nueva York", "Nueva York (New York City), Nueva York, Estados Unidos"},
      {"Sevilla", "Sevilla, Andalucía, España"},
      {"Seville", "Seville (Sevilla), Andalucía, España"},
      {"Múnich", "Múnich (Munich), Bayern, Alemania"},
      {"München", "München (Munich), Bayern, Alemania"},
      {"Londres", "Londres (London), England, Reino Unido"},
      {"Toledo", "Toledo, Castilla-La Mancha, España"},
      // Each of these was another place's alternate name before its own.
      {"Zaragoza", "Zaragoza, Aragón, España"},
      {"Islamabad", "Islamabad, Pakistán"},  // the capital territory shares its name
      {"Montgomery", "Montgomery, Alabama, Estados Unidos"},
      {"Niš", "Niš, Central Serbia, Serbia"},
  };
  for (const auto& c : cases) {
    const auto found = atlas.search(c.typed, 10);
    ASSERT_FALSE(found.empty()) << c.typed;
    EXPECT_EQ(found.front().fullName(), c.shown) << c.typed;
    const auto exact = atlas.exactMatches(c.typed, "");
    ASSERT_FALSE(exact.empty()) << c.typed;
    EXPECT_EQ(exact.front().id, found.front().id) << c.typed;
  }
}

TEST_F(ShippedAtlas, NoCityIsTakenForAnotherPlaceThatHasItsNameAsAnAlternate) {
  // Every place of 100,000 people or more, typed by its own name, resolves to a place whose own
  // name that is: itself, or one of the same name in the user's country or bigger.
  SQLite::Database db(path, SQLite::OPEN_READONLY);
  SQLite::Statement cities(db, "SELECT id, name FROM places WHERE population >= 100000");
  int count = 0;
  std::vector<std::string> lost;
  while (cities.executeStep()) {
    ++count;
    const std::string name = cities.getColumn(1).getString();
    const auto found = atlas.exactMatches(name, "");
    if (found.empty() || foldName(found.front().name) != foldName(name))
      lost.push_back(name + " -> " + (found.empty() ? "nothing" : found.front().fullName()));
  }
  EXPECT_GT(count, 4000);
  EXPECT_TRUE(lost.empty()) << lost.size() << " cities, the first " << lost.front();
}

}  // namespace
}  // namespace morvelt
