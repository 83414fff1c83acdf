// "Intercambio AAF / CSV" driven through its widgets: a file's births shown before anything is
// written, the uncertain lines listed with why, the births added on request and read back as
// AAF through "Exportar AAF".

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <iterator>

#include "common/RecordedMessages.h"
#include "records/AafFormat.h"
#include "records/Atlas.h"
#include "records/ui/FormIntercambio.h"
#include "tests/records_ui/RecordsFile.h"

namespace morvelt {
namespace {

const QString kOddCsv = QString::fromUtf8(MORVELT_SOURCE_DIR) +
                        QStringLiteral("/tests/records/fixtures/odd_births.csv");

// No overview fits on the opening line here, so the first note comes at the test: it opens the
// fixture CSV through the window's own button with the file chooser replaced, and checks the plan
// before anything is written. Only the "Añadir" button writes, and exporting goes through the same
// chooser hook, so the whole path runs without a real dialog.
TEST(ExchangeWindow, ShowsThePlanAddsOnRequestAndExportsAaf) {
  testing::TRecordsFile file;
  file.store.setAtlasPath(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName);
  TRecordedMessages messages;
  std::vector<std::int32_t> added;
  TFormIntercambio form(file.store, messages,
                        [&](const std::vector<std::int32_t>& ids) { added = ids; });
  // Open dialogs get the fixture and save dialogs get an empty string, so nothing can be exported
  // by accident during this part.
  form.setChooseFile([](bool open, const QString&) { return open ? kOddCsv : QString(); });
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBAbrirCSV")), Qt::LeftButton);

  QTableWidget* add = form.findChild<QTableWidget*>(QStringLiteral("SGAnadir"));
  QTableWidget* bad = form.findChild<QTableWidget*>(QStringLiteral("SGSinResolver"));
  // The fixture yields three births to add and ten rows left unresolved; the first unresolved row
  // carries "6" in its first column and its reason in the third.
  ASSERT_EQ(add->rowCount(), 3);
  EXPECT_EQ(add->item(0, 1)->text(), QStringLiteral("Ana"));
  EXPECT_EQ(add->item(0, 3)->text(), QStringLiteral("1985-07-14 14:05:00"));
  EXPECT_EQ(add->item(0, 4)->text(), QStringLiteral("Sevilla"));
  EXPECT_EQ(bad->rowCount(), 10);
  EXPECT_EQ(bad->item(0, 0)->text(), QStringLiteral("6"));
  EXPECT_EQ(bad->item(0, 2)->text(), QStringLiteral("sin hora de nacimiento"));
  // Nothing is written yet.
  EXPECT_EQ(file.store.personCount(), 0);
  QPushButton* addButton = form.findChild<QPushButton*>(QStringLiteral("SBAnadir"));
  ASSERT_TRUE(addButton->isEnabled());
  // The button names the number of births it will add, and after one click it is disabled, so the
  // same plan cannot be added a second time.
  EXPECT_EQ(addButton->text(), QStringLiteral("Añadir 3 registros"));
  QTest::mouseClick(addButton, Qt::LeftButton);
  EXPECT_EQ(file.store.personCount(), 3);
  EXPECT_EQ(added.size(), 3u);
  EXPECT_FALSE(addButton->isEnabled());
  EXPECT_TRUE(messages.shown.empty());

  const std::string out = file.dir.filePath(QStringLiteral("salida.aaf")).toStdString();
  // From here the chooser answers only save dialogs, with a path inside the records file's
  // directory.
  form.setChooseFile(
      [&](bool open, const QString&) { return open ? QString() : QString::fromStdString(out); });
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SBExportarAAF")), Qt::LeftButton);
  std::ifstream in(out, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading the written file back with readAaf checks that the export parses with no problems, not
  // just that a file exists.
  const TAafFile back = readAaf(text);
  ASSERT_EQ(back.records.size(), 3u);
  EXPECT_TRUE(back.problems.empty());
  bool ana = false;
  for (const TAafRecord& r : back.records)
    if (r.firstName == "Ana" && r.name == "Zapata") {
      ana = true;
      EXPECT_EQ(r.place, "Sevilla");
      EXPECT_EQ(r.country, "ES");
      EXPECT_EQ(r.hour * 100 + r.minute, 1405);
      // Both zone and dst are dereferenced, so the export must fill both for this record.
      EXPECT_DOUBLE_EQ(*r.zone + *r.dst, 2.0);  // summer time in Spain
    }
  EXPECT_TRUE(ana);
  ASSERT_EQ(messages.shown.size(), 1u);  // "3 registros exportados."
  // rfind with position 0 is a prefix test: the message must start with the count and may carry
  // more text after it.
  EXPECT_EQ(messages.shown[0].text.rfind("3 registros exportados.", 0), 0u);
}

}  // namespace
}  // namespace morvelt
