// The record grid over a file of a few thousand people: what the view shows while it scrolls,
// while a name is typed and while rows are marked, against a whole read of the file.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "mainwin/ui/PanelData.h"
#include "tests/mainwin/GeneratedRecords.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt {
namespace {

using testing::child;
using testing::typeText;

// Full names in list order as a whole read of the file gives them, "[ Ahora ]" first.
QStringList wholeRead(const std::string& path, const std::string& where = "") {
  SQLite::Database db(path, SQLite::OPEN_READONLY);
  SQLite::Statement q(
      db, "select Nombre || ' ' || Apellido from personas " + where + " order by nombre,apellido");
  QStringList names{QStringLiteral("[ Ahora ]")};
  while (q.executeStep()) names << QString::fromStdString(q.getColumn(0).getString());
  return names;
}

class RecordGridWindowTest : public ::testing::Test {
 protected:
  RecordGridWindowTest() {
    state.settings.data.FileZKD = file.path;
    panel = std::make_unique<TPanelData>(state);
    panel->resize(285, 760);
    panel->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    panel->openDataFile(TResetKind::kLight);
    grid = child<QTableView>(panel.get(), "SGListReg");
  }

  QString shownName(int row) { return grid->model()->index(row, 4).data().toString(); }

  // The rows the view paints: scrolled to each row in turn, the name drawn there.
  QStringList scrolledNames() {
    QStringList names;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
      if (r % 40 == 0) grid->scrollTo(grid->model()->index(r, 4), QAbstractItemView::PositionAtTop);
      names << shownName(r);
    }
    return names;
  }

  testing::TGeneratedRecords file{3000};
  TRecordedMessages messages;
  TAppState state{makeFolders(file.dir.path().toStdString(), file.dir.path().toStdString(),
                              file.dir.path().toStdString()),
                  messages};
  std::unique_ptr<TPanelData> panel;
  QTableView* grid = nullptr;
};

TEST_F(RecordGridWindowTest, ScrollingShowsEveryRowInFileOrder) {
  EXPECT_EQ(child<QLabel>(panel.get(), "LabelInfoData")->text(),
            QStringLiteral("3000 : 3000  (100.00%)"));
  grid->scrollToBottom();
  QTest::qWait(0);
  const QStringList expected = wholeRead(file.path);
  EXPECT_EQ(shownName(grid->model()->rowCount() - 1), expected.back());
  EXPECT_EQ(scrolledNames(), expected);
}

TEST_F(RecordGridWindowTest, TypedNameFiltersAndMarksStayOnTheirRecords) {
  typeText(child<QLineEdit>(panel.get(), "EditFFn"), QStringLiteral("ndú2"));
  const QStringList expected = wholeRead(file.path, "where nombre like '%ndú2%'");
  ASSERT_GT(expected.size(), 50);
  EXPECT_EQ(scrolledNames(), expected);

  // A row far down marked with Shift+S, then the filter widened: the mark stays with its record.
  const int row = static_cast<int>(expected.size()) - 2;
  grid->scrollTo(grid->model()->index(row, 4));
  grid->setCurrentIndex(grid->model()->index(row, 4));
  QTest::keyClick(grid, Qt::Key_S, Qt::ShiftModifier);
  EXPECT_EQ(grid->model()->index(row, 1).data().toString(), QStringLiteral("[ ]"));
  const QString marked = shownName(row);

  QLineEdit* first = child<QLineEdit>(panel.get(), "EditFFn");
  QTest::keyClick(first, Qt::Key_End);
  QTest::keyClick(first, Qt::Key_Backspace);
  EXPECT_EQ(scrolledNames(), wholeRead(file.path, "where nombre like '%ndú%'"));
  int markedRows = 0;
  for (int r = 0; r < grid->model()->rowCount(); ++r) {
    if (grid->model()->index(r, 1).data().toString().isEmpty()) continue;
    ++markedRows;
    EXPECT_EQ(shownName(r), marked);
  }
  EXPECT_EQ(markedRows, 1);
}

}  // namespace
}  // namespace morvelt
