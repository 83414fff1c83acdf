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
#include "core/Items.h"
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
  // As the program does: the chosen contact becomes the event moment (in Greenwich time).
  TFormContactos form(state, [&](double d, const std::string& name) {
    moved.push_back(d);
    movedName = name;
    state.eventRecord.evento.dateEvento = d;
    state.eventRecord.evento.isGMT = 1;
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
  // The last contact found is the chosen line, and choosing it moved the event there.
  EXPECT_EQ(form.contactList()->currentRow(), 1);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], form.contacts()[1].moment);

  QListWidget* list = form.contactList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(decodeDayNumber(moved[1]).year, 2020);
  // The event takes the contact's name text.
  EXPECT_EQ(movedName, form.contacts()[0].nameText);
  EXPECT_EQ(movedName.rfind("Sol trá. 0° a ", 0), 0u) << movedName;

  // "Anterior" from the chosen 2020 contact: the one of 2019, appended, chosen, event moved.
  form.previousMode()->setChecked(true);
  form.calculate();
  form.waitForSearch();
  ASSERT_EQ(form.contacts().size(), 3u);
  EXPECT_EQ(decodeDayNumber(form.contacts()[0].moment).year, 2019);
  EXPECT_EQ(form.contactList()->currentRow(), 0);
  EXPECT_EQ(moved.back(), form.contacts()[0].moment);
  // "Siguiente" from there finds 2020 again: already listed, so chosen, not doubled.
  form.nextMode()->setChecked(true);
  form.calculate();
  form.waitForSearch();
  ASSERT_EQ(form.contacts().size(), 3u);
  EXPECT_EQ(form.contactList()->currentRow(), 1);
  EXPECT_EQ(decodeDayNumber(moved.back()).year, 2020);

  const std::string path = (std::filesystem::path(::testing::TempDir()) / "c.csv").string();
  form.utcBox()->setChecked(true);
  ASSERT_TRUE(form.exportTo(path, false));
  std::string bytes;
  ASSERT_TRUE(readWholeFile(path, bytes));
  EXPECT_EQ(bytes.substr(0, bytes.find('\r')), "\"Tr\xe1nsito\";\"Fecha\";\"Hora\" UTC");
  EXPECT_EQ(messages.shown.back().text, "\rArchivo \"c.csv\" creado!");
  std::filesystem::remove(path);
}

TEST_F(TContactosFixture, ANewRecordEmptiesTheListAndTheSameRecordKeepsIt) {
  TFormContactos form(state, {});
  form.transitList()->setCurrentRow(0);
  form.harmonicChoice()->setChecked(true);
  form.harmonicPoint()->setValue(150.0);
  form.firstYear()->setValue(2020);
  form.lastYear()->setValue(2020);
  state.loadedRecord.data.id = 7;
  state.loadedRecord.data.displayName = "Una Persona";
  form.refreshTargets();
  form.calculate();
  form.waitForSearch();
  ASSERT_EQ(form.contacts().size(), 1u);
  // A refresh of the same record (the event moved) keeps the list.
  form.refreshTargets();
  EXPECT_EQ(form.contacts().size(), 1u);
  // Another person: the previous one's contacts go.
  state.loadedRecord.data.id = 8;
  state.loadedRecord.data.displayName = "Otra Persona";
  form.refreshTargets();
  EXPECT_TRUE(form.contacts().empty());
  EXPECT_EQ(form.contactList()->count(), 0);
  EXPECT_EQ(form.countLabel()->text(), QString::fromStdString(contactCountText(0)));
}

TEST_F(TContactosFixture, LotPassagesAreListedOnceEachAndTheFirstIsChosen) {
  std::vector<double> moved;
  TFormContactos form(state, [&](double d, const std::string&) { moved.push_back(d); });
  state.settings.viewTra[kParteFortuna].shown = true;
  state.settings.viewTra[kParteEspiritu].shown = true;
  state.eventRecord.evento.dateEvento = encodeDayNumber({2024, 4, 13, 12, 0, 0, 0});
  state.eventRecord.evento.isGMT = 1;
  state.eventRecord.lugar.lat = 40.4;
  state.eventRecord.lugar.lon = 3.7;
  form.harmonicChoice()->setChecked(true);
  form.harmonicPoint()->setValue(123.0);
  form.lotDays()->setCurrentIndex(0);  // 1 día
  form.calculateLots();
  form.waitForSearch();
  // Each lot turns about once a day: one or two passages each, no line twice.
  ASSERT_FALSE(form.contacts().empty());
  EXPECT_LE(form.contacts().size(), 4u);
  for (int i = 1; i < form.contactList()->count(); ++i)
    EXPECT_NE(
        form.contactList()->item(i)->text().mid(form.contactList()->item(i)->text().indexOf('.')),
        form.contactList()->item(i - 1)->text().mid(
            form.contactList()->item(i - 1)->text().indexOf('.')));
  EXPECT_EQ(form.contactList()->currentRow(), 0);
  // Midnight first (the search starts there), then the first contact.
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1], form.contacts()[0].moment);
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
