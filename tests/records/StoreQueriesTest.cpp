// Reading a records file: every query of the store against the fixture file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RecordsFixture.h"
#include "records/DecimalText.h"
#include "records/RecordsSql.h"

namespace morvelt::testing_records {
namespace {

// Each test gets a store opened with open's default mode on the fixture file; the base SetUp runs
// first so the file exists before open is called.
class StoreQueries : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // An ASSERT inside SetUp ends the setup, so a failed open stops the test before any query runs
    // against a closed store.
    ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  }
  // Built with the base fixture's messages sink before SetUp runs; open happens later in SetUp.
  TRecordsStore store{&messages};
};

// Keeps the list's own order, so comparisons check order as well as which ids are present.
std::vector<std::int32_t> idsOf(const std::vector<TPersonaItem>& list) {
  std::vector<std::int32_t> ids;
  for (const auto& p : list) ids.push_back(p.id);
  return ids;
}

TEST_F(StoreQueries, NewFileHasExactlyTheRecordsSchemaAndVersion) {
  EXPECT_EQ(store.schemaVersion(), "002000");
  SQLite::Database db(file);
  struct Table {
    const char* name;
    const char* columns;
  };
  const Table expected[] = {
      {"Database", "Version VARCHAR(10)"},
      {"Personas",
       "IdPersona INTEGER,Nombre VARCHAR(50),Apellido VARCHAR(50),IsMain INTEGER,"
       "Id_LugarHW_Home INTEGER,Id_LugarHW_Work INTEGER,Id_EventoNatal INTEGER,Sexo INTEGER,"
       "Observacion VARCHAR(8000)"},
      {"Eventos",
       "IdEvento INTEGER,Id_LugarGeo INTEGER,Id_Persona INTEGER,Is_Natal INTEGER,"
       "Nombre VARCHAR(50),Is_GMT INTEGER,Is_AC INTEGER,Is_UT INTEGER,Is_MS INTEGER,"
       "Is_Hora INTEGER,Is_DST INTEGER,DateEvento VARCHAR(50),DST VARCHAR(20),"
       "DescEvento VARCHAR(8000)"},
      {"LugaresGeo",
       "IdLugarGeo INTEGER,Id_Pais INTEGER,Nombre VARCHAR(50),Is_DST INTEGER,TZ VARCHAR(50),"
       "Lat VARCHAR(50),Lon VARCHAR(50),DescLugarGeo VARCHAR(500)"},
      {"Paises", "IdPais INTEGER,Nombre VARCHAR(50)"},
      {"GruposPersonas", "IdGrupoPersona INTEGER,Nombre VARCHAR(50)"},
      {"GrupoIdPersona", "Id_Persona INTEGER,Id_GrupoPersona INTEGER"},
      {"GruposEventos", "IdGrupoEvento INTEGER,Nombre VARCHAR(50)"},
      {"GrupoIdEvento", "Id_Evento INTEGER,Id_GrupoEvento INTEGER"},
      {"LugaresHW",
       "IdLugarHW INTEGER,Id_Persona INTEGER,Id_LugarGeo INTEGER,Dir VARCHAR(100),"
       "Tel VARCHAR(100),Cel VARCHAR(100),Fax VARCHAR(100),Web VARCHAR(100),"
       "Mail VARCHAR(100),ValidMail INTEGER"},
  };
  // Counts tables only; an extra table fails here even when every listed table matches its
  // columns.
  SQLite::Statement count(db, "select count(*) from sqlite_master where type='table'");
  ASSERT_TRUE(count.executeStep());
  EXPECT_EQ(count.getColumn(0).getInt(), static_cast<int>(std::size(expected)));
  for (const Table& t : expected) {
    // table_info yields one row per column in declaration order; column 1 is the name and column 2
    // the declared type, giving pieces such as "Version VARCHAR(10)".
    SQLite::Statement info(db, std::string("pragma table_info(") + t.name + ")");
    std::string columns;
    while (info.executeStep()) {
      // The comma goes only between columns, matching the expected strings, which have no trailing
      // comma.
      if (!columns.empty()) columns += ",";
      columns += info.getColumn(1).getString() + " " + info.getColumn(2).getString();
    }
    // Streaming the table name labels which table's columns differ.
    EXPECT_EQ(columns, t.columns) << t.name;
  }
  // Every id column named first is the row id.
  SQLite::Statement pk(db, "pragma table_info(Personas)");
  // Only Personas is checked: its first table_info row is IdPersona.
  ASSERT_TRUE(pk.executeStep());
  // Column 5 of table_info is the primary key position; 1 means this column is the first, here the
  // only, key column.
  EXPECT_EQ(pk.getColumn(5).getInt(), 1);
}

TEST_F(StoreQueries, PersonListIsInNameOrderWithOptionalNowEntry) {
  // Expected order 4, 1, 2, 3 follows the fixture names; list[1] is Ana Zapata, whose stored
  // IsMain of 3 comes back unchanged rather than as a flag.
  const auto list = *store.loadPersonList(false);
  EXPECT_EQ(idsOf(list), (std::vector<std::int32_t>{4, 1, 2, 3}));
  EXPECT_EQ(list[1].displayName, "Ana Zapata");
  EXPECT_EQ(list[1].isMain, 3);

  // With true, an extra "[ Ahora ]" entry with id 0 and isMain -1 comes first, and the four people
  // follow in the same order.
  const auto withNow = *store.loadPersonList(true);
  ASSERT_EQ(withNow.size(), 5u);
  EXPECT_EQ(withNow[0].id, 0);
  EXPECT_EQ(withNow[0].displayName, "[ Ahora ]");
  EXPECT_EQ(withNow[0].isMain, -1);
  EXPECT_EQ(withNow[1].id, 4);
}

TEST_F(StoreQueries, OnlySexoOneReadsAsMale) {
  std::map<std::int32_t, std::string> letters;
  // sexLetter gives "m" only for Sexo 1; 0, 2 and -1 all give "f", as the four rows below check.
  for (const auto& p : *store.loadPersonList(false)) letters[p.id] = p.sexLetter();
  EXPECT_EQ(letters[1], "f");  // Sexo 0
  EXPECT_EQ(letters[2], "m");  // Sexo 1
  EXPECT_EQ(letters[3], "f");  // Sexo 2
  EXPECT_EQ(letters[4], "f");  // Sexo -1
}

TEST_F(StoreQueries, LoadSubjectReadsHeaderNatalEventAndPlace) {
  TDataRegistro s;
  // The defaults (place, zone, date) are passed but Ana has a natal event, so her own event and
  // its place are read instead.
  ASSERT_TRUE(readInto(store, s, Ids::kAna, false, {Ids::kSantiago, 5.0, 45000.0}));
  EXPECT_EQ(s.data.id, 1);
  EXPECT_EQ(s.data.displayName, "Ana Zapata");
  EXPECT_EQ(s.data.sexo, "f");
  EXPECT_EQ(s.evento.id, Ids::kAnaNatal);
  EXPECT_EQ(s.evento.idPersona, 1);
  EXPECT_DOUBLE_EQ(s.evento.dateEvento, 36526.5);  // written "36526,5"
  EXPECT_EQ(s.evento.isNatal, 1);
  EXPECT_EQ(s.evento.isGMT, 0);
  EXPECT_EQ(s.evento.nombre, "Nacimiento");
  // The zone comes from the event's place, not from the defaults.
  EXPECT_DOUBLE_EQ(s.evento.tz, 1.0);
  EXPECT_EQ(s.lugar.id, Ids::kMadrid);
  EXPECT_EQ(s.lugar.nombre, "Madrid");
  EXPECT_EQ(s.lugar.pais, "España");
  EXPECT_DOUBLE_EQ(s.lugar.lat, 40.4);  // stored as "40,4"
  EXPECT_DOUBLE_EQ(s.lugar.lon, 3.7);
  EXPECT_EQ(s.lugar.descripcion, "capital");
}

TEST_F(StoreQueries, EventFlagsOtherThanOneReadFalse) {
  TDataRegistro s;
  // Luis's event has Is_GMT 1, a DST text read as 1.0 and a zone of -4.0 taken from his place.
  ASSERT_TRUE(readInto(store, s, Ids::kLuis, false, {}));
  EXPECT_EQ(s.evento.isGMT, 1);
  EXPECT_DOUBLE_EQ(s.evento.dst, 1.0);
  EXPECT_DOUBLE_EQ(s.evento.tz, -4.0);
  EXPECT_EQ(s.data.sexo, "m");
  // Flags are read as true only for the value 1; this event stores 2 and reads as 0.
  EXPECT_EQ(store.evento(Ids::kSinFechaNatal)->isGMT, 0);  // stored as 2
}

// A birth without a date is no chart: not the present moment, not day 0.
TEST_F(StoreQueries, ABirthWithoutADateIsRefusedNamingTheField) {
  // Defaults with a usable date are passed, yet the subject is still refused rather than falling
  // back to them.
  const auto s = store.readSubject(Ids::kSinFecha, false, {-1, 0.0, 45678.123456});
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().kind, TRecordsErrorKind::kUnusableBirth);
  EXPECT_EQ(s.error().field, "DateEvento");
  // The message names both the field and the event id, 104, that lacks the date.
  EXPECT_NE(s.error().text.find("DateEvento del evento 104"), std::string::npos) << s.error().text;
}

TEST_F(StoreQueries, AnonymousHidesBothNames) {
  TDataRegistro s;
  // With anonymous set, both names become "* * *" and displayName joins them with a space; the
  // place data is untouched.
  ASSERT_TRUE(readInto(store, s, Ids::kMaria, true, {}));
  EXPECT_EQ(s.data.nombre, "* * *");
  EXPECT_EQ(s.data.apellido, "* * *");
  EXPECT_EQ(s.data.displayName, "* * * * * *");
  EXPECT_EQ(s.lugar.nombre, "O'Higgins");
  EXPECT_DOUBLE_EQ(s.lugar.lat, -34.2);
}

TEST_F(StoreQueries, PersonIdZeroIsTheChartOfTheMoment) {
  TDataRegistro s;
  // Id 0 reads no person row: the event is built from the defaults, Santiago with zone -4.0 and
  // date 45000.5.
  ASSERT_TRUE(readInto(store, s, 0, false, {Ids::kSantiago, -4.0, 45000.5}));
  EXPECT_EQ(s.data.id, 0);
  EXPECT_EQ(s.data.displayName, "[ Ahora ]");
  EXPECT_EQ(s.data.apellido, "");
  // The moment chart has no sex, so the letter is "-" rather than the "f" that other values give.
  EXPECT_EQ(s.data.sexo, "-");
  // The built event carries kNewEventId because it exists in no row.
  EXPECT_EQ(s.evento.id, kNewEventId);
  EXPECT_EQ(s.evento.idLugarGeo, Ids::kSantiago);
  EXPECT_DOUBLE_EQ(s.evento.tz, -4.0);
  EXPECT_DOUBLE_EQ(s.evento.dateEvento, 45000.5);
  EXPECT_EQ(s.lugar.nombre, "Santiago");
  EXPECT_EQ(s.lugar.pais, "Chile");
}

TEST_F(StoreQueries, UnknownPersonIsNamedAsSuch) {
  // 999 has no Personas row; the refusal is kNoRecord and its text includes the id.
  const auto s = store.readSubject(999, false, {-1, 2.0, 45000.0});
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().kind, TRecordsErrorKind::kNoRecord);
  EXPECT_NE(s.error().text.find("999"), std::string::npos);
}

TEST_F(StoreQueries, NameByIdCoversEveryNamedTable) {
  // Called through the INameLookup reference, so the interface alone gives names for every table
  // kind.
  INameLookup& names = store;
  EXPECT_EQ(names.nameById(TNameTable::kPersonas, 3), "María");
  EXPECT_EQ(names.nameById(TNameTable::kEventos, Ids::kAnaBoda), "Boda");
  EXPECT_EQ(names.nameById(TNameTable::kPaises, Ids::kCosta), "Costa d'Marfil");
  EXPECT_EQ(names.nameById(TNameTable::kGruposPersonas, 5), "Amigos");
  EXPECT_EQ(names.nameById(TNameTable::kGruposEventos, 6), "Viajes");
  // An unknown id gives an empty string rather than an error.
  EXPECT_EQ(names.nameById(TNameTable::kPaises, 77), "");
}

TEST_F(StoreQueries, EventCountIsZeroForAPersonWithoutEvents) {
  EXPECT_EQ(store.eventCount(Ids::kAna), 2);
  EXPECT_EQ(store.eventCount(Ids::kLuis), 1);
  // An id with no events, or no person at all, counts as 0.
  EXPECT_EQ(store.eventCount(555), 0);
}

TEST_F(StoreQueries, EventsOfPersonAndAtPlace) {
  // Ana's second event is the Boda with date 40000.0.
  const auto ofAna = *store.eventsOfPerson(Ids::kAna);
  ASSERT_EQ(ofAna.size(), 2u);
  EXPECT_EQ(ofAna[1].nombre, "Boda");
  EXPECT_EQ(ofAna[1].descripcion, "x");
  EXPECT_DOUBLE_EQ(ofAna[1].dateEvento, 40000.0);
  const auto atMadrid = *store.eventsAtPlace(Ids::kMadrid);
  // Three events point at Madrid; Valparaíso has none and gives an empty list, not a failure.
  EXPECT_EQ(atMadrid.size(), 3u);
  EXPECT_TRUE(store.eventsAtPlace(Ids::kValparaiso)->empty());
  ASSERT_TRUE(store.evento(Ids::kMariaNatal));
  // Dates before the epoch come back negative: -3000.75.
  EXPECT_DOUBLE_EQ(store.evento(Ids::kMariaNatal)->dateEvento, -3000.75);
  // A missing event id yields an empty optional.
  EXPECT_FALSE(store.evento(9999));
}

// One place filter case: a name for the test, a text filter, a country id where 0 means any, and
// the expected ids in name order.
struct PlaceCase {
  const char* name;
  std::string filter;
  std::int32_t country;
  std::vector<std::int32_t> ids;  // in name order
};

class PlaceFilters : public StoreQueries, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceFilters, ListsTheMatchingPlacesInNameOrder) {
  const PlaceCase& c = GetParam();
  // Both place queries run with the same filter and must give the same ids in the same order; only
  // the counts differ.
  for (bool counts : {false, true}) {
    const auto list = counts ? *store.placesWithEventCounts(c.filter, c.country)
                             : *store.placesWithCountry(c.filter, c.country);
    std::vector<std::int32_t> ids;
    for (const auto& item : list) ids.push_back(item.lugar.id);
    EXPECT_EQ(ids, c.ids) << (counts ? "with counts" : "without counts");
  }
}

// Matching is a case-insensitive substring; % and _ count as plain characters, so "_" matches
// nothing, and quoted or SQL-like text is only searched for.
INSTANTIATE_TEST_SUITE_P(Store, PlaceFilters,
                         ::testing::Values(PlaceCase{"all", "", 0, {13, 10, 12, 11, 14}},
                                           PlaceCase{"name", "a", 0, {13, 10, 11, 14}},
                                           PlaceCase{"caseInsensitive", "MAD", 0, {10}},
                                           PlaceCase{"country", "", Ids::kChile, {12, 11, 14}},
                                           PlaceCase{"nameAndCountry", "ag", Ids::kChile, {11}},
                                           PlaceCase{"quote", "O'Hig", 0, {12}},
                                           PlaceCase{"percentIsLiteral", "0%", 0, {13}},
                                           PlaceCase{"underscoreIsLiteral", "_", 0, {}},
                                           PlaceCase{"injectionIsJustText", "' or 1=1 --", 0, {}},
                                           PlaceCase{"accented", "paraíso", 0, {14}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreQueries, PlacesCarryCountryNameCountsAndValues) {
  // cantidad is the number of events at each place: Madrid 3, Santiago 1, Valparaíso 0.
  const auto list = *store.placesWithEventCounts("", 0);
  std::map<std::int32_t, TLugarItem> byId;
  for (const auto& item : list) byId[item.lugar.id] = item;
  EXPECT_EQ(byId[Ids::kMadrid].cantidad, 3);
  EXPECT_EQ(byId[Ids::kSantiago].cantidad, 1);
  EXPECT_EQ(byId[Ids::kValparaiso].cantidad, 0);
  EXPECT_EQ(byId[Ids::kMadrid].lugar.pais, "España");
  // Coordinates stored with either decimal mark read as doubles, so O'Higgins has lon 70.9.
  EXPECT_DOUBLE_EQ(byId[Ids::kOHiggins].lugar.lon, 70.9);
  EXPECT_DOUBLE_EQ(byId[Ids::kSantiago].lugar.tz, -4.0);
  // The query without counts leaves cantidad at 0 for every place.
  for (const auto& item : *store.placesWithCountry("", 0)) EXPECT_EQ(item.cantidad, 0);
}

TEST_F(StoreQueries, PlaceCountsFollowWritesHereAndByAnotherProgram) {
  // Returns -1 when Madrid is missing from the list, so a vanished place is told apart from a zero
  // count.
  const auto madridCount = [&] {
    for (const auto& item : *store.placesWithEventCounts("Mad", 0))
      if (item.lugar.id == Ids::kMadrid) return item.cantidad;
    return -1;
  };
  EXPECT_EQ(madridCount(), 3);
  TEvento e;
  // Id 0 is passed to insertEvento, which must report a positive id; the Madrid count then goes
  // from 3 to 4.
  e.id = 0;
  e.idPersona = 1;
  e.idLugarGeo = Ids::kMadrid;
  e.nombre = "Boda";
  ASSERT_GT(store.insertEvento(e), 0);
  EXPECT_EQ(madridCount(), 4);
  {
    // A second connection deletes every Madrid event and closes at the end of the block, before
    // the count is read again.
    SQLite::Database other(file, SQLite::OPEN_READWRITE);
    other.exec("delete from eventos where Id_LugarGeo = " + std::to_string(Ids::kMadrid));
  }
  // The store's next query sees the other connection's delete: the count is 0, not 4.
  EXPECT_EQ(madridCount(), 0);
}

TEST_F(StoreQueries, CountriesFilteredByNameWithQuotes) {
  auto names = [&](const std::string& filter) {
    std::vector<std::string> out;
    for (const auto& c : *store.countries(filter)) out.push_back(c.nombre);
    return out;
  };
  // Countries come back in name order; "%" matches nothing, so it is literal text, and "pa"
  // matches only España.
  EXPECT_EQ(names(""), (std::vector<std::string>{"Chile", "Costa d'Marfil", "España"}));
  EXPECT_EQ(names("d'M"), (std::vector<std::string>{"Costa d'Marfil"}));
  EXPECT_EQ(names("%"), (std::vector<std::string>{}));
  EXPECT_EQ(names("pa"), (std::vector<std::string>{"España"}));
  // Three countries and five places are in the fixture.
  EXPECT_EQ(store.countryCount(), 3);
  EXPECT_EQ(store.placeCount(), 5);
}

TEST_F(StoreQueries, PlacesOfACountry) {
  std::vector<std::int32_t> ids;
  for (const auto& l : *store.placesOfCountry(Ids::kEspana)) ids.push_back(l.id);
  // Sorted first because placesOfCountry's order is not what this test checks.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{10, 13}));
  // A country with no places gives an empty list.
  EXPECT_TRUE(store.placesOfCountry(Ids::kCosta)->empty());
  const auto madrid = store.lugar(Ids::kMadrid);
  ASSERT_TRUE(madrid);
  EXPECT_EQ(madrid->pais, "España");
}

// One person filter case: a test name, the filter and the expected ids in name order.
struct FilterCase {
  const char* name;
  TPersonaFilter filter;
  std::vector<std::int32_t> ids;
};

class PersonFilters : public StoreQueries, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PersonFilters, SelectsInNameOrder) {
  // filterPersons and filterPersonIds must agree on both which ids are selected and their order.
  EXPECT_EQ(idsOf(*store.filterPersons(GetParam().filter)), GetParam().ids);
  // The record list reads ids alone with the same filter and order.
  EXPECT_EQ(store.filterPersonIds(GetParam().filter), GetParam().ids);
}

// Filter fields in order are first-name text, surname text, group ids, the exclude flag and sex;
// group ids may repeat, a name filter makes the groups ignored, and sex -1 selects only Sexo -1.
INSTANTIATE_TEST_SUITE_P(
    Store, PersonFilters,
    ::testing::Values(FilterCase{"none", {}, {4, 1, 2, 3}},
                      FilterCase{"firstName", {"an", "", {}, false, {}}, {4, 1}},
                      FilterCase{"surnameWithQuote", {"", "O'N", {}, false, {}}, {3}},
                      FilterCase{"bothNames", {"Ana", "zap", {}, false, {}}, {1}},
                      FilterCase{"groups", {"", "", {3, 3, 10}, false, {}}, {4, 1}},
                      FilterCase{"groupsNot", {"", "", {3, 3, 10}, true, {}}, {2, 3}},
                      FilterCase{"namesOverrideGroups", {"Luis", "", {3}, false, {}}, {2}},
                      FilterCase{"sexMale", {"", "", {}, false, 1}, {2}},
                      FilterCase{"sexFemaleAndGroup", {"", "", {3}, false, 0}, {1}},
                      FilterCase{"sexNone", {"", "", {}, false, -1}, {4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreQueries, PersonItemsByIdAsTheWholeListReadsThem) {
  std::map<std::int32_t, TPersonaItem> whole;
  for (const TPersonaItem& p : *store.loadPersonList(false)) whole[p.id] = p;
  // Ids not in the file are skipped, so three requested ids give two items.
  const auto some = *store.personItems({3, 9999, 1});
  ASSERT_EQ(some.size(), 2u);  // 9999 is not in the file
  for (const TPersonaItem& p : some) {
    SCOPED_TRACE(p.id);
    ASSERT_TRUE(whole.count(p.id));
    const TPersonaItem& w = whole[p.id];
    EXPECT_EQ(p.displayName, w.displayName);
    EXPECT_EQ(p.nombre, w.nombre);
    EXPECT_EQ(p.apellido, w.apellido);
    EXPECT_EQ(p.isMain, w.isMain);
    EXPECT_EQ(p.sexo, w.sexo);
  }
  // An empty id list gives an empty result, and personCount equals the full list's size.
  EXPECT_TRUE(store.personItems({})->empty());
  EXPECT_EQ(store.personCount(), static_cast<int>(whole.size()));
}

TEST_F(StoreQueries, NextIdsFollowTheLastRow) {
  // Each next id is one past the highest stored: persons up to 4 give 5, events up to 104 give
  // 105.
  EXPECT_EQ(store.nextPersonaId(), 5);
  EXPECT_EQ(store.nextEventoId(), 105);
}

// A text to parse and the expected value, empty when the text must be rejected.
struct DecimalCase {
  const char* text;
  std::optional<double> value;
};

class DecimalTexts : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTexts, ReadEitherDecimalMark) {
  EXPECT_EQ(parseDecimalText(GetParam().text), GetParam().value) << GetParam().text;
}

// Either mark is accepted, spaces around the number and a leading + are allowed; empty text,
// letters and grouped thousands such as "1.234,5" are rejected.
INSTANTIATE_TEST_SUITE_P(Store, DecimalTexts,
                         ::testing::Values(DecimalCase{"40,4", 40.4}, DecimalCase{"40.4", 40.4},
                                           DecimalCase{"-3,70", -3.7}, DecimalCase{" 12 ", 12.0},
                                           DecimalCase{"+5.5", 5.5}, DecimalCase{"", {}},
                                           DecimalCase{"abc", {}}, DecimalCase{"1.234,5", {}},
                                           DecimalCase{"-0,000001", -0.000001}));

TEST(DecimalText, WritesWithAPointAndReadsBackExactly) {
  // EXPECT_EQ, not a tolerance check: each value written with a point must read back as exactly
  // the same double, and no comma may appear.
  for (double v : {36526.5, -3000.75, 0.1, -70.66, 45678.123456789}) {
    const std::string t = formatDecimalText(v);
    EXPECT_EQ(t.find(','), std::string::npos);
    EXPECT_EQ(parseDecimalText(t), v);
  }
}

}  // namespace
}  // namespace morvelt::testing_records
