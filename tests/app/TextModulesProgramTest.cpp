// Whisprel, Pallisk, the dignity matrix window and the shortcut list inside the running program.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "analysis/ui/FormDetallesAspectos.h"
#include "analysis/ui/FormFiltrarAspectos.h"
#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/ToolDock.h"
#include "app/Program.h"
#include "common/RecordedMessages.h"
#include "drawing/ui/WheelWidget.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormMatDig.h"
#include "mainwin/ui/MainCharts.h"
#include "moon/ui/FormNocturel.h"
#include "print/ui/FormPreview.h"
#include "tests/core/TempFolder.h"
#include "text/ui/FormPallisk.h"
#include "text/ui/FormWhisprel.h"

namespace morvelt {
namespace {

// Same start-up as the other program fixtures, on temporary user folders.
class ProgramTextModules : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<TProgram>(
        makeFolders(MORVELT_DATA_DIR, dir.file("Documentos"), dir.file("config/Morvelt")),
        messages);
    program->start();
  }
  void TearDown() override { program->shutdown(); }
  TMainCharts& charts() { return *program->mainWindow()->charts(); }
  // Finds a main-window QAction by its object name, or returns nullptr.
  QAction* action(const char* name) {
    return program->mainWindow()->findChild<QAction*>(QString::fromLatin1(name));
  }

  testing::TTempFolder dir;
  TRecordedMessages messages;
  std::unique_ptr<TProgram> program;
};

TEST_F(ProgramTextModules, F12ShowsWhisprelWhichFollowsEveryRefresh) {
  const TFolders& f = program->state().folders;
  EXPECT_TRUE(std::filesystem::exists(f.tundrelDir + "Whisprel/QZV Carta natal esencial.txt"));
  // The charts are loaded first, so the placeholders have values to take.
  charts().startUp();
  QAction* f12 = action("ActionShowWhisprel");
  ASSERT_NE(f12, nullptr);
  EXPECT_EQ(f12->shortcut(), QKeySequence(Qt::Key_F12));
  TFormWhisprel* w = program->whisprel();
  // Bracketed names in the template are replaced by chart values; here the result must start with
  // "Sol en ".
  w->editor()->setPlainText(QStringLiteral("[Sol] en [Sol_sig]"));
  f12->trigger();
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(w->promptView()->toPlainText().startsWith(QStringLiteral("Sol en ")));
  // The refresh order puts Whisprel after Kestrane; a refresh regenerates it.
  const auto names = charts().charts().modules().names();
  const auto k = std::find(names.begin(), names.end(), std::string("Kestrane"));
  const auto wh = std::find(names.begin(), names.end(), std::string("Whisprel"));
  ASSERT_NE(wh, names.end());
  // Compares positions in the module order. If Kestrane were missing, k would be end() and this
  // check would fail.
  EXPECT_LT(k, wh);
  // Clearing first means non-empty text after the refresh can only come from the refresh
  // regenerating it.
  w->promptView()->clear();
  charts().charts().refresh();
  EXPECT_FALSE(w->promptView()->toPlainText().isEmpty());
  // F12 toggles: a second trigger hides Whisprel.
  f12->trigger();
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ProgramTextModules, WhisprelLeavesOutTheAspectKindsKestraneFiltersOut) {
  charts().startUp();
  TFormKestrane* kestrane = program->kestrane();
  // Opens both tool windows, so the filter list and the detail pages exist before the prompt is
  // built.
  for (auto t : {TFormKestrane::kToolFiltrar, TFormKestrane::kToolDetAspectos})
    kestrane->toolButton(t)->click();
  // Lets the tool windows finish their queued updates before the prompt reads them.
  QApplication::processEvents();
  TFormWhisprel* w = program->whisprel();
  w->editor()->setPlainText(QStringLiteral("[aspectos]"));
  action("ActionShowWhisprel")->trigger();
  // Splits the prompt into lines and drops empty ones. It re-reads the view on each call, so it
  // sees every regeneration.
  auto entries = [&] {
    return w->promptView()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  };
  const QStringList before = entries();
  ASSERT_FALSE(before.isEmpty());
  // One entry per line of Kestrane's list "Rx.1".
  EXPECT_EQ(std::size_t(before.size()), kestrane->detallesAspectos()->page(0).lines.size());
  // The kind of the first entry, written between blanks ("1) Sol TRÍGONO Luna.").
  int kind = -1;
  // The kind < 0 condition stops at the first kind found. The surrounding blanks keep a name from
  // matching inside longer words.
  for (int k = 0; k < kAspectKindCount && kind < 0; ++k)
    if (before[0].contains(QString::fromStdString(" " + upperKindName(k) + " "))) kind = k;
  ASSERT_GE(kind, 0) << before[0].toStdString();
  const QString name = QString::fromStdString(" " + upperKindName(kind) + " ");
  // Counts how many entries of that kind the prompt had, so the drop can be checked exactly.
  const auto removed = before.filter(name).size();
  // Unticked in Kestrane's "Filtrar aspectos", the kind leaves the next prompt.
  QListWidgetItem* item = kestrane->filtrarAspectos()->kindList()->item(kind);
  ASSERT_NE(item, nullptr);
  // The item must start ticked, otherwise unticking it would change nothing.
  ASSERT_EQ(item->checkState(), Qt::Checked);
  item->setCheckState(Qt::Unchecked);
  // Regenerates the prompt with the new filter.
  QTest::mouseClick(w->button(QStringLiteral("SBGenerar")), Qt::LeftButton);
  const QStringList after = entries();
  // For example, 12 entries with 3 of this kind must become 9.
  EXPECT_EQ(after.size(), before.size() - removed);
  EXPECT_EQ(std::size_t(after.size()), kestrane->detallesAspectos()->page(0).lines.size());
  EXPECT_TRUE(after.filter(name).isEmpty());
  // The remaining entries are renumbered without gaps, starting at "1) ".
  for (qsizetype i = 0; i < after.size(); ++i)
    EXPECT_TRUE(after[i].startsWith(QString::number(i + 1) + QStringLiteral(") ")))
        << after[i].toStdString();
}

TEST_F(ProgramTextModules, F9AndTheStartUpShowPallisk) {
  EXPECT_FALSE(program->pallisk()->isVisible());
  // Set before the start-up runs, so the start-up leaves Pallisk hidden.
  program->state().settings.apps.ShowPallisk = 0;
  // The spy is connected after the start-up's own handler, so once it has seen the timeout the
  // start-up has run.
  QSignalSpy fired(&charts().startUpTimer(), &QTimer::timeout);
  // A zero interval fires at once instead of after 2 s. wait() runs the event loop for up to 5 s.
  charts().startUpTimer().start(0);
  ASSERT_TRUE(fired.wait(5000));
  EXPECT_FALSE(program->pallisk()->isVisible());
  QAction* f9 = action("ActionShowPallisk");
  ASSERT_NE(f9, nullptr);
  f9->trigger();
  EXPECT_TRUE(program->pallisk()->isVisible());
  // Showing it fills the quote label.
  EXPECT_FALSE(program->pallisk()->quoteLabel()->text().isEmpty());
}

TEST_F(ProgramTextModules, MatDigButtonShowsTheDignityWindowAndItsChangesRecompute) {
  auto* button = program->mainWindow()->findChild<QToolButton*>(QStringLiteral("SBMatDig"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(program->matDig()->isVisible());
  charts().startUp();
  // The refresh count is read after the start-up, so only refreshes caused by the system change
  // are counted.
  const auto before = charts().charts().refreshCount();
  program->matDig()->chooseSystem(4);
  EXPECT_GT(charts().charts().refreshCount(), before);
  program->matDig()->close();
  // Closing the window unchecks its button.
  EXPECT_FALSE(button->isChecked());
}

TEST_F(ProgramTextModules, ModuleButtonsAndShortcutList) {
  for (const char* name : {"SBShowWhisprel", "SBShowPallisk"})
    EXPECT_NE(program->mainWindow()->findChild<QPushButton*>(QString::fromLatin1(name)), nullptr)
        << name;
  auto* help = program->mainWindow()->findChild<QToolButton*>(QStringLiteral("SBAtajos"));
  ASSERT_NE(help, nullptr);
  QTest::mouseClick(help, Qt::LeftButton);
  // The shortcut list is found by object name.
  auto* list = program->mainWindow()->findChild<QWidget*>(QStringLiteral("FormShortcuts"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
}

// The small windows of the main window's buttons opened at the screen's corner, over the main
// window and the very button that toggles them.
TEST_F(ProgramTextModules, SmallWindowsOpenWholeAndLeaveTheirButtonFree) {
  // Each button's object name, with the start of the title of the window it opens.
  const std::pair<const char*, const char*> buttons[] = {{"SBAtajos", "Atajos de teclado"},
                                                         {"SBMatDig", "Matriz de dignidades"},
                                                         {"SBShowCorvath", "Corvath - Efemerides"},
                                                         {"SBShowTovrix", "Selector TOVRIX"},
                                                         {"SBShowGlossane", "Glossane"}};
  for (const auto& [name, title] : buttons) {
    auto* button = program->mainWindow()->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* window = nullptr;
    // Takes the last visible top-level window whose title starts with the prefix. Earlier windows
    // stay open, so the prefixes must tell them apart.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle().startsWith(QString::fromUtf8(title))) window = w;
    ASSERT_NE(window, nullptr) << title;
    // The frame, decorations included, must lie inside the screen area left free by the desktop.
    const QRect frame = window->frameGeometry();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(frame)) << title;
    // Where the screen leaves room right of the button (1366 px do; the test screen may not).
    const QRect pressed(button->mapToGlobal(QPoint(0, 0)), button->size());
    // For example, with the area's right edge at 1365 and the button's at 285, there are 1080 px
    // of room, so a window up to 1080 px wide is checked.
    if (area.right() - pressed.right() >= frame.width()) {
      EXPECT_FALSE(frame.intersects(pressed)) << title;
    }
  }
}

TEST_F(ProgramTextModules, MainWindowKeysReachTheActiveChartWindow) {
  charts().startUp();
  TFormKestrane* k = program->kestrane();
  ASSERT_TRUE(k->isVisible());
  QAction* horizon = action("ActionViewHorizon");
  ASSERT_NE(horizon, nullptr);
  // These main-window actions act on Kestrane because it is the active module after the start-up.
  const bool before = k->state().horizon;
  horizon->trigger();
  EXPECT_NE(k->state().horizon, before);
  const int rx = k->state().rx;
  action("ActionMoveItem")->trigger();
  EXPECT_NE(k->state().rx, rx);
  // The details tool window starts hidden, so becoming visible proves the action opened it.
  EXPECT_FALSE(k->toolWindow(TFormKestrane::kToolDetAspectos)->isVisible());
  action("ActionViewAspDetail")->trigger();
  EXPECT_TRUE(k->toolWindow(TFormKestrane::kToolDetAspectos)->isVisible());

  // Ctrl+L puts the pen on Kestrane's wheel while Kestrane is the active module.
  action("ActionDraw")->trigger();
  EXPECT_TRUE(k->wheel()->freehand());
  action("ActionDraw")->trigger();
  EXPECT_FALSE(k->wheel()->freehand());

  // F6 makes Nocturel the active module: the same keys now act on its window only.
  action("ActionShowNocturel")->trigger();
  TFormNocturel* n = program->nocturel();
  ASSERT_TRUE(n->isVisible());
  EXPECT_EQ(program->activeModule(), TProgram::kModuleNocturel);
  // The window is placed to the right of the main window's column.
  EXPECT_GE(n->x(), TFormMain::kPanelWidth);  // right of the main window's column
  const int kestraneRx = k->state().rx;
  auto* rxGroup = n->findChild<QWidget*>(QStringLiteral("RGFilterRx"));
  ASSERT_NE(rxGroup, nullptr);
  // Takes the first radio button inside the Rx group.
  auto* rx1 = rxGroup->findChild<QRadioButton*>();
  ASSERT_NE(rx1, nullptr);
  const bool wasRx1 = rx1->isChecked();
  action("ActionMoveItem")->trigger();
  EXPECT_NE(rx1->isChecked(), wasRx1);
  // Kestrane's rx is unchanged, so the key reached Nocturel only.
  EXPECT_EQ(k->state().rx, kestraneRx);
  // Zoom toggles between the full zoom and another value.
  action("ActionZoom")->trigger();
  EXPECT_EQ(n->view()->options().zoom, TFormNocturel::kFullZoom);
  action("ActionZoom")->trigger();
  EXPECT_NE(n->view()->options().zoom, TFormNocturel::kFullZoom);
  EXPECT_FALSE(n->itemsWindow()->isVisible());
  action("ActionItems")->trigger();
  EXPECT_TRUE(n->itemsWindow()->isVisible());
  // Its print request: the moon wheel on one page of the preview.
  ASSERT_TRUE(n->preparePrint());
  EXPECT_EQ(n->preview()->pageCount(), 1);

  // Back to Kestrane with F5.
  action("ActionShowKestrane")->trigger();
  EXPECT_EQ(program->activeModule(), TProgram::kModuleKestrane);
  action("ActionMoveItem")->trigger();
  // After F5 the same key moves Kestrane's rx again.
  EXPECT_NE(k->state().rx, kestraneRx);
}

}  // namespace
}  // namespace morvelt
