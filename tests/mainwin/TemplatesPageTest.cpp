// Page "Templates" of the main window driven through its widgets and keys: listing, applying
// (click, F11, loading a record), "Agregar", "Nombre", "Borrar" with answered confirmations.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormRadix.h"
#include "mainwin/ui/MainCharts.h"
#include "mainwin/ui/PageTemplates.h"
#include "tests/core/TempFolder.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt {
namespace {

using testing::child;
using testing::writeBytes;
namespace fs = std::filesystem;

// Radix 2 a solar-arc direction in Koch, natal aspects only.
constexpr const char* kArcoSolar =
    "[Data]\r\nVersion=1.65\r\nItem1Data0=1\r\nItem1Data2=1\r\nItem1Data3=7\r\n"
    "[ViewKestrane]\r\nViewAspDrawNatDin=1\r\nNoArmon=7\r\n";
// Applying this one puts Radix 2's IdData at 0, as the example-page check after clicking "Modelo"
// reads.
constexpr const char* kSimple = "[Data]\r\nVersion=1.65\r\nItem1Data0=0\r\n";

// Each test gets a fresh temporary folder holding a copy of the example records file as Datos.zkd.
// The user folder gets three templates and the examples folder gets two, and a main window is
// built with the templates page installed on it.
class TemplatesPage : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string base = dir.path().toStdString() + "/";
    const std::string file = base + "Datos.zkd";
    // Copied without overwrite, which works because the temporary folder is new for each test.
    fs::copy_file(std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd", file);
    state = std::make_unique<TAppState>(makeFolders(base, base, base), messages);
    state->matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    // resetSettings reads the default rulership matrix, so matDigDefault is set before it.
    resetSettings(state->settings, state->folders, state->matDigDefault);
    state->settings.data.FileZKD = file;
    // The user folders must exist before the template files are written into them.
    createUserFolders(state->folders);
    user = state->folders.userTemplatesDir;
    writeBytes(user + "Arco solar.tdu", kArcoSolar);
    writeBytes(user + "Simple.tdu", kSimple);
    // This file and "Antiguo.tdd" are of older versions. The listing test expects them to be left
    // out of the lists but still on disk.
    writeBytes(user + "905 vieja.tdu", "[Data]\r\nVersion=1.60\r\n");
    writeBytes(state->folders.templatesDir + "Modelo.tdd", kSimple);
    writeBytes(state->folders.templatesDir + "Antiguo.tdd", "[Data]\r\nVersion=1.2\r\n");

    main = std::make_unique<TFormMain>(*state);
    c = main->charts();
    ASSERT_NE(c, nullptr);
    // The start-up timer is stopped so that start-up runs once, at the explicit startUp call
    // below, after the hook and the selection are in place.
    c->startUpTimer().stop();
    page = new TPageTemplates(*state, c->charts(), c->pendrel(), *c->formRadix());
    page->install(*main);
    // Loading a record calls this hook, so each load applies the selected template twice and
    // raises the refresh count by two.
    c->charts().hooks().applySelectedTemplate = [this] { return page->applySelectedTwice(); };
    // No template selected yet: start-up only loads "[ Ahora ]".
    page->list(TPageTemplates::kUserPage)->setCurrentRow(-1);
    // The window must be exposed before the mouse and key events below reach its widgets.
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    c->startUp();
    main->nbData()->setCurrentWidget(page);
  }

  // Clicks the centre of the single exactly matching item on the list's viewport, so the page's
  // own click handling applies the template.
  void clickEntry(int listPage, const QString& text) {
    QListWidget* list = page->list(listPage);
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QRect r = list->visualItemRect(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  QStringList entries(int listPage) const {
    QStringList out;
    for (int i = 0; i < page->list(listPage)->count(); ++i)
      out << page->list(listPage)->item(i)->text();
    return out;
  }

  // Members are destroyed in reverse order: the window goes before the state it was built on, the
  // state before the messages, and the temporary folder last.
  QTemporaryDir dir;
  TRecordedMessages messages;
  std::unique_ptr<TAppState> state;
  std::unique_ptr<TFormMain> main;
  TMainCharts* c = nullptr;
  TPageTemplates* page = nullptr;
  std::string user;
};

// Of the three user files only the two of this version are listed, and "Modelo" is the only
// example. The older files are still on disk afterwards.
TEST_F(TemplatesPage, ListsBothFoldersWithoutTouchingTheMarkedFiles) {
  EXPECT_EQ(entries(TPageTemplates::kUserPage), (QStringList{"Arco solar", "Simple"}));
  EXPECT_EQ(page->countLabel(TPageTemplates::kUserPage)->text(), QStringLiteral("2 plantillas"));
  EXPECT_EQ(entries(TPageTemplates::kExamplePage), QStringList{"Modelo"});
  EXPECT_TRUE(fs::exists(user + "905 vieja.tdu"));
  EXPECT_TRUE(fs::exists(state->folders.templatesDir + "Antiguo.tdd"));
  EXPECT_TRUE(page->pageButton(TPageTemplates::kUserPage)->isChecked());

  // "arc" matches "Arco solar" although the case differs, and the count label follows the filtered
  // list.
  QTest::keyClicks(page->filter(TPageTemplates::kUserPage), QStringLiteral("arc"));
  EXPECT_EQ(entries(TPageTemplates::kUserPage), QStringList{"Arco solar"});
  EXPECT_EQ(page->countLabel(TPageTemplates::kUserPage)->text(), QStringLiteral("1 plantillas"));
  // Every restore group and the "Ahora" box start ticked.
  for (int g = 0; g < kTemplateGroupCount; ++g) EXPECT_TRUE(page->groupBox(g)->isChecked());
  EXPECT_TRUE(page->nowBox()->isChecked());
}

// One click applies the template. Its keys reach the Radix 2 fields and the settings, the charts
// refresh once, and the radix window takes the template's name and version. Rename, delete and
// save are enabled because this is a user template.
TEST_F(TemplatesPage, ClickF11AndRecordLoadsApplyTheSelectedTemplate) {
  const auto before = c->charts().refreshCount();
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Arco solar"));
  EXPECT_EQ(state->radix[1].IdData, 1);
  EXPECT_EQ(state->radix[1].IdDina, kDinArcoSolar);
  EXPECT_EQ(state->settings.data.IdSysHousesDin, 1);
  EXPECT_TRUE(state->settings.kestrane.ViewAspDrawNatDin);
  EXPECT_EQ(state->settings.kestrane.NoArmon, 7);
  EXPECT_EQ(c->charts().refreshCount(), before + 1);
  EXPECT_EQ(c->formRadix()->windowTitle(), QStringLiteral("Arco solar"));
  EXPECT_EQ(c->formRadix()->versionLabel()->text(), QStringLiteral("Versión 1.65"));
  EXPECT_TRUE(page->renameButton()->isEnabled());
  EXPECT_TRUE(page->deleteButton()->isEnabled());
  EXPECT_TRUE(c->formRadix()->saveButton()->isEnabled());
  EXPECT_EQ(state->settings.data.IdListTDU, 0);

  // F11 reads the file again over whatever changed since.
  state->radix[1].IdDina = kDinSimbolica;
  QTest::keyClick(main.get(), Qt::Key_F11);
  EXPECT_EQ(state->radix[1].IdDina, kDinArcoSolar);
  EXPECT_EQ(c->charts().refreshCount(), before + 2);

  // Loading a record with a template selected applies it, twice.
  state->radix[1].IdDina = kDinSimbolica;
  // Row 2, column 4 of the record grid is clicked, then double-clicked to load it; the hook
  // applies the template twice, for two more refreshes.
  auto* grid = child<QTableView>(main.get(), "SGListReg");
  main->nbData()->setCurrentIndex(0);
  const QRect r = grid->visualRect(grid->model()->index(2, 4));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(state->radix[1].IdDina, kDinArcoSolar);
  EXPECT_EQ(c->charts().refreshCount(), before + 4);

  // The example page: applied, but never renamed, deleted or saved over.
  QTest::mouseClick(page->pageButton(TPageTemplates::kExamplePage), Qt::LeftButton);
  clickEntry(TPageTemplates::kExamplePage, QStringLiteral("Modelo"));
  // "Modelo" carries kSimple, so Radix 2's IdData goes back to 0. Example templates keep rename,
  // delete and save disabled.
  EXPECT_EQ(state->radix[1].IdData, 0);
  EXPECT_FALSE(page->renameButton()->isEnabled());
  EXPECT_FALSE(page->deleteButton()->isEnabled());
  EXPECT_FALSE(c->formRadix()->saveButton()->isEnabled());
}

// The file is added after start-up, so the page is listed again to pick it up. A template with
// FechaDinaIsNac set shows with a "* " mark before its name.
TEST_F(TemplatesPage, BirthTemplatePutsTheLoadedRecordsBirthAsTheEvent) {
  writeBytes(user + "Natal.tdu", "[Data]\r\nVersion=1.65\r\nFechaDinaIsNac=1\r\n");
  page->listPage(TPageTemplates::kUserPage);
  EXPECT_EQ(entries(TPageTemplates::kUserPage), (QStringList{"Arco solar", "* Natal", "Simple"}));
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("* Natal"));
  // Loading a record applies the template: its birth, read afresh, becomes the event.
  main->nbData()->setCurrentIndex(0);
  auto* grid = child<QTableView>(main.get(), "SGListReg");
  // Row 3 is loaded. The applied template copies that record's birth date and place into the event
  // and ticks the radix window's birth-event box.
  const QRect r = grid->visualRect(grid->model()->index(3, 4));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_GT(c->charts().loadedId(), 0);
  EXPECT_EQ(state->eventRecord.evento.dateEvento, state->loadedRecord.evento.dateEvento);
  EXPECT_EQ(state->eventRecord.lugar.lat, state->loadedRecord.lugar.lat);
  EXPECT_EQ(state->eventRecord.astro().label, "Nacimiento");
  EXPECT_TRUE(c->formRadix()->birthEventBox()->isChecked());
}

TEST_F(TemplatesPage, UntickedGroupsStayAndAhoraMovesTheEvent) {
  // Unticking Cálculos keeps the Radix 2 fields. The other groups and the ticked "Ahora" box still
  // take effect.
  page->groupBox(kTemplateCalc)->click();  // below the offscreen screen's 600 pixels
  state->eventRecord.evento.dateEvento = 100.0;
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Arco solar"));
  EXPECT_EQ(state->radix[1].IdData, 0);                      // Cálculos not restored
  EXPECT_EQ(state->settings.kestrane.NoArmon, 7);            // the rest was
  EXPECT_GT(state->eventRecord.evento.dateEvento, 40000.0);  // "Ahora": the present moment
}

// The radix window's add button asks for a name through the queued text answer. It writes the
// current state, with NoArmon 9, into a new user file, then lists the folder again in name order.
TEST_F(TemplatesPage, AgregarRenameAndDelete) {
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Arco solar"));
  state->settings.kestrane.NoArmon = 9;
  c->formRadix()->show();
  messages.textAnswers = {std::string("Mi copia")};
  QTest::mouseClick(c->formRadix()->addButton(), Qt::LeftButton);
  ASSERT_TRUE(fs::exists(user + "Mi copia.tdu"));
  EXPECT_EQ(messages.asked.back(), "Nombre de la nueva plantilla");
  EXPECT_EQ(entries(TPageTemplates::kUserPage), (QStringList{"Arco solar", "Mi copia", "Simple"}));
  EXPECT_FALSE(c->formRadix()->saveButton()->isEnabled());
  TIniFile ini;
  ASSERT_TRUE(ini.load(user + "Mi copia.tdu"));
  EXPECT_EQ(ini.readInteger("ViewKestrane", "NoArmon", 0), 9);

  // Saving onto an existing name asks first; "No" leaves the file alone.
  messages.textAnswers = {std::string("Simple")};
  messages.answers = {false};
  QTest::mouseClick(c->formRadix()->addButton(), Qt::LeftButton);
  EXPECT_EQ(messages.asked.back(), "Ya existe la plantilla \"Simple \". Deseas sobre escribirla ?");
  EXPECT_EQ(testing::readBytes(user + "Simple.tdu"), kSimple);

  // A name that would leave the folder is refused.
  messages.textAnswers = {std::string("../fuera")};
  QTest::mouseClick(c->formRadix()->addButton(), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(state->folders.tundrelDir + "fuera.tdu"));
  EXPECT_EQ(messages.shown.back().text, kMsgInvalidTemplateName);

  // Rename onto an existing name: refused with its message.
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Mi copia"));
  messages.textAnswers = {std::string("Simple")};
  QTest::mouseClick(page->renameButton(), Qt::LeftButton);
  EXPECT_EQ(messages.shown.back().text,
            "Ya existe la plantilla \"Simple\".\r\rEspecifica otro nombre de plantilla.");
  EXPECT_TRUE(fs::exists(user + "Mi copia.tdu"));
  EXPECT_FALSE(c->formRadix()->saveButton()->isEnabled());

  // The rename moves the file and lists the folder again: "Armónicos" sorts after "Arco" because
  // "m" comes after "c".
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Mi copia"));
  messages.textAnswers = {std::string("Armónicos 9")};
  QTest::mouseClick(page->renameButton(), Qt::LeftButton);
  EXPECT_FALSE(fs::exists(user + "Mi copia.tdu"));
  EXPECT_TRUE(fs::exists(user + "Armónicos 9.tdu"));
  EXPECT_EQ(entries(TPageTemplates::kUserPage),
            (QStringList{"Arco solar", QStringLiteral("Armónicos 9"), "Simple"}));

  // Delete: two questions; a "No" to the second keeps the file.
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Armónicos 9"));
  // The first "yes" and second "no" keep the file. The second try answers both with "yes" and
  // checks that exactly two questions were added.
  messages.answers = {true, false};
  QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
  EXPECT_TRUE(fs::exists(user + "Armónicos 9.tdu"));
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Armónicos 9"));
  messages.answers = {true, true};
  const auto asked = messages.asked.size();
  QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
  ASSERT_EQ(messages.asked.size(), asked + 2);
  EXPECT_EQ(messages.asked[asked], "Deseas eliminar la plantilla \r\rArmónicos 9 ?");
  EXPECT_EQ(messages.asked[asked + 1], "Confirmar. Deseas eliminar la plantilla \r\rArmónicos 9 ?");
  EXPECT_FALSE(fs::exists(user + "Armónicos 9.tdu"));
  EXPECT_EQ(entries(TPageTemplates::kUserPage), (QStringList{"Arco solar", "Simple"}));
  EXPECT_FALSE(c->formRadix()->saveButton()->isEnabled());
}

// Saving writes the current state into the user template applied last. The Version key of this
// version stays in the file.
TEST_F(TemplatesPage, GuardarWritesIntoTheAppliedUserTemplate) {
  clickEntry(TPageTemplates::kUserPage, QStringLiteral("Simple"));
  state->settings.kestrane.NoArmon = 11;
  QTest::mouseClick(c->formRadix()->saveButton(), Qt::LeftButton);
  TIniFile ini;
  ASSERT_TRUE(ini.load(user + "Simple.tdu"));
  EXPECT_EQ(ini.readInteger("ViewKestrane", "NoArmon", 0), 11);
  EXPECT_EQ(ini.readString("Data", "Version", ""), "1.65");
}

// F4 moves between the first tab and the templates page. With the "Shift F4" box ticked, F4 always
// opens the templates and Shift+F4 goes back to the first tab.
TEST_F(TemplatesPage, F4SwitchesPagesAndVerShowsTheRadixWindow) {
  QTabWidget* book = main->nbData();
  book->setCurrentIndex(0);
  QTest::keyClick(main.get(), Qt::Key_F4);
  EXPECT_EQ(book->currentWidget(), page);
  QTest::keyClick(main.get(), Qt::Key_F4);
  EXPECT_EQ(book->currentIndex(), 0);
  book->setCurrentWidget(page);
  page->shiftF4Box()->click();  // the offscreen screen is too short to reach it with the mouse
  QTest::keyClick(main.get(), Qt::Key_F4);
  EXPECT_EQ(book->currentWidget(), page);  // "Shift F4": F4 always goes to the templates
  QTest::keyClick(main.get(), Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_EQ(book->currentIndex(), 0);
  // The main window's own module button does what F4 does.
  QTest::mouseClick(child<QPushButton>(main.get(), "SBShowMorvelt"), Qt::LeftButton);
  EXPECT_EQ(book->currentWidget(), page);

  book->setCurrentWidget(page);
  // The view button shows the radix window with its add button enabled. Closing that window
  // unchecks the button again.
  QTest::mouseClick(page->viewButton(), Qt::LeftButton);
  EXPECT_TRUE(c->formRadix()->isVisible());
  EXPECT_TRUE(c->formRadix()->addButton()->isEnabled());
  c->formRadix()->close();
  EXPECT_FALSE(page->viewButton()->isChecked());
}

}  // namespace
}  // namespace morvelt
