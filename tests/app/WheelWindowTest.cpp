#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/Program.h"
#include "common/RecordedMessages.h"
#include "drawing/ui/FormWheel.h"
#include "mainwin/ui/FormMain.h"
#include "tests/core/TempFolder.h"

namespace morvelt {
namespace {

TEST(ProgramWheelWindow, TheWheelButtonOpensTheChartOfTheMoment) {
  testing::TTempFolder dir;
  TRecordedMessages messages;
  TProgram program(
      makeFolders(MORVELT_DATA_DIR, dir.file("Documentos"), dir.file("config/Morvelt")), messages);
  program.start();
  auto* button = program.mainWindow()->findChild<QPushButton*>(QStringLiteral("SBRueda"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Rueda"));
  ASSERT_NE(program.wheelWindow(), nullptr);
  EXPECT_FALSE(program.wheelWindow()->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  TFormWheel* wheel = program.wheelWindow();
  EXPECT_TRUE(wheel->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wheel));
  wheel->wheel()->repaint();
  EXPECT_EQ(wheel->wheel()->input().rx1, &wheel->chartOfTheMoment());
  EXPECT_EQ(wheel->chartOfTheMoment().data.displayName, "[ Ahora ]");
  EXPECT_FALSE(wheel->wheel()->result().regions.empty());
  program.shutdown();
  EXPECT_FALSE(wheel->isVisible());
}

}  // namespace
}  // namespace morvelt
