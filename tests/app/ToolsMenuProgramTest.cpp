// The menu "Herramientas" of the running program: its four windows open from the menu and from
// their keys, and the lunation lists name their eclipses.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "analysis/ui/FormLunaciones.h"
#include "app/Program.h"
#include "app/ProgramTools.h"
#include "common/RecordedMessages.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormPareja.h"
#include "mainwin/ui/FormRevoluciones.h"
#include "mainwin/ui/ToolsMenu.h"
#include "moon/ui/FormEclipses.h"
#include "records/ui/FormIntercambio.h"
#include "tests/core/TempFolder.h"

namespace morvelt {
namespace {

// Same start-up as the other program fixtures, on temporary user folders.
class ProgramTools : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<TProgram>(
        makeFolders(MORVELT_DATA_DIR, dir.file("Documentos"), dir.file("config/Morvelt")),
        messages);
    program->start();
  }
  void TearDown() override { program->shutdown(); }

  testing::TTempFolder dir;
  TRecordedMessages messages;
  std::unique_ptr<TProgram> program;
};

// One expected menu entry: the action's object name, its key, and the object name of the window it
// opens.
struct MenuEntry {
  const char* action;
  QKeySequence key;
  const char* window;
};

TEST_F(ProgramTools, EveryWindowOpensFromTheMenuAndItsKey) {
  ASSERT_NE(program->tools(), nullptr);
  QMenu* menu = program->mainWindow()->findChild<QMenu*>(QStringLiteral("MenuHerramientas"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("&Herramientas"));
  // Listed in menu order, because actions are compared by their index.
  const MenuEntry entries[] = {
      {"ActionShowEclipses", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L), "FormEclipses"},
      {"ActionShowPareja", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C), "FormPareja"},
      {"ActionShowRevoluciones", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_R),
       "FormRevoluciones"},
      {"ActionShowIntercambio", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_I), "FormIntercambio"},
  };
  // Exactly four actions, so the indexes 0 to 3 used in the loop exist.
  ASSERT_EQ(menu->actions().size(), 4);
  // Parallel to entries, in the same order.
  const QWidget* windows[] = {program->tools()->eclipses(), program->tools()->pareja(),
                              program->tools()->revoluciones(), program->tools()->intercambio()};
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    QAction* a = menu->actions()[static_cast<int>(i)];
    EXPECT_EQ(a->objectName(), QString::fromLatin1(entries[i].action));
    EXPECT_EQ(a->shortcut(), entries[i].key);
    // An application-wide shortcut works whichever of the program's windows has the focus.
    EXPECT_EQ(a->shortcutContext(), Qt::ApplicationShortcut);
    ASSERT_NE(windows[i], nullptr);
    EXPECT_EQ(windows[i]->objectName(), QString::fromLatin1(entries[i].window));
    // Each window starts hidden, so visibility afterwards proves the trigger showed it.
    EXPECT_FALSE(windows[i]->isVisible());
    a->trigger();
    EXPECT_TRUE(windows[i]->isVisible()) << entries[i].window;
    // Opened whole on the screen.
    const QRect screen = windows[i]->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(windows[i]->frameGeometry())) << entries[i].window;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramTools, TheLunationWindowNamesTheEclipsesOfItsYear) {
  TFormLunaciones* l = program->lunaciones();
  ASSERT_NE(l, nullptr);
  // Setting the year fills the list, and eclipses are marked "[Eclipse" in the items' text.
  l->year()->setValue(2024);
  int marked = 0;
  for (int i = 0; i < l->list()->count(); ++i)
    if (l->list()->item(i)->text().contains(QStringLiteral("[Eclipse"))) ++marked;
  EXPECT_EQ(marked, 4);  // two solar and two lunar eclipses in 2024
  // The calendar button is enabled once the list has been filled.
  EXPECT_TRUE(l->calendarButton()->isEnabled());
}

}  // namespace
}  // namespace morvelt
