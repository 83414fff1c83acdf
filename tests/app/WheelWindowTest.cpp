/*
 * Starts a whole program against a temporary documents and config folder, then clicks the main
 * window's wheel button. It checks that the wheel window, hidden until then, shows itself and
 * draws the two radices held in the program state. Shutdown must hide it again.
 */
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

TEST(ProgramWheelWindow, TheWheelButtonOpensRadix1AndRadix2) {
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
  // qWaitForWindowExposed waits until the window system has mapped the window, so that the paint
  // below draws on a real surface.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wheel));
  // repaint() paints at once instead of queueing a paint, so the regions checked below come from a
  // paint that has already run.
  wheel->wheel()->repaint();
  // The wheel draws Radix 1 and Radix 2 of the main window: "[ Ahora ]" before any record.
  EXPECT_EQ(wheel->wheel()->input().rx1, &program.state().rx1);
  EXPECT_EQ(wheel->wheel()->input().rx2, &program.state().rx2);
  EXPECT_EQ(program.state().rx1.data.displayName, "[ Ahora ]");
  EXPECT_FALSE(wheel->wheel()->result().regions.empty());
  program.shutdown();
  EXPECT_FALSE(wheel->isVisible());
}

}  // namespace
}  // namespace morvelt
