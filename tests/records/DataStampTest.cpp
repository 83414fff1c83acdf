// The file's data stamp: it stays while nothing changes and moves for every kind of change, so
// that rows kept by the refresh are never stale.

#include <gtest/gtest.h>

#include "tests/records/RecordsFixture.h"

namespace morvelt {
namespace {

using testing_records::Ids;

// Checks the store's data stamp, compared only for equality, after reads, after an edit through
// the store, after a commit by another connection to the same file, after a reopen of that same
// file and after a close. Each test opens its own store on the fixture's file and takes the stamp
// right after opening.
class DataStampTest : public testing_records::RecordsTest {};

TEST_F(DataStampTest, StaysWhileOnlyReading) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  const auto stamp = store.dataStamp();
  store.evento(Ids::kAnaNatal);
  store.eventsOfPerson(Ids::kAna);
  EXPECT_EQ(store.dataStamp(), stamp);
}

TEST_F(DataStampTest, MovesForOwnWrites) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  const auto stamp = store.dataStamp();
  auto e = store.evento(Ids::kAnaBoda);
  ASSERT_TRUE(e);
  e->nombre = "Boda civil";
  ASSERT_TRUE(store.updateEvento(*e));
  EXPECT_NE(store.dataStamp(), stamp);
}

TEST_F(DataStampTest, MovesForAnotherProgramsCommit) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  const auto stamp = store.dataStamp();
  {
    // A second connection outside the store; its update commits by itself, and the block closes it
    // before the stamp is read again.
    SQLite::Database other(file, SQLite::OPEN_READWRITE);
    other.exec("update eventos set Nombre='Otra' where IdEvento=101");
  }
  EXPECT_NE(store.dataStamp(), stamp);
}

TEST_F(DataStampTest, MovesWhenAnotherFileIsOpened) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  const auto stamp = store.dataStamp();
  // Opening the very same file again still moves the stamp, so equal stamps never span two opens.
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  EXPECT_NE(store.dataStamp(), stamp);
  const auto reopened = store.dataStamp();
  store.close();
  EXPECT_NE(store.dataStamp(), reopened);
}

}  // namespace
}  // namespace morvelt
