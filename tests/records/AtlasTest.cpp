// The world atlas: GeoNames lines as the generator reads them, names found in any of their
// languages with accents and case ignored, the most populous of several same-named places, and
// the zone of a records place that never came from the atlas.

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
    ASSERT_TRUE(TAtlas::build(
        fixtureRows(), {{"DE", "Alemania"}, {"ES", "España"}, {"US", "Estados Unidos"}}, path));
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

TEST_F(AtlasFile, ExactNamesTakeTheMostPopulousFirstAndNarrowByCountry) {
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

// The atlas the build made from the whole GeoNames list.
TEST(ShippedAtlas, FindsTheWellKnownPlaces) {
  TAtlas atlas;
  ASSERT_TRUE(atlas.open(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName));
  const struct {
    const char* typed;
    const char* name;
    const char* country;
  } cases[] = {{"Nueva York", "New York City", "US"}, {"Sevilla", "Sevilla", "ES"},
               {"Seville", "Sevilla", "ES"},          {"Múnich", "München", "DE"},
               {"Munich", "München", "DE"},           {"Londres", "London", "GB"}};
  for (const auto& c : cases) {
    const auto found = atlas.search(c.typed, 10);
    ASSERT_FALSE(found.empty()) << c.typed;
    EXPECT_EQ(found.front().name, c.name) << c.typed;
    EXPECT_EQ(found.front().country, c.country) << c.typed;
  }
}

}  // namespace
}  // namespace morvelt
