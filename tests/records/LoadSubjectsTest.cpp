// A whole list read in one statement gives, row for row, what loading each id alone gives.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "RecordsFixture.h"

namespace morvelt::testing_records {
namespace {

class LoadSubjects : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // A person whose natal event is missing, and one whose event names a place that is gone.
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    db.exec(
        "insert into Personas values (5, 'Sin', 'Evento', 0, 0, 0, 999, 1, '');"
        "insert into Personas values (6, 'Sin', 'Lugar', 0, 0, 0, 105, 1, '');"
        "insert into Eventos values (105, 77, 6, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, "
        "'30000.5', '', '');");
    ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  }
  TRecordsStore store{&messages};
  TNewEventDefaults defaults{Ids::kSantiago, -4.0, 45000.25};
};

void expectSameSubject(const TSubjectRow& row, const TDataRegistro& one) {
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

TEST_F(LoadSubjects, EveryRowAsASingleLoadInListOrder) {
  const std::vector<std::int32_t> ids{Ids::kMaria, Ids::kAna, 42,         Ids::kSinFecha,
                                      5,           6,         Ids::kLuis, Ids::kAna};
  for (const bool anonymous : {false, true}) {
    const std::vector<TSubjectRow> rows = store.loadSubjects(ids, anonymous, defaults);
    ASSERT_EQ(rows.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(ids[i]);
      TDataRegistro one;
      const bool found = store.loadSubject(one, ids[i], anonymous, defaults);
      EXPECT_EQ(rows[i].found, found);
      expectSameSubject(rows[i], one);
    }
  }
}

TEST_F(LoadSubjects, EmptyListAndClosedFile) {
  EXPECT_TRUE(store.loadSubjects({}, false, defaults).empty());
  store.close();
  const auto rows = store.loadSubjects({Ids::kAna}, false, defaults);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].found);
  EXPECT_EQ(rows[0].data.id, 0);
}

}  // namespace
}  // namespace morvelt::testing_records
