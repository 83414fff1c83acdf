// The chart side of the main window driven through its widgets and keys: slots, the record
// grid, the time module's buttons and timer, the radix settings window.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormRadix.h"
#include "mainwin/ui/MainCharts.h"
#include "mainwin/ui/PanelData.h"
#include "mainwin/ui/RecordGridModel.h"
#include "records/Atlas.h"
#include "records/ui/FormPendrel.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt {
namespace {

using testing::child;

class MainChartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string base = dir.path().toStdString() + "/";
    const std::string file = base + "Datos.zkd";
    std::filesystem::copy_file(std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd", file);
    state = std::make_unique<TAppState>(makeFolders(base, base, base), messages);
    state->matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    resetSettings(state->settings, state->folders, state->matDigDefault);
    state->settings.data.FileZKD = file;
    main = std::make_unique<TFormMain>(*state);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    c = main->charts();
    ASSERT_NE(c, nullptr);
    c->startUpTimer().stop();
    c->showPendrel();
    c->startUp();
  }

  TChartSlots& charts() { return c->charts(); }
  TFormPendrel& pendrel() { return *c->formPendrel(); }

  void doubleClickRow(int row) {
    auto* grid = child<QTableView>(main.get(), "SGListReg");
    const QRect r = grid->visualRect(grid->model()->index(row, 4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  }

  QTemporaryDir dir;
  TRecordedMessages messages;
  std::unique_ptr<TAppState> state;
  std::unique_ptr<TFormMain> main;
  TMainCharts* c = nullptr;
};

TEST_F(MainChartsTest, StartUpPutsNowIntoSlotA) {
  EXPECT_TRUE(c->startUpTimer().isSingleShot());
  EXPECT_EQ(c->startUpTimer().interval(), 2000);
  EXPECT_EQ(charts().slotRecord(0), 0);
  EXPECT_EQ(state->rx1.data.displayName, "[ Ahora ]");
  EXPECT_EQ(c->recordButton()->text(), QStringLiteral("[ Ahora ]"));
}

TEST_F(MainChartsTest, F3OnIGoesToAndAltF3Back) {
  charts().setCurrentSlot(8);
  QTest::keyClick(main.get(), Qt::Key_F3);
  EXPECT_EQ(charts().currentSlot(), 0);
  EXPECT_EQ(c->slotPicker()->currentText(), QStringLiteral("A"));
  QTest::keyClick(main.get(), Qt::Key_F3, Qt::AltModifier);
  EXPECT_EQ(charts().currentSlot(), 8);
  EXPECT_EQ(c->slotPicker()->currentText(), QStringLiteral("I"));
}

TEST_F(MainChartsTest, DoubleClickLoadsTheRowIntoTheCurrentSlot) {
  QTest::keyClick(main.get(), Qt::Key_F3);  // slot B
  doubleClickRow(3);
  const TGridRow row = main->panelData()->recordList().rows()[3];
  EXPECT_EQ(charts().slotRecord(1), row.id);
  EXPECT_EQ(state->rx1.data.id, row.id);
  EXPECT_EQ(c->recordButton()->text().toStdString(), row.fullName);
  EXPECT_EQ(pendrel().windowTitle().toStdString(), "Pendrel - " + row.fullName);
  EXPECT_EQ(c->slotMenu()->actions()[3]->text().toStdString(), "[B]  " + row.fullName);
  // Alt+A loads slot A ("[ Ahora ]") again.
  QTest::keyClick(main.get(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(state->rx1.data.id, 0);
}

// "Eliminar" waits for a row to be chosen after a load; deleting the loaded person in slot B
// takes him out of the slot menu and the record button, and the slot draws the present moment.
TEST_F(MainChartsTest, ADeletedRecordLeavesItsSlotAndTheRecordButton) {
  auto* del = child<QPushButton>(main.get(), "BitBtnDataDel");
  QTest::keyClick(main.get(), Qt::Key_F3);  // slot B
  doubleClickRow(3);
  const TGridRow row = main->panelData()->recordList().rows()[3];
  ASSERT_EQ(charts().slotRecord(1), row.id);
  EXPECT_FALSE(del->isEnabled());
  auto* grid = child<QTableView>(main.get(), "SGListReg");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(3, 4)).center());
  ASSERT_TRUE(del->isEnabled());
  messages.answers = {true, true};
  QTest::mouseClick(del, Qt::LeftButton);
  EXPECT_EQ(c->recordButton()->text(), QStringLiteral("[ Ahora ]"));
  EXPECT_EQ(c->slotMenu()->actions()[3]->text(), QStringLiteral("[B]  [ Ahora ]"));
  EXPECT_EQ(state->rx1.data.id, 0);
  QTest::keyClick(main.get(), Qt::Key_B, Qt::AltModifier);
  EXPECT_NE(state->rx1.data.id, row.id);
  EXPECT_NE(state->rx1.data.displayName, row.fullName);
}

// What slot A and every window show before a double click that must change nothing.
struct TShown {
  std::int32_t slotA, rx1;
  QString button, caption;
  double jd;
};

TShown shownBy(TMainCharts& c, TAppState& s) {
  return {c.charts().slotRecord(0), s.rx1.data.id, c.recordButton()->text(),
          c.slotMenu()->actions()[2]->text(), s.rx1.evento.jd};
}

void expectUnchanged(const TShown& before, const TShown& after) {
  EXPECT_EQ(after.slotA, before.slotA);
  EXPECT_EQ(after.rx1, before.rx1);
  EXPECT_EQ(after.button, before.button);
  EXPECT_EQ(after.caption, before.caption);
  EXPECT_DOUBLE_EQ(after.jd, before.jd);
}

// A birth whose DST is no number of hours ("nan", "1e300", "100", "abc"): a double click says
// which field of which record cannot be used, and slot A, the record button and the charts
// stay as they were.
TEST_F(MainChartsTest, DoubleClickOnAnUnusableBirthNamesTheFieldAndChangesNothing) {
  const TGridRow row = main->panelData()->recordList().rows()[3];
  const std::string file = dir.path().toStdString() + "/Datos.zkd";
  for (const char* dst : {"nan", "1e300", "100", "abc"}) {
    SCOPED_TRACE(dst);
    {
      SQLite::Database db(file, SQLite::OPEN_READWRITE);
      SQLite::Statement q(db,
                          "update Eventos set DST=?, Is_DST=1 where IdEvento="
                          "(select Id_EventoNatal from Personas where IdPersona=?)");
      q.bind(1, dst);
      q.bind(2, row.id);
      ASSERT_EQ(q.exec(), 1);
    }
    const TShown before = shownBy(*c, *state);
    messages.shown.clear();
    doubleClickRow(3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::kError);
    EXPECT_NE(messages.shown[0].text.find("DST"), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find("(id " + std::to_string(row.id) + ")"),
              std::string::npos);
    expectUnchanged(before, shownBy(*c, *state));
  }
}

// Another program holds the file locked: "Eliminar" asks nothing (it cannot count the events it
// would delete) and a double click changes no slot; both say the file is busy.
TEST_F(MainChartsTest, ABusyFileIsSaidAndChangesNothing) {
  const std::string file = dir.path().toStdString() + "/Datos.zkd";
  auto* del = child<QPushButton>(main.get(), "BitBtnDataDel");
  auto* grid = child<QTableView>(main.get(), "SGListReg");
  main->panelData()->store().setBusyTimeoutMs(50);
  SQLite::Database holder(file, SQLite::OPEN_READWRITE);
  holder.exec("BEGIN EXCLUSIVE");
  holder.exec("update Paises set Nombre='x' where IdPais=1");

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(3, 4)).center());
  ASSERT_TRUE(del->isEnabled());
  messages.shown.clear();
  messages.asked.clear();
  QTest::mouseClick(del, Qt::LeftButton);
  EXPECT_TRUE(messages.asked.empty());
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.back().text.find("está ocupado"), std::string::npos)
      << messages.shown.back().text;

  const TShown before = shownBy(*c, *state);
  messages.shown.clear();
  doubleClickRow(3);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.back().text.find("está ocupado"), std::string::npos);
  expectUnchanged(before, shownBy(*c, *state));

  // Once the other program lets go, the same double click loads the record.
  holder.exec("ROLLBACK");
  doubleClickRow(3);
  EXPECT_EQ(state->rx1.data.id, main->panelData()->recordList().rows()[3].id);
}

// "Ver ID Grupo" adds a column; all columns still fit the grid, with no horizontal scroll bar.
TEST_F(MainChartsTest, GridColumnsFitWithTheGroupColumnShown) {
  auto* grid = child<QTableView>(main.get(), "SGListReg");
  child<QCheckBox>(main.get(), "CBViewGrupo")->setChecked(true);
  QApplication::processEvents();
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
  EXPECT_GE(grid->columnWidth(TRecordGridModel::kColMark), 28);
}

TEST_F(MainChartsTest, PendrelButtonsAndTimerStepTheMoment) {
  doubleClickRow(2);
  const double start = c->pendrel().picked();
  const auto computes = charts().computeCount();
  QTest::mouseClick(pendrel().nextButton(), Qt::LeftButton);
  EXPECT_NEAR(toLinearDays(c->pendrel().picked()) - toLinearDays(start), 1.0, 1e-9);
  EXPECT_EQ(charts().computeCount(), computes + 1);
  EXPECT_DOUBLE_EQ(state->rx2.evento.dateEvento, c->pendrel().picked());

  // The hour unit, then the animation: each tick of the timer is one step.
  testing::clickRadio(pendrel().unitButton(static_cast<int>(TStepUnit::kHor)));
  QTest::mouseClick(pendrel().animateButton(), Qt::LeftButton);
  EXPECT_TRUE(pendrel().animationTimer().isActive());
  EXPECT_EQ(pendrel().animationTimer().interval(), 100);
  pendrel().intervalMenu()->actions()[0]->trigger();  // "50 ms"
  EXPECT_EQ(pendrel().animationTimer().interval(), 50);
  const double before = c->pendrel().picked();
  pendrel().animationTick();
  pendrel().animationTick();
  EXPECT_NEAR(toLinearDays(c->pendrel().picked()) - toLinearDays(before), 2.0 / 24, 1e-9);
  EXPECT_EQ(pendrel().datePicker()->date(), QDate(decodeDayNumber(c->pendrel().picked()).year,
                                                  decodeDayNumber(c->pendrel().picked()).month,
                                                  decodeDayNumber(c->pendrel().picked()).day));
  QTest::mouseClick(pendrel().manualButton(), Qt::LeftButton);
  EXPECT_FALSE(pendrel().animationTimer().isActive());
  const double stopped = c->pendrel().picked();
  pendrel().animationTick();
  EXPECT_EQ(c->pendrel().picked(), stopped);
}

TEST_F(MainChartsTest, PendrelHalvesStandSideBySideOnlyWhenWide) {
  pendrel().setFloating(true);
  pendrel().show();
  const auto sideBySide = [&] {
    // The resize, then the layout it asks for.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // Stacked, the stepping row lies below the whole first half (date, zone and their labels).
    return pendrel().nextButton()->mapTo(&pendrel(), QPoint()).y() <
           pendrel().datePicker()->mapTo(&pendrel(), QPoint()).y() + 60;
  };
  pendrel().resize(TFormPendrel::kTwoColumnWidth + 300, 300);
  EXPECT_TRUE(sideBySide());
  pendrel().resize(TFormPendrel::kTwoColumnWidth - 300, 600);
  EXPECT_FALSE(sideBySide());
}

TEST_F(MainChartsTest, EventosLugaresOpensOnThePlaceOfTheEvent) {
  doubleClickRow(2);
  EXPECT_EQ(pendrel().findChild<QPushButton*>(QStringLiteral("SBLudrixCalendar"))->text(),
            QStringLiteral("Actualizar calendario en Ludrix"));
  // On "Natal" the controls act on the loaded birth: its place is the one chosen in the list.
  c->pendrel().setMode(TPendrelMode::kNatal);
  ASSERT_GT(state->loadedRecord.lugar.id, 0);
  pendrel().showToolWindow();
  QListWidgetItem* current = pendrel().placeList()->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->data(Qt::UserRole).toInt(), state->loadedRecord.lugar.id);
}

// The zone line under Pendrel's clock says which zone the time database gave for the moment,
// and follows a change of date across summer time.
TEST_F(MainChartsTest, PendrelZoneLineFollowsTheTimeDatabase) {
  // The shipped atlas gives the places of the records file their zones.
  main->panelData()->store().setAtlasPath(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName);
  auto* grid = child<QTableView>(main.get(), "SGListReg");
  int trump = -1;
  for (int row = 0; row < grid->model()->rowCount(); ++row)
    if (grid->model()->index(row, 4).data().toString().contains(QStringLiteral("Trump")))
      trump = row;
  ASSERT_GE(trump, 0);
  doubleClickRow(trump);
  c->pendrel().setMode(TPendrelMode::kNatal);
  pendrel().sync();
  auto* zone = pendrel().findChild<QLabel*>(QStringLiteral("LabelZona"));
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->text(), QStringLiteral("-4h EDT, horario de verano"));
  // Six months on, New York keeps standard time.
  c->pendrel().setPicked(addDays(state->loadedRecord.evento.dateEvento, 183));
  pendrel().sync();
  EXPECT_EQ(zone->text(), QStringLiteral("-5h EST, hora estándar"));
}

TEST_F(MainChartsTest, ShortcutsStepAndChangeTheUnit) {
  const double start = c->pendrel().picked();
  QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);  // "24 Hor" -> "Hor"
  EXPECT_EQ(c->pendrel().unit(), TStepUnit::kHor);
  QTest::keyClick(main.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NEAR(toLinearDays(c->pendrel().picked()) - toLinearDays(start), 1.0 / 24, 1e-9);
  QTest::keyClick(main.get(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(c->pendrel().picked(), start);
}

// "Ocultar parametrización datos" leaves a narrow panel with only its button, not a tall blank one.
TEST_F(MainChartsTest, HidingTheRadixSettingsLeavesANarrowPanel) {
  TFormRadix* radix = c->formRadix();
  radix->show();
  QApplication::processEvents();
  auto* toggle = child<QPushButton>(radix, "SBViewParam");
  QTest::mouseClick(toggle, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(toggle->text(), QStringLiteral("Ver parametrización datos"));
  EXPECT_LE(radix->height(), 100);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_GT(radix->height(), 300);
}

TEST_F(MainChartsTest, DivisionalIsRefusedInTheRadixWindow) {
  TFormRadix* radix = c->formRadix();
  radix->show();
  radix->radixList()->setCurrentRow(1);
  QTest::mouseClick(radix->dynamicButton(), Qt::LeftButton);
  EXPECT_EQ(state->radix[1].IdData, 1);
  QListWidget* list = radix->dynamicsList();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());  // "Arco Solar"
  EXPECT_EQ(state->radix[1].IdDina, kDinArcoSolar);
  messages.answers = {false};
  list->scrollToItem(list->item(kDivisionalPosition));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(kDivisionalPosition)).center());
  EXPECT_EQ(state->radix[1].IdDina, kDinArcoSolar);
  EXPECT_EQ(list->currentRow(), 0);
  ASSERT_FALSE(messages.asked.empty());
  EXPECT_EQ(messages.asked.back().rfind("Dinámica de cálculo astrológico por implementar.", 0), 0u);
  EXPECT_EQ(state->rx2.astro().isDynamic, 1);
}

}  // namespace
}  // namespace morvelt
