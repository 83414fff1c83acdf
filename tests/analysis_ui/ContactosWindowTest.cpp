// The contacts window searching in the background, its list, "Parar" and the CSV export; the
// lunation list of a year.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "analysis/ui/FormContactos.h"
#include "analysis/ui/FormLunaciones.h"
#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "moon/EphemerisFile.h"

namespace morvelt {
namespace {

struct TContactosFixture : ::testing::Test {
  TRecordedMessages messages;
  TAppState state{makeFolders(MORVELT_DATA_DIR, ::testing::TempDir(), ::testing::TempDir()),
                  messages};
};

TEST_F(TContactosFixture, MissingChoicesAreRefusedWithTheirMessages) {
  TFormContactos form(state, {});
  form.calculate();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Debes seleccionar un Item en tránsito (DE).");
  form.transitList()->setCurrentRow(0);
  form.calculate();
  EXPECT_EQ(messages.shown.back().text, "Debes seleccionar un Item natal (A).");
  EXPECT_FALSE(form.searching());
}

TEST_F(TContactosFixture, RangeSearchRunsInTheBackgroundAndListsTheContacts) {
  std::vector<double> moved;
  std::string movedName;
  TFormContactos form(state, [&](double d, const std::string& name) {
    moved.push_back(d);
    movedName = name;
  });
  form.transitList()->setCurrentRow(0);  // Sol
  form.harmonicChoice()->setChecked(true);
  form.harmonicPoint()->setValue(150.0);
  form.firstYear()->setValue(2020);
  form.lastYear()->setValue(2021);
  form.calculate();
  EXPECT_TRUE(form.searching());
  ASSERT_TRUE(form.progress());
  EXPECT_TRUE(form.progress()->isVisible());
  form.waitForSearch();
  ASSERT_EQ(form.contacts().size(), 2u);
  EXPECT_EQ(form.countLabel()->text(), QStringLiteral("2 contactos"));
  EXPECT_TRUE(form.contactList()->item(0)->text().startsWith(
      QStringLiteral("1.2020-08-22 : Sol trá. 0° a 0° 0' Vir")));
  EXPECT_TRUE(form.csvButton()->isEnabled());
  QListWidget* list = form.contactList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(decodeDayNumber(moved[0]).year, 2021);
  // The event takes the contact's name text.
  EXPECT_EQ(movedName, form.contacts()[1].nameText);
  EXPECT_EQ(movedName.rfind("Sol trá. 0° a ", 0), 0u) << movedName;

  // "Siguiente" appends the next contact after the chosen one.
  form.nextMode()->setChecked(true);
  form.calculate();
  form.waitForSearch();
  ASSERT_EQ(form.contacts().size(), 3u);
  EXPECT_EQ(decodeDayNumber(form.contacts()[2].moment).year, 2022);

  const std::string path = (std::filesystem::path(::testing::TempDir()) / "c.csv").string();
  form.utcBox()->setChecked(true);
  ASSERT_TRUE(form.exportTo(path, false));
  std::string bytes;
  ASSERT_TRUE(readWholeFile(path, bytes));
  EXPECT_EQ(bytes.substr(0, bytes.find('\r')), "\"Tr\xe1nsito\";\"Fecha\";\"Hora\" UTC");
  EXPECT_EQ(messages.shown.back().text, "\rArchivo \"c.csv\" creado!");
  std::filesystem::remove(path);
}

TEST_F(TContactosFixture, PararStopsALongSearch) {
  TFormContactos form(state, {});
  form.transitList()->setCurrentRow(1);  // Luna: thirteen contacts a year
  form.harmonicChoice()->setChecked(true);
  form.harmonicPoint()->setValue(10.0);
  form.firstYear()->setValue(1800);
  form.lastYear()->setValue(2399);
  form.calculate();
  ASSERT_TRUE(form.progress());
  QPushButton* parar = nullptr;
  for (QPushButton* b : form.progress()->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Parar")) parar = b;
  ASSERT_TRUE(parar);
  QTest::mouseClick(parar, Qt::LeftButton);
  form.waitForSearch();
  EXPECT_LT(form.contacts().size(), 600u * 13u);
  EXPECT_FALSE(form.searching());
}

TEST(LunacionesWindow, ListsTheYearAndFilters) {
  TLunationTable table;
  ASSERT_TRUE(table.load(std::string(MORVELT_DATA_DIR) + "/" + kEphemerisFileName));
  std::vector<std::string> chosen;
  TFormLunaciones form(table,
                       [&](double, const std::string& name, double) { chosen.push_back(name); });
  form.year()->setValue(2024);
  EXPECT_EQ(form.list()->count(), 25);
  // The new moon of 11 January 2024 at 11:57 UT: said to be UT without a Radix 1, and at 12:57
  // on the clock of a place one hour east, with its zone named.
  EXPECT_EQ(form.list()->item(0)->text(),
            QStringLiteral("1. Nueva (nov) 20° 44' Cap. 11 ene 2024, 11:57 UT."));
  std::optional<double> zone = 1.0;
  form.setZone([&] { return zone; });
  EXPECT_EQ(form.list()->item(0)->text(),
            QStringLiteral("1. Nueva (nov) 20° 44' Cap. 11 ene 2024, 12:57 DHG +1h:00m."));
  form.filter()->setCurrentIndex(2);
  EXPECT_EQ(form.list()->count(), 12);
  QListWidget* list = form.list();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], "1. Luna Llena Leo (Plen.)");
}

}  // namespace
}  // namespace morvelt
