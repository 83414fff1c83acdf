// The batch window driven through its buttons on a known natal chart.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "common/RecordedMessages.h"
#include "common/ui/FormWait.h"
#include "core/AppState.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "core/Items.h"
#include "core/Latin1.h"
#include "core/Settings.h"
#include "print/PageDecor.h"
#include "print/ui/FormPreview.h"
#include "tests/core/TempFolder.h"
#include "timeseries/ContactFileReader.h"
#include "timeseries/ui/FormLudrix.h"

namespace morvelt::testing {
namespace {

// Each test gets its own temporary folder, settings reset to the default rulership system, and a
// natal chart for rx1 that is computed before the form is created. The dates set at the end give a
// run of ten days, 1 to 10 January 2024.
class LudrixWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // resetSettings takes matDigDefault as an argument, so the matrix must be filled in first.
    app.matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    resetSettings(app.settings, app.folders, app.matDigDefault);
    TEvento& e = app.rx1.evento;
    e.dateEvento = encodeDayNumber({1980, 6, 15, 14, 30, 0, 0});
    e.tz = 2;
    app.rx1.lugar.lat = 40.4;
    app.rx1.lugar.lon = -3.7;
    app.rx1.data.id = 7;
    app.rx1.data.displayName = "Ana Prueba";
    app.eventRecord.evento.dateEvento = encodeDayNumber({2024, 3, 1, 12, 0, 0, 0});
    app.eventRecord.evento.tz = 1;
    app.eventRecord.lugar = app.rx1.lugar;
    TChartCalc calc(app.ephemeris, messages);
    // The house-placement settings are wired into the calculator before compute, so the chart is
    // computed under the settings just reset.
    wireHousePlacement(calc, app.settings);
    calc.compute(app.rx1, 0);
    form = std::make_unique<TFormLudrix>(app);
    // Every save dialog is replaced: the name the form proposes is recorded, and the answer is
    // always salida.csv in the temporary folder, so written() reads whatever the last run saved.
    form->setChooseSave([this](const QString& proposed) {
      proposedName = proposed;
      return QString::fromStdString(dir.file("salida.csv"));
    });
    form->show();
    form->dateFirst()->setDate(QDate(2024, 1, 1));
    form->dateLast()->setDate(QDate(2024, 1, 10));
  }

  // Reads in binary so the "\r\n" line ends reach the checks unchanged.
  std::string written() {
    std::ifstream in(dir.file("salida.csv"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Counts check marks, not selected rows; the group buttons act on check states.
  int checkedCount(QListWidget* list) {
    int n = 0;
    for (int i = 0; i < list->count(); ++i) n += list->item(i)->checkState() == Qt::Checked;
    return n;
  }

  TTempFolder dir;
  TRecordedMessages messages;
  TAppState app{makeFolders(MORVELT_DATA_DIR, dir.path(), dir.path()), messages};
  std::unique_ptr<TFormLudrix> form;
  QString proposedName;
};

// "N" clears a list, and "Sociales" toggles its two items on with one click and off with the next.
// After "N", "Lun." checks five aspects, and "T" checks every natal item plus the 12 cusps. A
// check set directly on an entry also reaches form->state().
TEST_F(LudrixWindow, GroupButtonsToggleTheirMembers) {
  QListWidget* transit = form->listTransit();
  form->groupButton(QStringLiteral("LBTransito"), QStringLiteral("N"))->click();
  EXPECT_EQ(checkedCount(transit), 0);
  form->groupButton(QStringLiteral("LBTransito"), QStringLiteral("Sociales"))->click();
  EXPECT_EQ(checkedCount(transit), 2);
  EXPECT_EQ(transit->item(kJupiter)->checkState(), Qt::Checked);
  form->groupButton(QStringLiteral("LBTransito"), QStringLiteral("Sociales"))->click();
  EXPECT_EQ(checkedCount(transit), 0);
  form->groupButton(QStringLiteral("LBAspectos"), QStringLiteral("N"))->click();
  form->groupButton(QStringLiteral("LBAspectos"), QStringLiteral("Lun."))->click();
  EXPECT_EQ(checkedCount(form->listAspects()), 5);
  form->groupButton(QStringLiteral("LBNatal"), QStringLiteral("T"))->click();
  EXPECT_EQ(checkedCount(form->listNatal()), kItemCount + 12);
  // A click on an entry counts as well.
  transit->item(kSol)->setCheckState(Qt::Checked);
  EXPECT_TRUE(form->state().transitItems[kSol]);
}

// The combo index is taken from the enum value, so this relies on the combo listing the kinds in
// enum order. While the run works, the wait window stays non-modal and the form stays enabled with
// its stop button shown; waitForRun returns once the run has ended. The file header is compared
// after Latin-1 decoding, and "more lines than days" shows several contacts per day.
TEST_F(LudrixWindow, TransitContactsWriteTheFileAndTheReport) {
  form->comboKind()->setCurrentIndex(int(TContactFileKind::kContactos));
  QTest::mouseClick(form->buttonTransit(), Qt::LeftButton);
  // The wait window is up (not modal) while the run works, with the run's caption.
  TFormWait* wait = form->waitWindow();
  EXPECT_TRUE(wait->isVisible());
  EXPECT_FALSE(wait->isModal());
  EXPECT_TRUE(wait->text().startsWith(QStringLiteral("Calculando contactos ITEMS")));
  EXPECT_TRUE(form->buttonStop()->isVisibleTo(form.get()));
  EXPECT_TRUE(form->isEnabled());
  form->waitForRun();
  EXPECT_FALSE(wait->isVisible());
  // The last report before the end names the last day.
  EXPECT_EQ(wait->text(), QStringLiteral("Calculando contactos ITEMS: 2024-01-10"));
  EXPECT_EQ(wait->position(), 100);
  EXPECT_EQ(proposedName.section('/', -1),
            QStringLiteral("Ana Prueba_CONTACTOS_2024-01-01_2024-01-10.csv"));
  const std::string bytes = written();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(latin1ToUtf8(bytes.substr(0, bytes.find("\r\n"))), kContactosHeader);
  EXPECT_EQ(form->lastResult().daysDone, 10);
  EXPECT_GT(form->lastResult().lines, 10);
  EXPECT_TRUE(form->reportText().startsWith(
      QStringLiteral("Contactos para Ana Prueba. Desde 2024-01-01 hasta 2024-01-10.")));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text.rfind("Archivo ", 0), 0u);
  EXPECT_NE(messages.shown.back().text.find("\"salida.csv\" creado!"), std::string::npos);
  EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("En ")));
  EXPECT_TRUE(form->buttonTransit()->isVisibleTo(form.get()));
  EXPECT_FALSE(form->buttonStop()->isVisibleTo(form.get()));
}

// From 2024-01-01 to 2060-01-01 is 36 years with 9 leap days, 13149 days, or 13150 counting both
// ends, so fewer days done means the stop cut the run short. The loop then requires every line
// after the header to parse and counts them against the reported total. It depends on the trailing
// "\r\n" asserted just before it, so that p lands exactly on the file size.
TEST_F(LudrixWindow, ParadaClosesAValidFile) {
  form->dateLast()->setDate(QDate(2060, 1, 1));
  form->buttonTransit()->click();
  ASSERT_TRUE(form->waitWindow()->isVisible());
  // Let a few days through first, so the stop falls in the middle of the run.
  QTest::qWait(50);
  QTest::mouseClick(form->waitWindow()->buttonStop(), Qt::LeftButton);
  form->waitForRun();
  EXPECT_FALSE(form->waitWindow()->isVisible());
  EXPECT_TRUE(form->lastResult().stopped);
  EXPECT_LT(form->lastResult().daysDone, 13150);
  EXPECT_TRUE(form->reportText().contains(QStringLiteral("Cálculo detenido.")));
  const std::string bytes = written();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  TTokenTable tokens;
  std::size_t lines = 0;
  for (std::size_t p = bytes.find("\r\n") + 2; p < bytes.size(); p = bytes.find("\r\n", p) + 2) {
    TTendencia t;
    ASSERT_TRUE(parseContactLine(bytes.substr(p, bytes.find("\r\n", p) - p), t, tokens));
    ++lines;
  }
  EXPECT_EQ(std::int64_t(lines), form->lastResult().lines);
}

// With natal aspects asked for and no inventory chosen, the click starts no run and shows exactly
// one message.
TEST_F(LudrixWindow, NatalAspectsNeedAnInventory) {
  form->checkNatalAspects()->setChecked(true);
  form->buttonTransit()->click();
  EXPECT_FALSE(form->running());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Debes seleccionar al menos un aspecto del INV. NATAL en el módulo Kestrane.");
}

// The Tendencia kind writes month lines such as "2024 2024-01 " and names them in the report. The
// lunar run is then extended to 12 January so it covers the new moon of the 11th. Its header is
// compared without Latin-1 decoding.
TEST_F(LudrixWindow, TendenciaListsMonthsAndLunarWritesItsFile) {
  form->comboKind()->setCurrentIndex(int(TContactFileKind::kTendencia));
  form->buttonTransit()->click();
  form->waitForRun();
  EXPECT_NE(written().find("2024 2024-01 "), std::string::npos);
  EXPECT_TRUE(form->reportText().contains(QStringLiteral("2024-01 (")));
  EXPECT_TRUE(proposedName.endsWith(QStringLiteral("_Tend_2024-01-01_2024-01-10.csv")));

  form->dateLast()->setDate(QDate(2024, 1, 12));
  form->buttonLunar()->click();
  EXPECT_TRUE(form->waitWindow()->isVisible());
  EXPECT_EQ(form->waitWindow()->text(), QStringLiteral("Calculando contactos lunares"));
  form->waitForRun();
  EXPECT_FALSE(form->waitWindow()->isVisible());
  EXPECT_TRUE(proposedName.endsWith(QStringLiteral("Ana Prueba_Luna_2024-01-01_2024-01-12.csv")));
  const std::string lunar = written();
  EXPECT_EQ(lunar.substr(0, lunar.find("\r\n")),
            "Tipo Mes Sem Dia Fecha Hor Fase Ang TA gI mI sI gL mL sL PosI PosL");
  // The Moon changes sign every two or three days.
  EXPECT_NE(lunar.find("Ing-Lun 2024-01 "), std::string::npos);
  // New moon of 11 January 2024 at 11:57 UT, 12:57 at zone +1.
  EXPECT_NE(lunar.find("Lun-Nue 2024-01 2 Jue 2024-01-11 12:5"), std::string::npos);
}

// The month button fills the report with a January 2024 table for the chart's name, lunation names
// included. preparePrint must succeed before printKind and the preview are read, and the preview
// must hold at least one page.
TEST_F(LudrixWindow, MonthTableAndDayDetails) {
  form->buttonMonth()->click();
  form->waitForRun();
  EXPECT_TRUE(
      form->reportText().contains(QStringLiteral("Contactos MES Enero 2024 para Ana Prueba")));
  // The heading says what the table is, no longer that it is being made.
  EXPECT_FALSE(form->reportText().contains(QStringLiteral("Calculando")));
  EXPECT_TRUE(form->reportText().contains(QStringLiteral("Ana Prueba (")));
  EXPECT_TRUE(form->reportText().contains(QStringLiteral("Novilunio")));
  // Its print request: the month report in the preview, mirror-margined kind 1.
  ASSERT_TRUE(form->preparePrint());
  EXPECT_EQ(form->printKind(), kPrintLudrixMes);
  EXPECT_GE(form->preview()->pageCount(), 1);
}

}  // namespace
}  // namespace morvelt::testing
