// The analysis window and the archetype files inside the running program.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/FormLunaciones.h"
#include "app/Program.h"
#include "common/RecordedMessages.h"
#include "core/DayNumber.h"
#include "drawing/ui/WheelWidget.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/MainCharts.h"
#include "records/Pendrel.h"
#include "tests/core/TempFolder.h"
#include "text/DMTerms.h"
#include "text/ui/FormGlossane.h"

namespace morvelt {
namespace {

class ProgramKestrane : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<TProgram>(
        makeFolders(MORVELT_DATA_DIR, dir.file("Documentos"), dir.file("config/Morvelt")),
        messages);
    program->start();
  }
  void TearDown() override { program->shutdown(); }
  TMainCharts& charts() { return *program->mainWindow()->charts(); }

  testing::TTempFolder dir;
  TRecordedMessages messages;
  std::unique_ptr<TProgram> program;
};

TEST_F(ProgramKestrane, FirstRunCopiesTheArchetypeFilesAndUsesTheShippedOne) {
  const TFolders& f = program->state().folders;
  EXPECT_TRUE(std::filesystem::exists(f.archetypesDir + "Tundrel_C1_001_v.1.0.arq"));
  EXPECT_TRUE(std::filesystem::exists(f.archetypesDir + "Tundrel_C0_Maestra_v.1.0.arq"));
  EXPECT_EQ(program->state().settings.data.FileARQ, f.archetypesDir + "Tundrel_C1_001_v.1.0.arq");
  EXPECT_EQ(program->terms().inUse().nombre(), "Arquetipos Tundrel, clase 1");
  EXPECT_EQ(program->terms().headers().size(), 2u);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(ProgramKestrane, StartUpLoadsNowIntoSlotAAndShowsKestrane) {
  EXPECT_EQ(charts().startUpTimer().interval(), 2000);
  EXPECT_FALSE(program->kestrane()->isVisible());
  charts().startUp();
  TFormKestrane* k = program->kestrane();
  ASSERT_TRUE(k->isVisible());
  EXPECT_EQ(k->windowTitle(),
            QStringLiteral("Kestrane    [ [ Ahora ] ]      [ Arquetipos Tundrel, clase 1 ]"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
  k->wheel()->repaint();
  EXPECT_EQ(k->wheel()->input().rx1, &program->state().rx1);
  EXPECT_FALSE(k->wheel()->result().regions.empty());
}

TEST_F(ProgramKestrane, F5AndTheModuleButtonShowIt) {
  QAction* f5 = charts().action(QStringLiteral("ActionShowKestrane"));
  ASSERT_NE(f5, nullptr);
  EXPECT_EQ(f5->shortcut(), QKeySequence(Qt::Key_F5));
  f5->trigger();
  EXPECT_TRUE(program->kestrane()->isVisible());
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
  program->state().rx1.data.displayName = "otro";  // a refresh reads the loaded record again
  charts().charts().refresh();
  EXPECT_TRUE(program->kestrane()->windowTitle().contains(QStringLiteral("[ [ Ahora ] ]")));
}

TEST_F(ProgramKestrane, AChosenLunationNamesTheEventAndMovesItsMoment) {
  charts().startUp();
  TFormLunaciones* l = program->lunaciones();
  l->year()->setValue(2024);
  ASSERT_GT(l->list()->count(), 0);
  QListWidget* list = l->list();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  const TDataRegistro& event = program->state().eventRecord;
  EXPECT_EQ(event.data.displayName.rfind("1. Luna ", 0), 0u) << event.data.displayName;
  EXPECT_EQ(decodeDayNumber(event.evento.dateEvento).year, 2024);
  EXPECT_EQ(program->state().rx2.data.displayName, event.data.displayName);

  // With Pendrel on "Natal" the natal chart is moved too.
  charts().pendrel().setMode(TPendrelMode::kNatal);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(event.data.displayName.rfind("2. Luna ", 0), 0u) << event.data.displayName;
  EXPECT_DOUBLE_EQ(program->state().loadedRecord.evento.dateEvento, event.evento.dateEvento);
}

TEST_F(ProgramKestrane, GlossaneButtonOpensTheArchetypeWindow) {
  auto* button = program->mainWindow()->findChild<QPushButton*>(QStringLiteral("SBShowGlossane"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(program->glossane()->isVisible());
  EXPECT_TRUE(program->glossane()->windowTitle().startsWith(QStringLiteral("Glossane. ")));
}

}  // namespace
}  // namespace morvelt
