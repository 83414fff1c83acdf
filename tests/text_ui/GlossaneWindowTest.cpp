// The Glossane window driven by mouse and keyboard.

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <deque>

#include "common/ChoiceQuestion.h"
#include "common/RecordedMessages.h"
#include "core/AtomicFile.h"
#include "core/Folders.h"
#include "core/Settings.h"
#include "tests/records_ui/WindowDriving.h"
#include "tests/text/ArchetypeFixture.h"
#include "text/ui/FormGlossane.h"

namespace morvelt::testing {
namespace {

// Recorded messages that also answer the three-way questions, from a queue.
class TChoiceMessages : public TRecordedMessages, public IChoiceQuestion {
 public:
  // Records every question asked, then answers with the front of the queue and removes it. An
  // empty queue answers -1, so an unexpected second question shows up as -1 rather than as a
  // reused answer.
  int askChoice(const std::string& text, const std::vector<std::string>&) override {
    asked.push_back(text);
    if (choices.empty()) return -1;
    const int c = choices.front();
    choices.pop_front();
    return c;
  }
  // Queued answers, one per expected question; the loop test below reads 2 as "Cancelar", 1 as
  // "Descartar" and 0 as "Guardar".
  std::deque<int> choices;
};

// Fixture with two archetype files in a temporary folder: a class 0 file, which the window treats
// as a master, and a class 1 file that can be edited.
class GlossaneWindow : public ArchetypeFolder {
 protected:
  void SetUp() override {
    master = make("a_maestra.arq", sampleInfo(0, 0, "ana"));
    editable = make("b_editable.arq", sampleInfo(1, 1));
    folders = makeFolders(MORVELT_DATA_DIR, folder.path(), folder.path());
    settings.data.AboutUser = "luis";
    terms.setFolder(folder.path());
    // The form is given terms, settings, folders and messages, all fixture members. It is declared
    // last among the members, so it is destroyed first, before the objects it was given.
    form = std::make_unique<TFormGlossane>(terms, settings, folders, messages);
    form->resize(1000, 620);
    form->show();
  }
  // Selects the class radio button first, so that the file list holds that class's files, then
  // clicks the file by its shown name. A failed ASSERT here only leaves this helper, not the
  // calling test.
  void openFile(int clase, const QString& name) {
    clickRadio(form->radioClass(clase));
    ASSERT_TRUE(clickEntry(form->listFiles(), name));
  }

  std::string master, editable;
  TFolders folders;
  TSettings settings;
  TDM_Terms terms;
  TChoiceMessages messages;
  std::unique_ptr<TFormGlossane> form;
};

// A file with a name of 100,000 characters does not make the window as wide as the name.
TEST_F(GlossaneWindow, AHugeNameIsShortenedAndNeverSizesTheWindow) {
  TInfoPlantillaArq info = sampleInfo(1, 1);
  info.Nombre = std::string(100000, 'N');
  info.Autor = std::string(100000, 'A');
  make("c_largo.arq", info);
  // The file was created after the form scanned the folder, so the list has to be rebuilt before
  // the new entry can appear.
  form->rescan();
  clickRadio(form->radioClass(1));
  // Takes the last entry of the class 1 list as the new long-named file; its shown text is capped
  // at 80 characters.
  const QString shown = form->listFiles()->item(form->listFiles()->count() - 1)->text();
  EXPECT_LE(shown.size(), 80);
  ASSERT_TRUE(clickEntry(form->listFiles(), shown));
  EXPECT_LE(form->labelNombre()->text().size(), 80);
  // Neither size hint may follow the 100,000-character name and author; the width must stay below
  // 1400.
  EXPECT_LT(form->minimumSizeHint().width(), 1400);
  EXPECT_LT(form->sizeHint().width(), 1400);
}

TEST_F(GlossaneWindow, StartsWithNoClassAndAskForAFile) {
  EXPECT_FALSE(form->radioClass(0)->isChecked());
  EXPECT_FALSE(form->radioClass(1)->isChecked());
  EXPECT_EQ(form->listFiles()->count(), 0);
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Glossane. Versión ")));
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" [ -seleccione archivo ARQ- ]")));
  EXPECT_FALSE(form->buttonExport()->isEnabled());
}

TEST_F(GlossaneWindow, OpeningAFileShowsItsHeaderTablesAndFirstRow) {
  openFile(1, QStringLiteral("Prueba clase 1"));
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[b_editable.arq]")));
  EXPECT_EQ(form->labelNombre()->text(), QStringLiteral("Prueba clase 1"));
  EXPECT_EQ(form->labelAutor()->text(), QStringLiteral("Autora"));
  EXPECT_EQ(form->labelArchivo()->text(), QStringLiteral("b_editable.arq"));
  EXPECT_EQ(form->labelVersion()->text(), QStringLiteral("2.1"));
  EXPECT_TRUE(form->labelUrl()->text().contains(QStringLiteral("https://example.org/arq")));
  EXPECT_EQ(
      form->labelStatus()->text(),
      QStringLiteral("Se permite COPIAR. Se permite EDITAR.\nINFO Plantilla SIEMPRE visible."));
  // Opening selects the first table and its row 0. That row is shown read-only, and Save stays
  // disabled until some text is changed.
  EXPECT_EQ(form->listTables()->count(), kArqTableCount);
  EXPECT_EQ(form->listTables()->currentItem()->text(), QStringLiteral("Aspectos_01"));
  EXPECT_EQ(form->listRows()->currentRow(), 0);
  EXPECT_EQ(form->editor()->toPlainText(), QStringLiteral("Aspectos_01 fila 0"));
  EXPECT_TRUE(form->editor()->isReadOnly());
  EXPECT_FALSE(form->buttonSave()->isEnabled());
}

TEST_F(GlossaneWindow, TypingAndSavingStoresTheCleanedText) {
  openFile(1, QStringLiteral("Prueba clase 1"));
  ASSERT_TRUE(clickEntry(form->listTables(), QStringLiteral("Signos_02")));
  ASSERT_TRUE(clickEntry(form->listRows(), QStringLiteral("Título 5")));
  EXPECT_FALSE(form->editor()->isReadOnly());
  // The family view shows the same row of the neighbouring table, Signos_03, along with the edited
  // one.
  EXPECT_NE(form->familyView()->toPlainText().indexOf(
                QStringLiteral("Tabla Signos_03:\nSignos_03 fila 5.")),
            -1);
  EXPECT_FALSE(form->buttonSave()->isEnabled());
  // Worked example: "  Servicio atento " followed by Return is stored as "Servicio atento\n". The
  // outer spaces are dropped and the newline typed at the end is kept.
  retype(form->editor(), QStringLiteral("  Servicio atento "));
  QTest::keyClick(form->editor(), Qt::Key_Return);
  ASSERT_TRUE(form->buttonSave()->isEnabled());
  QTest::mouseClick(form->buttonSave(), Qt::LeftButton);
  // A successful save disables Save again until the next change.
  EXPECT_FALSE(form->buttonSave()->isEnabled());
  EXPECT_NE(form->familyView()->toPlainText().indexOf(
                QStringLiteral("Tabla Signos_02:\nServicio atento\n.")),
            -1);
  // The file is reopened from disk, so the check covers what was written and not only what is
  // displayed.
  TArchetypeFile f;
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  EXPECT_EQ(f.rows("Signos_02")[5].text, "Servicio atento\n");
}

// Choosing another entry with an edited text asks first: "Cancelar" stays on the edited entry
// with its text, "Descartar" leaves the file as it was, "Guardar" writes the text.
TEST_F(GlossaneWindow, AnEditedTextIsNeverDroppedUnasked) {
  openFile(1, QStringLiteral("Prueba clase 1"));
  ASSERT_TRUE(clickEntry(form->listTables(), QStringLiteral("Signos_02")));
  const struct {
    int choice;
    const char* kept;  // how the file's text of row 5 begins afterwards
    bool stays;        // the list and the editor stay on row 5
  } cases[] = {
      {2, "Signos_02 fila 5", true}, {1, "Signos_02 fila 5", false}, {0, "Texto nuevo", false}};
  for (const auto& c : cases) {
    // Each round starts by selecting row 5 again, because the round before may have left the list
    // on row 6.
    ASSERT_TRUE(clickEntry(form->listRows(), QStringLiteral("Título 5")));
    retype(form->editor(), QStringLiteral("Texto nuevo"));
    ASSERT_TRUE(form->buttonSave()->isEnabled());
    // Exactly one answer is queued, and the recorded question count must grow by one, so each
    // click asks exactly once.
    messages.choices = {c.choice};
    const std::size_t asked = messages.asked.size();
    // Refused ("Cancelar"), the click does not move the list.
    clickEntry(form->listRows(), QStringLiteral("Título 6"));
    ASSERT_EQ(messages.asked.size(), asked + 1) << c.choice;
    EXPECT_EQ(form->listRows()->currentRow(), c.stays ? 5 : 6) << c.choice;
    if (c.stays) EXPECT_EQ(form->editor()->toPlainText(), QStringLiteral("Texto nuevo"));
    TArchetypeFile f;
    ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
    // rfind with position 0 is a starts-with test: the stored row 5 text must begin with the
    // expected prefix.
    EXPECT_EQ(f.rows("Signos_02")[5].text.rfind(c.kept, 0), 0u) << c.choice;
  }
}

TEST_F(GlossaneWindow, AnEmptyEditorCannotBeSaved) {
  openFile(1, QStringLiteral("Prueba clase 1"));
  ASSERT_TRUE(clickEntry(form->listRows(), QStringLiteral("Título 3")));
  retype(form->editor(), QStringLiteral("x"));
  EXPECT_TRUE(form->buttonSave()->isEnabled());
  // Backspace removes the only character typed; an empty editor disables Save even though the text
  // differs from the stored one.
  QTest::keyClick(form->editor(), Qt::Key_Backspace);
  EXPECT_FALSE(form->buttonSave()->isEnabled());
}

TEST_F(GlossaneWindow, MasterFileNeverEnablesSaving) {
  openFile(0, QStringLiteral("Prueba clase 0"));
  EXPECT_EQ(form->labelStatus()->text(),
            QStringLiteral("Plantilla maestra. No se permite EDITAR. Solo COPIAR."));
  ASSERT_TRUE(clickEntry(form->listRows(), QStringLiteral("Título 1")));
  retype(form->editor(), QStringLiteral("otro texto"));
  // A master file keeps Save disabled even after its text has been changed.
  EXPECT_FALSE(form->buttonSave()->isEnabled());
}

TEST_F(GlossaneWindow, EditorKeepsAtMost500Characters) {
  openFile(1, QStringLiteral("Prueba clase 1"));
  ASSERT_TRUE(clickEntry(form->listRows(), QStringLiteral("Título 2")));
  form->editor()->setFocus();
  form->editor()->selectAll();
  // Inserting 600 characters over the whole selection must leave exactly kArqEditorMaxLength
  // characters.
  form->editor()->insertPlainText(QString(600, QLatin1Char('a')));
  EXPECT_EQ(form->editor()->toPlainText().size(), kArqEditorMaxLength);
}

TEST_F(GlossaneWindow, ExportAndImportButtonsRoundTrip) {
  openFile(1, QStringLiteral("Prueba clase 1"));
  // Export writes Plantilla.txt into the test folder, and exportPath() reports that path.
  QTest::mouseClick(form->buttonExport(), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(form->exportPath().toStdString()));
  EXPECT_EQ(form->exportPath().toStdString(), folder.file("Plantilla.txt"));

  // Another file's texts come in through the import: the exported file, changed by hand.
  std::string bytes;
  ASSERT_TRUE(readWholeFile(folder.file("Plantilla.txt"), bytes));
  const std::string from = "Signos_01;s;0;T\xedtulo 0;Signos_01 fila 0";
  // The escaped "\;" in the import file stands for a literal ';' inside the text field, so row 0
  // must be stored as "Arranque;brusco".
  bytes.replace(bytes.find(from), from.size(), "Signos_01;s;0;T\xedtulo 0;Arranque\\;brusco");
  ASSERT_TRUE(writeFileAtomically(folder.file("cambiado.txt"), bytes));
  // Replaces the file dialog: the starting path passed in must not be empty, and the edited copy
  // is returned.
  form->setChooseFile([&](const QString& start) {
    EXPECT_FALSE(start.isEmpty());
    return QString::fromStdString(folder.file("cambiado.txt"));
  });
  // "No" to the question changes nothing.
  const std::size_t shownBefore = messages.shown.size();
  // Answering "No" must leave things as they were: no message is shown and undo stays disabled.
  messages.answers = {false};
  QTest::mouseClick(form->buttonImport(), Qt::LeftButton);
  ASSERT_FALSE(messages.asked.empty());
  // The question names the number of texts, the target file, the source path and its encoding,
  // with its sentences joined by "\r".
  EXPECT_EQ(messages.asked.back(),
            "Se reemplazarán 210 textos de \"b_editable.arq\" con los del archivo \"" +
                folder.file("cambiado.txt") +
                "\" (Latin-1 (Windows)).\rSe guarda una copia de los textos actuales para poder "
                "deshacer la carga.\r¿Deseas cargar los textos?");
  EXPECT_EQ(messages.shown.size(), shownBefore);
  EXPECT_FALSE(form->buttonUndoImport()->isEnabled());

  messages.answers = {true};
  QTest::mouseClick(form->buttonImport(), Qt::LeftButton);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, "210 textos cargados en \"b_editable.arq\".");
  TArchetypeFile f;
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  EXPECT_EQ(f.rows("Signos_01")[0].text, "Arranque;brusco");
  // Row 1 was left as exported, so it keeps its original text after the import.
  EXPECT_EQ(f.rows("Signos_01")[1].text, "Signos_01 fila 1");
  f.close();

  // The import can be taken back.
  ASSERT_TRUE(form->buttonUndoImport()->isEnabled());
  // Undo asks for confirmation, answered yes here. It puts back the copy saved before the import,
  // restoring row 0.
  messages.answers = {true};
  QTest::mouseClick(form->buttonUndoImport(), Qt::LeftButton);
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  EXPECT_EQ(f.rows("Signos_01")[0].text, "Signos_01 fila 0");
}

}  // namespace
}  // namespace morvelt::testing
