// Records files that scale: indexes on the columns the program filters and joins by, and the
// people list with births read by one join.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "records/RecordsSql.h"

namespace morvelt::testing_records {
namespace {

std::vector<std::string> indexesOf(const std::string& path) {
  SQLite::Database db(path);
  SQLite::Statement q(db, "select name from sqlite_master where type='index' order by name");
  std::vector<std::string> names;
  while (q.executeStep()) names.push_back(q.getColumn(0).getString());
  return names;
}

const std::vector<std::string> kIndexNames{"Eventos_Id_LugarGeo", "Eventos_Id_Persona",
                                           "Personas_Nombre"};

class StoreIndexes : public RecordsTest {
 protected:
  // The fixture as a program without indexes left it.
  void dropIndexes() {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    for (const std::string& name : indexesOf(file)) db.exec("DROP INDEX " + name);
  }
};

TEST_F(StoreIndexes, NewFilesCarryThemAndOlderFilesGetThemWhenOpenedWritable) {
  EXPECT_EQ(indexesOf(file), kIndexNames);
  dropIndexes();
  ASSERT_TRUE(indexesOf(file).empty());

  // Read-only: used as it is, not one byte changed.
  const std::string before = readBytes(file);
  {
    TRecordsStore store(&messages);
    ASSERT_EQ(store.open(file, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
    EXPECT_EQ(store.loadPersonList(false)->size(), 4u);
  }
  EXPECT_EQ(readBytes(file), before);

  // Writable: the indexes are added, the rows stay as they were.
  {
    TRecordsStore store(&messages);
    ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  }
  EXPECT_EQ(indexesOf(file), kIndexNames);
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  EXPECT_EQ(store.loadPersonList(false)->size(), 4u);
  EXPECT_EQ(store.eventsOfPerson(Ids::kAna)->size(), 2u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreIndexes, TheOneJoinListsWhatThePerPersonReadsGive) {
  {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    // a name tie (kept in id order), a natal event that does not exist and one at a place
    // that does not exist
    db.exec(
        "insert into Personas values (9, 'Ana', 'Zapata', 0, 0, 0, 999, 1, '');"
        "insert into Personas values (8, 'Ana', 'Zapata', 0, 0, 0, 105, 1, '');"
        "insert into Eventos values (105, 77, 8, 1, 'Nacimiento', 1, 1, 1, 0, 1, 0, '100', '', "
        "'');");
  }
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);

  std::vector<TPersonBirth> joined;
  ASSERT_TRUE(store.forEachPersonBirth([&](const TPersonBirth& b) { joined.push_back(b); }));
  const std::vector<TPersonaItem> people = *store.loadPersonList(false);
  ASSERT_EQ(joined.size(), people.size());
  for (std::size_t i = 0; i < people.size(); ++i) {
    const TPersonBirth& b = joined[i];
    const TPersonaItem& p = people[i];
    SCOPED_TRACE(p.displayName + " " + std::to_string(p.id));
    EXPECT_EQ(b.person.id, p.id);
    EXPECT_EQ(b.person.displayName, p.displayName);
    EXPECT_EQ(b.person.sexo, p.sexo);
    EXPECT_EQ(b.person.isMain, p.isMain);
    const auto natal = store.evento(store.personaRow(p.id)->idEventoNatal);
    ASSERT_EQ(b.hasBirth, natal.has_value());
    if (!natal) continue;
    EXPECT_EQ(b.dateEvento, natal->dateEvento);
    EXPECT_EQ(b.isGMT, natal->isGMT);
    const auto place = store.lugar(natal->idLugarGeo);
    ASSERT_EQ(b.hasPlace, place.has_value());
    if (!place) continue;
    EXPECT_EQ(b.lugar, place->nombre);
    EXPECT_EQ(b.pais, place->pais);
    EXPECT_EQ(b.lat, place->lat);
    EXPECT_EQ(b.lon, place->lon);
    EXPECT_EQ(b.tz, place->tz);
  }
  // Ana Zapata three times: ids 1, 8, 9 in that order.
  std::vector<int> zapatas;
  for (const TPersonBirth& b : joined)
    if (b.person.apellido == "Zapata") zapatas.push_back(b.person.id);
  EXPECT_EQ(zapatas, (std::vector<int>{1, 8, 9}));
}

}  // namespace
}  // namespace morvelt::testing_records
