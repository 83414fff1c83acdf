// The record list reads names a page at a time: every row, in every source, must still be the
// row a whole read of the file gives, in the same order, with marks and slots where they were.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/RecordedMessages.h"
#include "core/Settings.h"
#include "mainwin/RecordList.h"
#include "tests/mainwin/GeneratedRecords.h"

namespace morvelt {
namespace {

struct TPlainRow {
  std::int32_t id;
  std::string fullName;
  std::int32_t group;
  bool operator==(const TPlainRow&) const = default;
};

void PrintTo(const TPlainRow& r, std::ostream* os) {
  *os << r.id << " '" << r.fullName << "' " << r.group;
}

// The list as the whole-file statement the grid was filled from gives it, "[ Ahora ]" first.
std::vector<TPlainRow> wholeRead(const std::string& path, const std::string& where = "") {
  SQLite::Database db(path, SQLite::OPEN_READONLY);
  SQLite::Statement q(db, "select IdPersona, Nombre, Apellido, IsMain from personas " + where +
                              " order by nombre,apellido");
  std::vector<TPlainRow> rows{{0, kNowDisplayName, -1}};
  while (q.executeStep())
    rows.push_back({q.getColumn(0).getInt(),
                    q.getColumn(1).getString() + " " + q.getColumn(2).getString(),
                    q.getColumn(3).getInt()});
  return rows;
}

std::vector<TPlainRow> plainRows(const TRecordList& list) {
  std::vector<TPlainRow> rows;
  // Row by row, as the grid asks while it scrolls: from the end backwards, so pages are read
  // out of order.
  for (int i = list.rowCount() - 1; i >= 0; --i) {
    const TGridRow r = list.row(i);
    rows.insert(rows.begin(), {r.id, r.fullName, r.group});
  }
  return rows;
}

class RecordListPagesTest : public ::testing::Test {
 protected:
  void open(const std::string& path) { ASSERT_TRUE(list.openFile(path, TResetKind::kFull)); }

  TRecordedMessages messages;
  TSettingsData settings;
  TRecordsStore store{&messages};
  TRecordList list{store, messages, settings};
};

TEST_F(RecordListPagesTest, SameRowsInTheSameOrderAsAWholeRead) {
  testing::TGeneratedRecords file(2500);
  open(file.path);
  EXPECT_EQ(plainRows(list), wholeRead(file.path));
  EXPECT_EQ(list.infoLine(), "2500 : 2500  (100.00%)");

  list.filter().nombre = "ombre1";
  list.nameChanged();
  EXPECT_EQ(plainRows(list), wholeRead(file.path, "where nombre like '%ombre1%'"));

  list.filter().nombre.clear();
  list.filter().groupPickers[0] = 3;  // group 2
  list.filter().sex = TSexFilter::kMale;
  list.runQuery();
  EXPECT_EQ(plainRows(list), wholeRead(file.path, "where ismain in (2) and sexo=1"));
}

TEST_F(RecordListPagesTest, ExampleFileListsAsAWholeRead) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::path(::testing::TempDir()) / "Ejemplos_Tundrel_v.02.zkd";
  fs::copy_file(std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd", copy,
                fs::copy_options::overwrite_existing);
  open(copy.string());
  const auto rows = plainRows(list);
  EXPECT_GT(rows.size(), 10u);
  EXPECT_EQ(rows, wholeRead(copy.string()));
  store.close();
  fs::remove(copy);
}

TEST_F(RecordListPagesTest, MarksAndSlotsFollowRowsFarDownTheList) {
  testing::TGeneratedRecords file(2000);
  open(file.path);
  const int far = 1800;
  const std::int32_t farId = list.rowId(far);
  list.highlight(far);
  list.toggleSelection(far);
  EXPECT_TRUE(list.row(far).marked);
  EXPECT_FALSE(list.row(far - 1).marked);
  ASSERT_EQ(list.selection().size(), 1u);
  EXPECT_EQ(list.selection().front().fullName, list.row(far).fullName);

  list.chartSlots()[2] = list.rowId(1500);
  list.recordIntoSlot(1500, 2);
  EXPECT_EQ(list.row(1500).slot, 2);
  EXPECT_TRUE(list.row(1500).marked);
  EXPECT_EQ(list.markText(list.rowId(1500)), "[C]");
  list.chartSlots()[2] = list.rowId(10);
  list.recordIntoSlot(10, 2);  // the slot's number moves to the new row
  EXPECT_EQ(list.row(1500).slot, -1);
  EXPECT_EQ(list.row(10).slot, 2);

  list.toggleSelection(far);
  EXPECT_FALSE(list.row(far).marked);
  EXPECT_FALSE(list.isSelected(farId));

  // "ST" over every row, then the selection view lists them sorted by bytes with their marks.
  list.selectAll();
  EXPECT_EQ(list.selection().size(), 2000u);
  EXPECT_TRUE(std::is_sorted(list.selection().begin(), list.selection().end(),
                             [](const TId& a, const TId& b) { return a.fullName < b.fullName; }));
  list.setShowSelection(true);
  ASSERT_EQ(list.rowCount(), 2000);
  for (int i = 0; i < list.rowCount(); i += 97) {
    const TGridRow r = list.row(i);
    EXPECT_TRUE(r.marked);
    EXPECT_EQ(r.fullName, list.selection()[static_cast<std::size_t>(i)].fullName);
  }
  list.setShowSelection(false);
  list.selectNone();
  ASSERT_EQ(list.selection().size(), 1u);  // the record in slot C stays
  EXPECT_EQ(list.selection().front().id, list.chartSlots()[2]);
}

TEST_F(RecordListPagesTest, GroupChangesAndDeletionsShowAtOnce) {
  testing::TGeneratedRecords file(600);
  open(file.path);
  list.highlight(400);
  const std::int32_t id = list.rowId(400);
  (void)list.row(400);  // read before the change, so nothing stale may stay behind
  list.assignGroup(17);
  EXPECT_EQ(list.findRecord(id)->group, 17);
  const auto it = std::find_if(list.shownIds().begin(), list.shownIds().end(),
                               [&](std::int32_t v) { return v == id; });
  ASSERT_NE(it, list.shownIds().end());
  EXPECT_EQ(list.row(static_cast<int>(it - list.shownIds().begin())).group, 17);

  messages.answers = {true, true};
  list.highlight(400);
  const std::int32_t gone = list.rowId(400);
  list.deleteRecords();
  EXPECT_EQ(list.totalCount(), 599);
  EXPECT_EQ(list.findRecord(gone), nullptr);
  EXPECT_EQ(plainRows(list), wholeRead(file.path));
}

}  // namespace
}  // namespace morvelt
