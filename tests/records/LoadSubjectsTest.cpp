// A person read as the natal subject of a chart: one at a time or a whole list in one statement,
// each giving the same, and a birth that cannot be charted refused with the field named.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "core/Ephemeris.h"
#include "records/LoadSubject.h"

namespace morvelt::testing_records {
namespace {

// People whose births no chart can come from, one stored value each, with the column the
// refusal must name. Ids from 20 up; events 200 up; place 30 has a zone that is no number.
struct TBadBirth {
  // Person id, 20 to 33; it must show up in the error text as "(id N)" next to the name "a b" that
  // every row gives.
  int id;
  const char* rows;  // the person and its natal event
  // Column the refusal must name, both as error().field and somewhere inside error().text.
  const char* field;
};

const TBadBirth kBadBirths[] = {
    {20, "insert into Personas values (20, 'a', 'b', 0, 0, 0, NULL, 0, '');", "Id_EventoNatal"},
    {21, "insert into Personas values (21, 'a', 'b', 0, 0, 0, 999, 0, '');", "Id_EventoNatal"},
    {22, "insert into Personas values (22, 'a', 'b', 0, 0, 0, 'abc', 0, '');", "Id_EventoNatal"},
    // does not fit the 32 bits of a record's ids
    {23, "insert into Personas values (23, 'a', 'b', 0, 0, 0, 8589934692, 0, '');",
     "Id_EventoNatal"},
    {24,
     "insert into Personas values (24, 'a', 'b', 0, 0, 0, 204, 0, '');"
     "insert into Eventos values (204, 10, 24, 1, 'N', 0, 1, 1, 0, 1, 0, '', '0', '');",
     "DateEvento"},
    {25,
     "insert into Personas values (25, 'a', 'b', 0, 0, 0, 205, 0, '');"
     "insert into Eventos values (205, 10, 25, 1, 'N', 0, 1, 1, 0, 1, 0, '1e309', '0', '');",
     "DateEvento"},
    {26,
     "insert into Personas values (26, 'a', 'b', 0, 0, 0, 206, 0, '');"
     "insert into Eventos values (206, 10, 26, 1, 'N', 0, 1, 1, 0, 1, 1, '36526.5', 'nan', '');",
     "DST"},
    {27,
     "insert into Personas values (27, 'a', 'b', 0, 0, 0, 207, 0, '');"
     "insert into Eventos values (207, 10, 27, 1, 'N', 0, 1, 1, 0, 1, 1, '36526.5', '1e300', "
     "'');",
     "DST"},
    {28,
     "insert into Personas values (28, 'a', 'b', 0, 0, 0, 208, 0, '');"
     "insert into Eventos values (208, 10, 28, 1, 'N', 0, 1, 1, 0, 1, 1, '36526.5', '100', '');",
     "DST"},
    {29,
     "insert into Personas values (29, 'a', 'b', 0, 0, 0, 209, 0, '');"
     "insert into Eventos values (209, 10, 29, 1, 'N', 0, 1, 1, 0, 1, 0, '36526.5', 'abc', '');",
     "DST"},
    // Madrid's +1 and 14.5 hours of summer time: 15.5 hours from Greenwich
    {30,
     "insert into Personas values (30, 'a', 'b', 0, 0, 0, 210, 0, '');"
     "insert into Eventos values (210, 10, 30, 1, 'N', 0, 1, 1, 0, 1, 1, '36526.5', '14.5', '');",
     "DST"},
    {31,
     "insert into Personas values (31, 'a', 'b', 0, 0, 0, 211, 0, '');"
     "insert into Eventos values (211, 30, 31, 1, 'N', 0, 1, 1, 0, 1, 0, '36526.5', '0', '');",
     "TZ"},
    {32,
     "insert into Personas values (32, 'a', 'b', 0, 0, 0, 212, 0, '');"
     "insert into Eventos values (212, 31, 32, 1, 'N', 0, 1, 1, 0, 1, 0, '36526.5', '0', '');",
     "Lat"},
    {33,
     "insert into Personas values (33, 'a', 'b', 0, 0, 0, 213, 0, '');"
     "insert into Eventos values (213, 77, 33, 1, 'N', 0, 1, 1, 0, 1, 0, '36526.5', '0', '');",
     "Id_LugarGeo"},
};

class LoadSubjects : public RecordsTest {
 protected:
  // The bad rows go in through a raw connection before the store opens the file; db is closed at
  // the end of SetUp, so the store only ever sees them as stored data.
  void SetUp() override {
    RecordsTest::SetUp();
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    db.exec(
        "insert into LugaresGeo values (30, 1, 'Sin zona', 0, 'NaN', '40', '3', '');"
        "insert into LugaresGeo values (31, 1, 'Polo', 0, '1', '999', '3', '');");
    for (const TBadBirth& b : kBadBirths) db.exec(b.rows);
    ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  }
  TRecordsStore store{&messages};
  // Passed unchanged to every read, so the single and list reads get the same inputs.
  TNewEventDefaults defaults{Ids::kSantiago, -4.0, 45000.25};
};

// Compares only the fields both read paths fill; whether a row has a problem is checked by the
// caller.
void expectSameSubject(const TSubjectRow& row, const TSubjectRow& one) {
  EXPECT_EQ(row.found, one.found);
  EXPECT_EQ(row.data.id, one.data.id);
  EXPECT_EQ(row.data.displayName, one.data.displayName);
  EXPECT_EQ(row.data.sexo, one.data.sexo);
  EXPECT_EQ(row.evento.id, one.evento.id);
  EXPECT_EQ(row.evento.idLugarGeo, one.evento.idLugarGeo);
  EXPECT_DOUBLE_EQ(row.evento.dateEvento, one.evento.dateEvento);
  EXPECT_DOUBLE_EQ(row.evento.tz, one.evento.tz);
  EXPECT_EQ(row.evento.isGMT, one.evento.isGMT);
  EXPECT_EQ(row.evento.nombre, one.evento.nombre);
  EXPECT_EQ(row.lugar.id, one.lugar.id);
  EXPECT_EQ(row.lugar.nombre, one.lugar.nombre);
  EXPECT_DOUBLE_EQ(row.lugar.lat, one.lugar.lat);
  EXPECT_DOUBLE_EQ(row.lugar.lon, one.lugar.lon);
}

TEST_F(LoadSubjects, EveryRowAsASingleReadInListOrder) {
  // The list mixes people that load, an absent id (42), a person without a date, 0, two refused
  // births (26 and 31) and Ana twice, so rows must follow list order and keep duplicates.
  const std::vector<std::int32_t> ids{Ids::kMaria, Ids::kAna, 42,         Ids::kSinFecha, 0,
                                      26,          31,        Ids::kLuis, Ids::kAna};
  for (const bool anonymous : {false, true}) {
    const auto rows = store.loadSubjects(ids, anonymous, defaults);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(ids[i]);
      const auto one = store.readSubject(ids[i], anonymous, defaults);
      const TSubjectRow& row = (*rows)[i];
      // A list row carries a problem exactly when the single read fails, and then its kind, field
      // and text must be the same.
      ASSERT_EQ(row.problem.has_value(), !one);
      if (one) {
        expectSameSubject(row, *one);
      } else {
        EXPECT_EQ(row.problem->kind, one.error().kind);
        EXPECT_EQ(row.problem->field, one.error().field);
        EXPECT_EQ(row.problem->text, one.error().text);
      }
    }
  }
}

TEST_F(LoadSubjects, UnusableBirthsAreRefusedNamingTheField) {
  for (const TBadBirth& b : kBadBirths) {
    SCOPED_TRACE(b.rows);
    const auto one = store.readSubject(b.id, false, defaults);
    ASSERT_FALSE(one);
    EXPECT_EQ(one.error().kind, TRecordsErrorKind::kUnusableBirth);
    EXPECT_EQ(one.error().field, b.field);
    EXPECT_NE(one.error().text.find(b.field), std::string::npos) << one.error().text;
    EXPECT_NE(one.error().text.find("\"a b\" (id " + std::to_string(b.id) + ")"), std::string::npos)
        << one.error().text;
  }
  // An id with no person at all is a different kind of error from an unusable birth.
  const auto none = store.readSubject(4242, false, defaults);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().kind, TRecordsErrorKind::kNoRecord);
}

TEST_F(LoadSubjects, ARefusedRecordLeavesTheSubjectAsItWas) {
  TEphemeris ephemeris;
  TChartCalc calc(ephemeris, messages);
  TDataRegistro subject;
  // An empty result means success; Ana is loaded first so the refused loads have a state to leave
  // alone.
  ASSERT_FALSE(loadAndComputeSubject(store, calc, subject, Ids::kAna, 0, false, defaults));
  const double jd = subject.evento.jd;
  const double sun = subject.astro().planetas[0].lon;
  // Ana's birth: 1 Jan 2000 12:00 at Madrid (+1) is 11:00 UT, JD 2451545.0 - 1/24.
  EXPECT_NEAR(jd, 2451545.0 - 1.0 / 24.0, 1e-9);
  // Each refusal must leave subject, its computed chart included, exactly as Ana left it.
  for (const TBadBirth& b : kBadBirths) {
    const auto refused = loadAndComputeSubject(store, calc, subject, b.id, 0, false, defaults);
    ASSERT_TRUE(refused) << b.rows;
    EXPECT_EQ(refused->field, b.field);
    EXPECT_EQ(subject.data.id, Ids::kAna);
    EXPECT_DOUBLE_EQ(subject.evento.jd, jd);
    EXPECT_DOUBLE_EQ(subject.astro().planetas[0].lon, sun);
  }
}

TEST_F(LoadSubjects, EmptyListAndClosedFile) {
  // An empty id list still succeeds, with no rows.
  const auto empty = store.loadSubjects({}, false, defaults);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  store.close();
  // Once the file is closed the whole list read fails with kNotOpen instead of giving a row per
  // id.
  const auto rows = store.loadSubjects({Ids::kAna}, false, defaults);
  ASSERT_FALSE(rows);
  EXPECT_EQ(rows.error().kind, TRecordsErrorKind::kNotOpen);
}

}  // namespace
}  // namespace morvelt::testing_records
