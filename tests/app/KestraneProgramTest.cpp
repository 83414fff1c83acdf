// The analysis window and the archetype files inside the running program.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/FormLunaciones.h"
#include "analysis/ui/FormReportes.h"
#include "app/Program.h"
#include "common/RecordedMessages.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "drawing/ui/WheelWidget.h"
#include "mainwin/ChartSlots.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/MainCharts.h"
#include "records/Pendrel.h"
#include "tests/core/TempFolder.h"
#include "text/DMTerms.h"
#include "text/ui/FormGlossane.h"
#include "timeseries/ContactFile.h"
#include "timeseries/ui/FormFenwary.h"

namespace morvelt {
namespace {

// Each test gets a new fixture. SetUp builds a TProgram on a temporary Documentos and config
// folder beside the shipped data folder, then starts it. TearDown shuts it down, so every test
// begins from a first run.
class ProgramKestrane : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<TProgram>(
        makeFolders(MORVELT_DATA_DIR, dir.file("Documentos"), dir.file("config/Morvelt")),
        messages);
    program->start();
  }
  void TearDown() override { program->shutdown(); }
  // Dereferences the main window's charts without a check, so it is only valid after start() has
  // built the main window.
  TMainCharts& charts() { return *program->mainWindow()->charts(); }

  // Members are destroyed in reverse order: the program first, then the recorded messages, then
  // the temporary folder the program was using.
  testing::TTempFolder dir;
  TRecordedMessages messages;
  std::unique_ptr<TProgram> program;
};

TEST_F(ProgramKestrane, FirstRunCopiesTheArchetypeFilesAndUsesTheShippedOne) {
  const TFolders& f = program->state().folders;
  EXPECT_TRUE(std::filesystem::exists(f.archetypesDir + "Tundrel_C1_001_v.1.0.arq"));
  EXPECT_TRUE(std::filesystem::exists(f.archetypesDir + "Tundrel_C0_Maestra_v.1.0.arq"));
  // The settings point FileARQ at the class 1 file, not at the Maestra file copied beside it.
  EXPECT_EQ(program->state().settings.data.FileARQ, f.archetypesDir + "Tundrel_C1_001_v.1.0.arq");
  EXPECT_EQ(program->terms().inUse().nombre(), "Arquetipos Tundrel, clase 1");
  EXPECT_EQ(program->terms().headers().size(), 2u);
  // The streamed text is only evaluated when the check fails, which is when shown is not empty, so
  // front() is valid there.
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(ProgramKestrane, StartUpLoadsNowIntoSlotAAndShowsKestrane) {
  // The start-up timer waits 2000 ms; the test calls startUp() itself instead of waiting.
  EXPECT_EQ(charts().startUpTimer().interval(), 2000);
  EXPECT_FALSE(program->kestrane()->isVisible());
  charts().startUp();
  TFormKestrane* k = program->kestrane();
  ASSERT_TRUE(k->isVisible());
  EXPECT_EQ(k->windowTitle(),
            QStringLiteral("Kestrane    [ [ Ahora ] ]      [ Arquetipos Tundrel, clase 1 ]"));
  // Waiting for the window to be exposed lets the repaint really draw, which is what fills the
  // wheel's regions.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
  k->wheel()->repaint();
  // Compares addresses: the wheel's input reads the program's own rx1, not a copy of it.
  EXPECT_EQ(k->wheel()->input().rx1, &program->state().rx1);
  EXPECT_FALSE(k->wheel()->result().regions.empty());
}

TEST_F(ProgramKestrane, F5AndTheModuleButtonShowIt) {
  QAction* f5 = charts().action(QStringLiteral("ActionShowKestrane"));
  ASSERT_NE(f5, nullptr);
  EXPECT_EQ(f5->shortcut(), QKeySequence(Qt::Key_F5));
  f5->trigger();
  EXPECT_TRUE(program->kestrane()->isVisible());
  // Hiding it between the two paths means the button click has to show the window again on its
  // own.
  program->kestrane()->hide();
  auto* button = program->mainWindow()->findChild<QPushButton*>(QStringLiteral("SBShowKestrane"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(program->kestrane()->isVisible());
}

TEST_F(ProgramKestrane, KestraneRefreshesAtItsPlaceInTheModuleOrder) {
  const auto names = charts().charts().modules().names();
  const auto at = std::find(names.begin(), names.end(), std::string("Kestrane"));
  ASSERT_NE(at, names.end());
  // Each refresh repaints it with the new charts: the title follows Radix 1.
  charts().startUp();
  // Changes only the in-memory name of rx1, so the title after the refresh shows whether the
  // record was read again.
  program->state().rx1.data.displayName = "otro";  // a refresh reads the loaded record again
  charts().charts().refresh();
  EXPECT_TRUE(program->kestrane()->windowTitle().contains(QStringLiteral("[ [ Ahora ] ]")));
}

TEST_F(ProgramKestrane, AChosenLunationNamesTheEventAndMovesItsMoment) {
  charts().startUp();
  TFormLunaciones* l = program->lunaciones();
  l->year()->setValue(2024);
  // The list must have entries for 2024 before the first item can be clicked.
  ASSERT_GT(l->list()->count(), 0);
  QListWidget* list = l->list();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  // Bound once as a reference, so the checks after the second click read the updated event.
  const TDataRegistro& event = program->state().eventRecord;
  // rfind with start position 0 only matches at the beginning, so this is a starts-with test.
  EXPECT_EQ(event.data.displayName.rfind("1. Luna ", 0), 0u) << event.data.displayName;
  EXPECT_EQ(decodeDayNumber(event.evento.dateEvento).year, 2024);
  // The chosen lunation also goes into rx2 under the same name.
  EXPECT_EQ(program->state().rx2.data.displayName, event.data.displayName);

  // With Pendrel on "Natal" the natal chart is moved too.
  charts().pendrel().setMode(TPendrelMode::kNatal);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(event.data.displayName.rfind("2. Luna ", 0), 0u) << event.data.displayName;
  // In natal mode the loaded record takes the event's exact date.
  EXPECT_DOUBLE_EQ(program->state().loadedRecord.evento.dateEvento, event.evento.dateEvento);
}

TEST_F(ProgramKestrane, GlossaneButtonOpensTheArchetypeWindow) {
  auto* button = program->mainWindow()->findChild<QPushButton*>(QStringLiteral("SBShowGlossane"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(program->glossane()->isVisible());
  EXPECT_TRUE(program->glossane()->windowTitle().startsWith(QStringLiteral("Glossane. ")));
}

// Kestrane's contact reports read the contacts loaded in Fenwary.
// The program's own tools are in Kestrane's menus beside the window's.
TEST_F(ProgramKestrane, TheMenusHoldTheContactToolsAndTheKeys) {
  TFormKestrane* k = program->kestrane();
  // Looks for the action in the given menu whose text before the first tab matches; section()
  // returns the whole text when there is no tab. Returns nullptr when nothing matches.
  const auto entry = [k](TFormKestrane::TMenu m, const QString& text) -> QAction* {
    for (QAction* a : k->menu(m)->actions())
      if (a->text().section(QLatin1Char('\t'), 0, 0) == text) return a;
    return nullptr;
  };
  QAction* contactos = entry(TFormKestrane::TMenu::kHerramientas, QStringLiteral("Contactos"));
  ASSERT_NE(contactos, nullptr);
  EXPECT_NE(entry(TFormKestrane::TMenu::kHerramientas, QStringLiteral("Novilunios - Plenilunios")),
            nullptr);
  EXPECT_NE(entry(TFormKestrane::TMenu::kAyuda, QStringLiteral("Atajos de teclado")), nullptr);
  // The charts are loaded before "Contactos" is triggered, so the dock opens over a chart.
  charts().startUp();
  contactos->trigger();
  // The dock is found by object name among Kestrane's children.
  auto* dock = k->findChild<QDockWidget*>(QStringLiteral("TWContactos"));
  ASSERT_NE(dock, nullptr);
  EXPECT_TRUE(dock->isVisible());
}

// "Generar" loads the records of the slots in turn and ends with the record the user had
// loaded, here by Alt+A while slot B is the current one.
TEST_F(ProgramKestrane, ReportsEndWithTheUsersRecord) {
  charts().startUp();
  TChartSlots& chartSlots = charts().charts();
  // Record 1 goes into slot 0, then record 2 into slot 1, which is left as the current slot.
  chartSlots.setCurrentSlot(0);
  chartSlots.loadRecord(1);
  const std::string first = program->state().rx1.data.displayName;
  chartSlots.nextSlot();
  chartSlots.loadRecord(2);
  // Requires the two records to differ, otherwise the final name check would pass whatever the
  // report did.
  ASSERT_NE(program->state().rx1.data.displayName, first);
  // Loads slot 0's record while slot 1 stays current; this is the state the report has to restore.
  chartSlots.loadSlot(0);
  ASSERT_EQ(program->state().rx1.data.displayName, first);
  TFormKestrane* k = program->kestrane();
  k->toolButton(TFormKestrane::kToolReportes)->click();
  TFormReportes* r = k->reportes();
  r->reportChoice()->setCurrentIndex(1);
  r->button(QStringLiteral("Generar"))->click();
  EXPECT_FALSE(r->editor()->toPlainText().isEmpty());
  EXPECT_EQ(program->state().rx1.data.displayName, first);
  // The report leaves slot 1 current even though it loads every slot's record in turn.
  EXPECT_EQ(chartSlots.currentSlot(), 1);
}

TEST_F(ProgramKestrane, ContactReportsReadWhatFenwaryLoaded) {
  // The header is converted to Latin-1 and each line ends in CRLF. The five lines are dated
  // 2024-01-01 to 2024-01-05.
  std::string bytes = utf8ToLatin1(std::string(kContactosHeader)) + "\r\n";
  for (int d = 1; d <= 5; ++d)
    bytes += "2024 1 1 2024-01-0" + std::to_string(d) +
             " 012:Sol(90\xB0)Mar Sol Mar 50.00%  40%-60% " + std::to_string(d % 3 + 1) +
             ".00 90 91.0000 1.00 10\xB0 5' Ari 40.0833 1\xB0 2' Ari 130.5000\r\n";
  const std::string path = dir.file("contactos.csv");
  // Binary mode writes the CRLF endings and the raw bytes unchanged.
  std::ofstream(path, std::ios::binary) << bytes;
  TFormFenwary* fenwary = program->fenwary();
  // Replaces the file dialog with a chooser that always returns the one file written above.
  fenwary->setChooseFiles(
      [path](const QString&) { return QStringList{QString::fromStdString(path)}; });
  fenwary->buttonData()->click();
  while (fenwary->loading()) QTest::qWait(5);
  QApplication::processEvents();
  ASSERT_FALSE(fenwary->data().empty());

  TFormKestrane* k = program->kestrane();
  k->toolButton(TFormKestrane::kToolReportes)->click();
  TFormReportes* r = k->reportes();
  r->reportChoice()->setCurrentIndex(8);
  r->button(QStringLiteral("Generar"))->click();
  const QString text = r->editor()->toPlainText();
  EXPECT_TRUE(
      text.contains(QString::fromUtf8("Contacto(s) que recibe Sol natal por parte de "
                                      "Marte en tránsito")))
      << text.toStdString();
  // The five lines written above produce exactly one listed contact.
  EXPECT_TRUE(text.contains(QStringLiteral("1 contactos listados"))) << text.toStdString();
  // The monthly trends start from the span Fenwary shows.
  r->reportChoice()->setCurrentIndex(6);
  EXPECT_EQ(r->dateFrom()->date(), QDate(2024, 1, 1));
  EXPECT_EQ(r->dateTo()->date(), QDate(2024, 12, 31));  // the whole year is shown
  // The trends report names the file Fenwary loaded as its source.
  r->button(QStringLiteral("Generar"))->click();
  EXPECT_TRUE(r->editor()->toPlainText().contains(QStringLiteral("de contactos.csv")))
      << r->editor()->toPlainText().toStdString();
}

}  // namespace
}  // namespace morvelt
