/*
 * Drives the data panel over a small records file that each test builds through
 * testing::TRecordsFile. Widgets are found by object name and clicked or typed into as a user
 * would, and modal windows are answered through whenModal handlers set before the click that opens
 * them. panel() builds and shows the panel lazily, after releasing the fixture's own store, so
 * people added with file.person beforehand are listed. Questions and notices go through messages,
 * which records them and supplies the queued answers. Results are checked on the grid and labels,
 * and by reopening the file in a separate TRecordsStore. ExamplesPanelTest reuses the fixture
 * under another file name.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/DayNumber.h"
#include "mainwin/ui/FormProfileLists.h"
#include "mainwin/ui/PanelData.h"
#include "records/ui/FormCountry.h"
#include "records/ui/FormLugarGeo.h"
#include "records/ui/FormRegistro.h"
#include "tests/records_ui/RecordsFile.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt {
namespace {

using testing::child;
using testing::clickEntry;
using testing::clickRadio;
using testing::retype;
using testing::typeText;
using testing::whenModal;

class PanelDataTest : public ::testing::Test {
 protected:
  explicit PanelDataTest(const std::string& fileName = "Mis_registros.zkd") : file(fileName) {
    // The notice panel is turned on so that NoticeCanBeClosedForGood has something to close.
    state.settings.data.ShowAvisoMain = true;
  }

  // The panel on the file, shown so that clicks land where a user's would.
  TPanelData& panel() {
    // This first call fixes the file. Tests that add people must do it before calling panel().
    if (!panel_) {
      // The fixture's store on the file is closed before the panel opens the same path.
      file.closeStore();
      state.settings.data.FileZKD = file.path;
      panel_ = std::make_unique<TPanelData>(state);
      // A fixed size and a wait until the window is exposed keep the row rectangles that clickRow
      // aims at stable.
      panel_->resize(285, 760);
      panel_->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
      panel_->openDataFile(TResetKind::kLight);
    }
    return *panel_;
  }

  template <class T>
  T* get(const char* name) {
    return child<T>(&panel(), name);
  }

  // Column 4 holds the full name. Row 0 is the "[ Ahora ]" row whenever the normal list is shown.
  QStringList gridNames() {
    QStringList names;
    QTableView* grid = get<QTableView>("SGListReg");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
      names << grid->model()->index(r, 4).data().toString();
    return names;
  }

  void clickRow(int row) {
    QTableView* grid = get<QTableView>("SGListReg");
    // The click goes to the middle of the name cell, in viewport coordinates, so selection follows
    // the mouse path.
    const QRect r = grid->visualRect(grid->model()->index(row, 4));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  }

  void click(const char* name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }

  // The file is read through a fresh store, so the result shows what the panel wrote and not what
  // it shows. Returns the first match, or -1 if there is none.
  std::int32_t onlyPersonNamed(const std::string& nombre) {
    TRecordsStore check;
    check.open(file.path);
    for (const TPersonaItem& p : *check.loadPersonList(false))
      if (p.nombre == nombre) return p.id;
    return -1;
  }

  testing::TRecordsFile file;
  TRecordedMessages messages;
  // The state is built from file's folder, so file must be declared before it, and messages as
  // well.
  TAppState state{makeFolders(file.dir.path().toStdString(), file.dir.path().toStdString(),
                              file.dir.path().toStdString()),
                  messages};
  // Declared last, so the panel is destroyed before the state and messages it uses.
  std::unique_ptr<TPanelData> panel_;
};

// --- a person entered, found, edited and deleted through the windows -----------------------

TEST_F(PanelDataTest, CreateWithANewPlaceInANewCountryThenFindEditAndDelete) {
  // This person is a second record, so the later "all data" and filter checks have a name that
  // must be excluded.
  file.person("Ana", "Ruiz", 2);
  panel();

  // The handler is registered before the click on BitBtnDataNew opens the window. The nested
  // handlers below follow the same order inside it.
  whenModal<TFormRegistro>([](TFormRegistro* w) {
    typeText(child<QLineEdit>(w, "DBEditFN"), QStringLiteral("Zoë"));
    // The apostrophe and the percent sign test quoting in names and in the filter queries.
    typeText(child<QLineEdit>(w, "DBEditLN"), QStringLiteral("D'Alembert 50%"));
    // A new country in the country window.
    whenModal<TFormCountry>([](TFormCountry* c) {
      typeText(child<QLineEdit>(c, "EPais"), QStringLiteral("Côte d'Ivoire"));
      QTest::mouseClick(child<QPushButton>(c, "BtnAdd"), Qt::LeftButton);
      QTest::mouseClick(child<QPushButton>(c, "BtnExit"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(w, "BtnPaises"), Qt::LeftButton);
    // The country just added is picked from the list, so the place window opens with it selected,
    // as checked inside.
    ASSERT_TRUE(clickEntry(child<QListWidget>(w, "LBPaises"), QStringLiteral("Côte")));
    // A new place in it.
    whenModal<TFormLugarGeo>([](TFormLugarGeo* p) {
      typeText(child<QLineEdit>(p, "ENameLugarGeo"), QStringLiteral("Abiyán 'Plateau'"));
      EXPECT_TRUE(child<QListWidget>(p, "LBPaisesLG")->currentItem()->text().contains("Côte"));
      retype(child<QLineEdit>(p, "ELatDecimal"), QStringLiteral("5.3167"));
      retype(child<QLineEdit>(p, "ELonDecimal"), QStringLiteral("-4.0333"));
      QTest::mouseClick(child<QPushButton>(p, "BtnSaveLugarGeo"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(w, "BtnAddLugarGeo"), Qt::LeftButton);
    EXPECT_TRUE(child<QLabel>(w, "LabelLugarGeo")->text().contains("Abiyán 'Plateau'"));
    clickRadio(child<QRadioButton>(w, "RBHoraGMT"));
    child<QLineEdit>(w, "DTPDate")->setText(QStringLiteral("28/02/1890"));
    child<QTimeEdit>(w, "DTPTime")->setTime(QTime(23, 50, 0));
    QTest::mouseClick(child<QPushButton>(w, "BtnGuardar"), Qt::LeftButton);
  });
  click("BitBtnDataNew");
  EXPECT_TRUE(messages.shown.empty());

  // The filter was set to find the new record.
  EXPECT_EQ(get<QLineEdit>("EditFFn")->text(), QStringLiteral("Zoë"));
  // Only the new record is listed, after the fixed "[ Ahora ]" row, because the first-name filter
  // was set to "Zoë".
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]", "Zoë D'Alembert 50%"}));
  const std::int32_t id = onlyPersonNamed("Zoë");
  ASSERT_GT(id, 0);

  // Found again with the name filters from the whole list.
  click("BitBtnAllData");
  // Three rows: "[ Ahora ]", Ana and Zoë.
  EXPECT_EQ(gridNames().size(), 3);
  typeText(get<QLineEdit>("EditFLn"), QStringLiteral("'"));
  EXPECT_EQ(gridNames().size(), 3);  // one character does not query
  typeText(get<QLineEdit>("EditFLn"), QStringLiteral("A"));
  // The field now holds "'A", which matches "D'Alembert" but not "Ruiz".
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]", "Zoë D'Alembert 50%"}));
  retype(get<QLineEdit>("EditFLn"), QStringLiteral("50%"));
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]", "Zoë D'Alembert 50%"}));

  // Edited: the birth time in local time.
  clickRow(1);
  ASSERT_TRUE(get<QPushButton>("BitBtnDataEdit")->isEnabled());
  whenModal<TFormRegistro>([](TFormRegistro* w) {
    EXPECT_EQ(child<QLineEdit>(w, "DBEditFN")->text(), QStringLiteral("Zoë"));
    clickRadio(child<QRadioButton>(w, "RBHoraDHG"));
    child<QTimeEdit>(w, "DTPTime")->setTime(QTime(10, 0, 0));
    QTest::mouseClick(child<QPushButton>(w, "BtnGuardar"), Qt::LeftButton);
  });
  click("BitBtnDataEdit");
  {
    TRecordsStore check;
    check.open(file.path);
    const auto ev = check.evento(check.personaRow(id)->idEventoNatal);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->isGMT, 0);
    // Abidjan keeps the zone 0 of a new place: the local day is the Greenwich day.
    EXPECT_DOUBLE_EQ(ev->dateEvento, encodeDayNumber({1890, 2, 28, 10, 0, 0, 0}));
  }

  // Deleted after two confirmations.
  clickRow(1);
  messages.answers = {true, true};
  click("BitBtnDataDel");
  // Both questions are asked. The first one uppercases the name and counts the one event, the
  // birth, attached to the record.
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(messages.asked[0],
            "¿Deseas eliminar el registro \"ZOË D'ALEMBERT 50%\"?\rEste registro tiene 1 "
            "eventos asociados.");
  EXPECT_EQ(onlyPersonNamed("Zoë"), -1);
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]"}));
  // The label reads listed : total (percent). The "50%" filter now lists none of the one remaining
  // person, Ana.
  EXPECT_EQ(get<QLabel>("LabelInfoData")->text(), QStringLiteral("0 : 1  (0.00%)"));
}

TEST_F(PanelDataTest, GroupPickersWithNegation) {
  file.person("Ana", "A", 3);
  file.person("Bea", "B", 10);
  file.person("Cris", "C", 2);
  file.person("Dani", "D", 0);
  panel();
  // Combo index = group + 1, as the comments on these lines give. Three pickers are set, with
  // group 3 chosen twice.
  get<QComboBox>("CBFilterTag1")->setCurrentIndex(4);   // 3
  get<QComboBox>("CBFilterTag3")->setCurrentIndex(4);   // 3
  get<QComboBox>("CBFilterTag4")->setCurrentIndex(11);  // 10
  // Ana (group 3) and Bea (group 10) match the chosen groups. Cris (2) and Dani (0) do not.
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]", "Ana A", "Bea B"}));
  clickRadio(get<QCheckBox>("CBFilterGrupoNot"));
  // where ismain not in (3,3,10)
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]", "Cris C", "Dani D"}));
  // 2 of 4 people listed gives 50.00%.
  EXPECT_EQ(get<QLabel>("LabelInfoData")->text(), QStringLiteral("2 : 4  (50.00%)"));
  // The pickers are stored in the settings as combo indexes, not as group numbers.
  EXPECT_EQ(state.settings.data.FT1, 4);
  EXPECT_EQ(state.settings.data.FT4, 11);
  clickRadio(get<QRadioButton>("RBGen4"));
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]"}));
}

TEST_F(PanelDataTest, EmptyFileShowsZeroLine) {
  panel();
  // With no people, the label takes a shorter form than the "n : m  (p%)" used elsewhere.
  EXPECT_EQ(get<QLabel>("LabelInfoData")->text(), QStringLiteral("0:0 0%"));
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]"}));
}

TEST_F(PanelDataTest, SelectionWithShiftSAndTheSelectedView) {
  file.person("Ana", "A");
  file.person("Bea", "B");
  panel();
  QTableView* grid = get<QTableView>("SGListReg");
  clickRow(0);
  QTest::keyClick(grid, Qt::Key_S, Qt::ShiftModifier);  // "[ Ahora ]" cannot be marked
  clickRow(2);
  QTest::keyClick(grid, Qt::Key_S, Qt::ShiftModifier);
  // Column 1 shows the mark. Row 2 is Bea, and row 0 stays unmarked.
  EXPECT_EQ(grid->model()->index(2, 1).data().toString(), QStringLiteral("[ ]"));
  EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QString());
  click("SBSelected");
  // The selected view lists only marked records, with no "[ Ahora ]" row, and hides the filter
  // panel. A second click restores both.
  EXPECT_EQ(gridNames(), (QStringList{"Bea B"}));
  EXPECT_FALSE(get<QWidget>("PanelFilter")->isVisible());
  click("SBSelected");
  EXPECT_TRUE(get<QWidget>("PanelFilter")->isVisible());
  click("BitBtnSelectAll");
  // Select all counts the two people; "[ Ahora ]" is not a record.
  EXPECT_EQ(panel().recordList().selection().size(), 2u);
  click("BitBtnSelectNone");
  EXPECT_TRUE(panel().recordList().selection().empty());
}

TEST_F(PanelDataTest, HiddenNamesShowRowNumbers) {
  file.person("Ana", "A");
  panel();
  clickRadio(get<QCheckBox>("CBHideName"));
  // With names hidden, every row, "[ Ahora ]" included, shows "Registro n", counted from 1.
  EXPECT_EQ(gridNames(), (QStringList{"Registro 1", "Registro 2"}));
}

TEST_F(PanelDataTest, GroupMenuAssignsToTheRowOrToAllListedRows) {
  const std::int32_t ana = file.person("Ana", "A");
  const std::int32_t bea = file.person("Bea", "B");
  panel();
  clickRow(1);
  // The menu holds one submenu per range of groups, the first "0-10". Each leaf action carries its
  // group number in data(), which the loop below uses to find 7 and 45.
  auto* menu = get<QMenu>("PopupMenuGrupo");
  QAction* seven = nullptr;
  QAction* fortyFive = nullptr;
  for (QAction* sub : menu->actions()) {
    for (QAction* a : sub->menu()->actions()) {
      if (a->data().toInt() == 7) seven = a;
      if (a->data().toInt() == 45) fortyFive = a;
    }
  }
  ASSERT_NE(seven, nullptr);
  ASSERT_NE(fortyFive, nullptr);
  EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("0-10"));
  seven->trigger();
  // With CBAll off, the group goes only to the current row, with no question.
  EXPECT_TRUE(messages.asked.empty());
  clickRadio(get<QCheckBox>("CBAll"));
  messages.answers = {true};
  fortyFive->trigger();
  ASSERT_EQ(messages.asked.size(), 1u);
  // Counted by people: "[ Ahora ]" is listed but is no record.
  EXPECT_EQ(messages.asked[0], "Desea agregar el grupo 45 a los 2 registros listados?");
  TRecordsStore check;
  check.open(file.path);
  EXPECT_EQ(check.personaRow(ana)->isMain, 45);
  EXPECT_EQ(check.personaRow(bea)->isMain, 45);
  clickRadio(get<QCheckBox>("CBViewGrupo"));
  // Column 3 holds the group and is shown only while CBViewGrupo is checked.
  EXPECT_FALSE(get<QTableView>("SGListReg")->isColumnHidden(3));
}

TEST_F(PanelDataTest, ThirtyFourCharacterFileName) {
  testing::TRecordsFile longName("abcdefghijklmnopqrstuvwxyz0123.zkd");
  // The panel first opens the fixture file. It is then pointed at this file and reopened, so the
  // second store must be closed.
  longName.closeStore();
  panel();
  state.settings.data.FileZKD = longName.path;
  panel().openDataFile(TResetKind::kLight);
  // A 34-character name is shortened in the label like this, while "Nuevo.zkd" in a later test
  // shows whole.
  EXPECT_EQ(get<QLabel>("LabelFile")->text(),
            QStringLiteral("abcdefghijklmnopqrstuvwxyz0123.zk....zkd"));
}

TEST_F(PanelDataTest, MissingFileDisablesTheRecordControlsButNotAbrir) {
  file.closeStore();
  state.settings.data.FileZKD = file.path + ".gone.zkd";
  // This panel is built here without panel(), so it is never shown.
  TPanelData p(state);
  p.openDataFile(TResetKind::kLight);
  EXPECT_FALSE(child<QTableView>(&p, "SGListReg")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(&p, "BitBtnDataNew")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(&p, "BitBtnDlfFileDataCopy")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(&p, "BitBtnDlfFileDataOpen")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(&p, "BitBtnDlfFileDataNew")->isEnabled());
  // A missing file greys out the record controls silently. Only the buttons that open or create a
  // file stay usable.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PanelDataTest, NewAndCopyOpenTheChosenFile) {
  file.person("Ana", "A");
  panel();
  const QString newPath = file.dir.filePath(QStringLiteral("Nuevo.zkd"));
  const QString copyPath = file.dir.filePath(QStringLiteral("Copia.zkd"));
  QString proposed;
  // The chooser stands in for the file dialog. For a copy it records the proposed name and answers
  // copyPath; for a new file it answers newPath.
  panel().setFileChooser([&](TPanelData::TFileAsk ask, const QString&, const QString& name) {
    if (ask == TPanelData::TFileAsk::kCopy) {
      proposed = name;
      return copyPath;
    }
    return newPath;
  });
  int nowRequests = 0;
  // Connected after the first open, so only the two files opened below are counted.
  QObject::connect(&panel(), &TPanelData::nowRequested, [&] { ++nowRequests; });
  click("BitBtnDlfFileDataCopy");
  // The proposed copy name is "Copia_" followed by the current file name.
  EXPECT_EQ(proposed, QStringLiteral("Copia_Mis_registros.zkd"));
  EXPECT_EQ(state.settings.data.FileZKD, copyPath.toStdString());
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]", "Ana A"}));
  click("BitBtnDlfFileDataNew");
  EXPECT_EQ(get<QLabel>("LabelFile")->text(), QStringLiteral("Nuevo.zkd"));
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]"}));
  EXPECT_EQ(nowRequests, 2);
}

class ExamplesPanelTest : public PanelDataTest {
 protected:
  ExamplesPanelTest() : PanelDataTest("Ejemplos_Tundrel_v.02.zkd") {}
};

TEST_F(ExamplesPanelTest, CreatingOrEditingIsRefusedDeletingIsNot) {
  file.person("Ana", "A");
  panel();
  click("BitBtnDataNew");
  ASSERT_EQ(messages.asked.size(), 1u);
  // Create is refused through a question that shows kExamplesRefusal. Edit adds a second one, and
  // delete still works after two confirmations.
  EXPECT_EQ(messages.asked[0], kExamplesRefusal);
  clickRow(1);
  click("BitBtnDataEdit");
  EXPECT_EQ(messages.asked.size(), 2u);
  messages.answers = {true, true};
  click("BitBtnDataDel");
  EXPECT_EQ(gridNames(), (QStringList{"[ Ahora ]"}));
  EXPECT_TRUE(get<QLabel>("LabelAviso")->text().contains("EJEMPLOS"));
}

TEST_F(PanelDataTest, NoticeCanBeClosedForGood) {
  panel();
  EXPECT_TRUE(get<QWidget>("PanelAviso")->isVisible());
  click("BtnCloseAviso");
  EXPECT_FALSE(get<QWidget>("PanelAviso")->isVisible());
  // Closing the notice also clears the setting, so it stays closed.
  EXPECT_FALSE(state.settings.data.ShowAvisoMain);
}

// --- profile lists ------------------------------------------------------------------------

TEST_F(PanelDataTest, ProfileListsAddCalculateLoadAndShow) {
  // Births are added so that calculating the list has charts to compute.
  file.birth(file.person("Ana", "A"));
  file.birth(file.person("Bea", "B"));
  panel();
  click("SBProfileLists");
  TFormProfileLists* w = panel().profileWindow();
  ASSERT_TRUE(w->isVisible());
  // Beside the main window, not over its buttons, and whole on the screen.
  EXPECT_FALSE(w->frameGeometry().intersects(panel().window()->frameGeometry()));
  EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
  // The queued text answer is the name typed when Add asks for a list name.
  messages.textAnswers = {std::string("Familia 'A' 100%")};
  QTest::mouseClick(child<QPushButton>(w, "SBProfileAdd"), Qt::LeftButton);
  auto* box = child<QListWidget>(w, "LBProfile");
  ASSERT_EQ(box->count(), 1);
  // The item shows the name and the record count. Load stays disabled until the list is
  // calculated.
  EXPECT_EQ(box->item(0)->text(), QStringLiteral("   Familia 'A' 100%. [2]"));
  EXPECT_FALSE(child<QPushButton>(w, "SBProfileLoad")->isEnabled());

  // With this box on, calculating shows a timing message, the only one counted below.
  clickRadio(child<QCheckBox>(w, "CBViewInfoCalc"));
  QTest::mouseClick(child<QPushButton>(w, "SBProfileCalc"), Qt::LeftButton);
  // A calculated list gets "*" in its text.
  EXPECT_EQ(box->item(0)->text(), QStringLiteral(" * Familia 'A' 100%. [2]"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("Parámetros astrológicos para 2 registros calculados ", 0),
            0u);
  const TProfileObject& list = panel().recordList().profiles().at(0);
  EXPECT_EQ(list.records[0]->data.nombre, "Ana");
  EXPECT_NE(list.records[0]->astro().planetas[0].lon, 0.0);

  ASSERT_TRUE(child<QPushButton>(w, "SBProfileLoad")->isEnabled());
  QTest::mouseClick(child<QPushButton>(w, "SBProfileLoad"), Qt::LeftButton);
  EXPECT_TRUE(box->item(0)->font().bold());
  auto* view = child<QPushButton>(w, "SBViewLists");
  QTest::mouseClick(view, Qt::LeftButton);
  EXPECT_EQ(view->text(), QStringLiteral("Ocultar Listas"));
  // With the lists shown, the grid lists the loaded list alone, without "[ Ahora ]", and hides the
  // record panel.
  EXPECT_EQ(gridNames(), (QStringList{"Ana A", "Bea B"}));
  EXPECT_FALSE(get<QWidget>("PanelDataReg")->isVisible());
  QTest::mouseClick(view, Qt::LeftButton);
  EXPECT_EQ(view->text(), QStringLiteral("Ver Listas"));
  EXPECT_EQ(gridNames().size(), 3);

  messages.answers = {true, true};
  QTest::mouseClick(child<QPushButton>(w, "SBProfileDel"), Qt::LeftButton);
  // The last of the two questions names the list by its calculated text.
  EXPECT_EQ(messages.asked.back(),
            "CONFIRMA !\r¿Deseas eliminar la lista de parámetros \"* Familia 'A' 100%. [2]\" ?");
  EXPECT_EQ(box->count(), 0);
  // Deleting the loaded list leaves no list loaded (-1).
  EXPECT_EQ(panel().recordList().profiles().loaded(), -1);
}

TEST_F(PanelDataTest, ASixthProfileListIsRefused) {
  panel();
  // Five lists are added straight into the model, so the window's own add has to refuse a sixth.
  for (int i = 0; i < 5; ++i) panel().recordList().profiles().add("L", {1});
  panel().profileWindow()->addList();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Las 5 listas han sido asignadas");
  // The limit is reported before any name is asked for.
  EXPECT_TRUE(messages.asked.empty());
}

}  // namespace
}  // namespace morvelt
