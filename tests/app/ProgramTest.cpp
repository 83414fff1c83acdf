/*
 * Checks the TProgram life cycle on temporary folders. A first start creates the user folders and
 * copied files, registers the glyph font, and opens a narrow main window at the screen's top-left
 * corner. The records file named in the settings decides whether the data page is enabled, and how
 * its name is shown. Closing saves the settings once, shows a closing notice, and releases the
 * font; a settings folder that cannot be written gives one error message. Each test builds its own
 * program, so settings files can be written before start().
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "app/Program.h"
#include "common/RecordedMessages.h"
#include "common/ui/FormAviso.h"
#include "drawing/GlyphFont.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/PanelData.h"
#include "tests/core/TempFolder.h"

namespace morvelt {
namespace {

using testing::readBytes;
using testing::TTempFolder;
using testing::writeBytes;

// Has no SetUp: each test constructs its own TProgram, after preparing its folders or settings
// file if it needs to.
class ProgramLife : public ::testing::Test {
 protected:
  // Builds a new TFolders from the temporary folder on every call; tests that change paths work on
  // their own copy.
  TFolders folders() const {
    return makeFolders(MORVELT_DATA_DIR, dir.file("Documentos"), dir.file("config/Morvelt"));
  }

  TTempFolder dir;
  TRecordedMessages messages;
};

TEST_F(ProgramLife, FirstRunCreatesTheFoldersAndOpensTheMainWindowAtTheTopLeft) {
  TProgram program(folders(), messages);
  program.start();
  const TFolders& f = program.state().folders;
  EXPECT_TRUE(std::filesystem::is_directory(f.archetypesDir));
  EXPECT_TRUE(std::filesystem::exists(f.templatesDir + "DataAspNatDin.dat"));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(program.state().settings.data.IdSysHousesNat, 0);
  EXPECT_EQ(program.state().settings.aspNat[0].orb, 8.0);  // from the shipped set
  EXPECT_TRUE(program.fontRegistered());
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Glyvane")));

  TFormMain* w = program.mainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  const QRect screen = w->screen()->geometry();
  // The frame, decorations included, sits at the screen's corner.
  EXPECT_EQ(w->frameGeometry().topLeft(), screen.topLeft());
  // 98% of the screen height, truncated: for a 1080 px screen, 1058.4 becomes 1058.
  EXPECT_EQ(w->height(), static_cast<int>(screen.height() * 0.98));
  EXPECT_EQ(w->panelMain()->width(), 285);
  // The window is 8 px wider than its 285 px main panel.
  EXPECT_EQ(w->width(), 285 + 8);
  EXPECT_EQ(w->labelTitle()->text(), "Morvelt");
  EXPECT_FALSE(w->labelVersion()->text().isEmpty());
  EXPECT_EQ(w->nbData()->tabText(0), "Data");
  // The example records file was copied on this first run and is the file shown.
  EXPECT_TRUE(std::filesystem::exists(f.tundrelDir + "Ejemplos_Tundrel_v.02.zkd"));
  EXPECT_EQ(w->labelFile()->text(), "Ejemplos_Tundrel_v.02.zkd");
  EXPECT_TRUE(w->pageData()->isEnabled());
  program.shutdown();
}

TEST_F(ProgramLife, RecordsFileThatIsGoneLeavesTheDataPageDisabled) {
  const TFolders f = folders();
  // Creates the user folders first, so the settings file can be written into the config folder.
  createUserFolders(f);
  // The settings name a records file that is never created.
  writeBytes(f.settingsFile, "[Data]\r\nFileZKD=" + f.tundrelDir + "borrado.zkd\r\n");
  TProgram program(f, messages);
  program.start();
  EXPECT_EQ(program.mainWindow()->labelFile()->text(), "borrado.zkd");
  // The record controls are disabled; "Abrir" stays usable to choose another file.
  TPanelData* data = program.mainWindow()->panelData();
  EXPECT_FALSE(data->grid()->isEnabled());
  EXPECT_FALSE(data->findChild<QPushButton*>("BitBtnDataNew")->isEnabled());
  EXPECT_TRUE(data->findChild<QPushButton*>("BitBtnDlfFileDataOpen")->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
  program.shutdown();
}

TEST_F(ProgramLife, AnExistingRecordsFileEnablesTheDataPageWithItsShortenedName) {
  const TFolders f = folders();
  createUserFolders(f);
  const std::string records = f.tundrelDir + "Registros_de_la_familia_y_amigos_2024.zkd";
  // A single byte is enough, because only the file's existence is checked.
  writeBytes(records, "x");
  writeBytes(f.settingsFile, "[Data]\r\nFileZKD=" + records + "\r\n");
  TProgram program(f, messages);
  program.start();
  // The 37-character stem keeps its first 33 characters, followed by "..." and the extension.
  EXPECT_EQ(program.mainWindow()->labelFile()->text(), "Registros_de_la_familia_y_amigos_....zkd");
  EXPECT_TRUE(program.mainWindow()->pageData()->isEnabled());
  program.shutdown();
}

TEST_F(ProgramLife, ClosingTheMainWindowSavesOnceAndReleasesTheFont) {
  TProgram program(folders(), messages);
  program.start();
  program.state().settings.data.AboutUser = "Ana Peña";
  // close() returns true when the close was accepted.
  ASSERT_TRUE(program.mainWindow()->close());

  EXPECT_TRUE(program.shutDown());
  EXPECT_FALSE(program.mainWindow()->isVisible());
  EXPECT_EQ(program.aviso()->text(), "\n\nUn momento. Cerrando Morvelt !");
  EXPECT_EQ(program.aviso()->size(), QSize(450, 100));
  EXPECT_FALSE(program.fontRegistered());
  EXPECT_FALSE(glyphFontRegistered());
  const std::string saved = readBytes(program.state().folders.settingsFile);
  // The literal is split because hex escapes are greedy: "\xF1a" would read as one escape. The
  // name is stored with a single byte for the ñ.
  EXPECT_NE(saved.find("AboutUser=Ana Pe\xF1"
                       "a\r\n"),
            std::string::npos);

  // The second shutdown path after the event loop must not write again.
  program.state().settings.data.AboutUser = "otro";
  // A changed value at this point shows whether shutdown() writes again.
  program.shutdown();
  EXPECT_EQ(readBytes(program.state().folders.settingsFile), saved);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramLife, ClosingEndsTheEventLoopWithCodeZero) {
  TProgram program(folders(), messages);
  program.start();
  // Closes the main window once the event loop runs. The 10 s timer exits with 7, so a return of 0
  // means the close ended the loop.
  QTimer::singleShot(0, program.mainWindow(), [&] { program.mainWindow()->close(); });
  QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });  // never hang the suite
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(program.state().saved);
}

TEST_F(ProgramLife, SettingsFolderThatCannotBeWrittenIsToldInSpanish) {
  TFolders f = folders();
  // A plain file named "bloqueado" means the config folder can be neither created nor written to.
  writeBytes(dir.file("bloqueado"), "a file, not a folder");
  f.configDir = dir.file("bloqueado/");
  f.settingsFile = f.configDir + kSettingsFileName;
  TProgram program(f, messages);
  program.start();
  // Drops the folder warning from start-up, so only the save error is counted.
  messages.shown.clear();  // the folder warning of start-up
  program.mainWindow()->close();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, TMessageKind::kError);
  EXPECT_NE(messages.shown[0].text.find("No se pudo guardar la configuración"), std::string::npos);
  // shutDown() still returns true after the save failed.
  EXPECT_TRUE(program.shutDown());
}

}  // namespace
}  // namespace morvelt
