// Places chosen from the atlas join the records file, and an event's zone fields keep the clock
// the database gave (or the offset the user typed) through a save and a new load.

#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "records/AtlasPlaces.h"

namespace morvelt {
namespace {

using testing_records::Ids;
using testing_records::readInto;

class AtlasPlaces : public testing_records::RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
    ASSERT_TRUE(atlas.open(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName));
  }
  TAtlasPlace first(const char* typed) {
    const auto found = atlas.search(typed, 1);
    EXPECT_FALSE(found.empty()) << typed;
    return found.empty() ? TAtlasPlace{} : found.front();
  }
  TCivilDateTime now() const {
    TCivilDateTime c;
    c.year = 2026;
    c.month = 1;
    c.day = 15;
    return c;
  }
  TRecordsStore store{&messages};
  TAtlas atlas;
  TTimeZoneDb db;
  TPlaceZones zones{atlas, db};
};

TEST_F(AtlasPlaces, AChosenPlaceJoinsItsCountryOnceWithItsZone) {
  const int countriesBefore = *store.countryCount();
  const std::int32_t sevilla = addAtlasPlace(store, zones, first("Sevilla"), now());
  ASSERT_GT(sevilla, 0);
  const auto row = store.lugar(sevilla);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->nombre, "Sevilla");
  EXPECT_EQ(row->idPais, Ids::kEspana);  // the file's own "España"
  EXPECT_DOUBLE_EQ(row->tz, 1.0);        // standard time, summer time comes per date
  EXPECT_NEAR(row->lon, 5.97317, 1e-9);  // stored west positive
  EXPECT_EQ(zones.zoneIdOf(*row), "Europe/Madrid");
  // Chosen again: the same row.
  EXPECT_EQ(addAtlasPlace(store, zones, first("Seville"), now()), sevilla);
  EXPECT_EQ(store.countryCount(), countriesBefore);
  // A country the file lacks is added under its Spanish name.
  const std::int32_t munich = addAtlasPlace(store, zones, first("Múnich"), now());
  ASSERT_GT(munich, 0);
  EXPECT_EQ(store.lugar(munich)->nombre, "Múnich");
  EXPECT_EQ(store.countryCount(), countriesBefore + 1);
  EXPECT_EQ(store.countries("Alemania")->size(), 1u);
}

TEST_F(AtlasPlaces, ZoneFieldsAndATypedOffsetSurviveASave) {
  const std::int32_t placeId = addAtlasPlace(store, zones, first("Madrid"), now());
  const TLugarGeo place = *store.lugar(placeId);
  TEvento e = *store.evento(Ids::kAnaNatal);
  e.idLugarGeo = placeId;
  e.isGMT = 0;
  e.dateEvento = encodeDate(1985, 7, 15) + 0.5;  // 12:00 local, summer time
  const auto clock = zones.forEvent(e, place);
  ASSERT_TRUE(clock);
  applyClockReading(e, place, clock->first);
  ASSERT_TRUE(store.updateEvento(e));
  TDataRegistro s;
  ASSERT_TRUE(readInto(store, s, Ids::kAna, false, {}));
  EXPECT_DOUBLE_EQ(s.evento.tz, 2.0);
  EXPECT_DOUBLE_EQ(s.evento.dst, 1.0);
  EXPECT_EQ(s.evento.isDST, 1);
  // The user's own offset is kept as typed.
  setEventOffset(e, place, 1.5);
  ASSERT_TRUE(store.updateEvento(e));
  ASSERT_TRUE(readInto(store, s, Ids::kAna, false, {}));
  EXPECT_DOUBLE_EQ(s.evento.tz, 1.5);
  // Back on standard time nothing is added to the place's TZ.
  setEventOffset(e, place, 1.0);
  ASSERT_TRUE(store.updateEvento(e));
  ASSERT_TRUE(readInto(store, s, Ids::kAna, false, {}));
  EXPECT_DOUBLE_EQ(s.evento.tz, 1.0);
  EXPECT_EQ(s.evento.isDST, 0);
}

TEST(AtlasPlaceNames, CutBetweenCharacters) {
  const std::string longName(49, 'a');
  EXPECT_EQ(recordsPlaceName(longName + "é"), longName);  // é would end past byte 50
  EXPECT_EQ(recordsPlaceName("Sevilla"), "Sevilla");
}

}  // namespace
}  // namespace morvelt

namespace morvelt {
namespace {

TEST_F(AtlasPlaces, APlaceTheFileAlreadyHasAtTheSameSpotIsReused) {
  // The fixture's Madrid (40.4 N, 3.7 W) is the atlas's Madrid.
  EXPECT_EQ(addAtlasPlace(store, zones, atlas.exactMatches("Madrid", "ES")[0], now()),
            Ids::kMadrid);
}

}  // namespace
}  // namespace morvelt
