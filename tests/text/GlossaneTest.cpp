// Browsing, editing, exporting and importing archetype files without the window.

#include <filesystem>
#include <fstream>

#include "core/AtomicFile.h"
#include "core/Latin1.h"
#include "tests/text/ArchetypeFixture.h"
#include "text/ArchetypeExchange.h"
#include "text/ArchetypeRules.h"
#include "text/Glossane.h"

namespace morvelt::testing {
namespace {

// Three files are made: a class-0 master owned by ana, an editable class-1 file, and a locked
// class-1 file owned by ana. The viewer's user is luis, so only the editable file accepts his
// writes. The a_, b_, c_ prefixes set their order in the class lists.
class GlossaneTest : public ArchetypeFolder {
 protected:
  void SetUp() override {
    master = make("a_maestra.arq", sampleInfo(0, 0, "ana"));
    editable = make("b_editable.arq", sampleInfo(1, 1));
    locked = make("c_cerrado.arq", sampleInfo(1, 0, "ana"));
    // The scan must follow setFolder, because the viewer lists what terms holds.
    terms.setFolder(folder.path());
    glossane.rescan();
  }
  // Opens the file of the given class whose path is `path`.
  void openPath(int clase, const std::string& path) {
    // classFiles lists only the chosen class, so the index searched for is a position in that
    // list.
    glossane.chooseClass(clase);
    for (int i = 0; i < static_cast<int>(glossane.classFiles().size()); ++i)
      if (glossane.header(i).path == path) {
        ASSERT_TRUE(glossane.openFile(i)) << glossane.lastError();
        return;
      }
    FAIL() << "not listed: " << path;
  }
  // Returns tables().size() when the name is not among the tables.
  int tableIndex(const std::string& name) {
    const auto& t = glossane.tables();
    return static_cast<int>(std::find(t.begin(), t.end(), name) - t.begin());
  }

  std::string master, editable, locked;
  TDM_Terms terms;
  // glossane takes terms, so terms must stay declared above it, because members are built in
  // declaration order.
  TGlossane glossane{terms, "luis"};
};

TEST_F(GlossaneTest, ClassPickerListsTheFilesOfThatClass) {
  // Before any class is chosen, the class is -1 and the list is empty.
  EXPECT_EQ(glossane.clase(), -1);
  EXPECT_TRUE(glossane.classFiles().empty());
  glossane.chooseClass(0);
  ASSERT_EQ(glossane.classFiles().size(), 1u);
  EXPECT_EQ(glossane.header(0).path, master);
  glossane.chooseClass(1);
  ASSERT_EQ(glossane.classFiles().size(), 2u);
  EXPECT_EQ(glossane.header(0).path, editable);
  EXPECT_EQ(glossane.header(1).path, locked);
}

TEST_F(GlossaneTest, UnreadableFilesAreLeftOutOfTheList) {
  std::ofstream(folder.file("roto.arq")) << "no es una base de datos";
  // Both a broken file and a folder end in .arq.
  std::filesystem::create_directory(folder.file("carpeta.arq"));
  glossane.rescan();
  // Only the three real archetype files have headers.
  EXPECT_EQ(terms.headers().size(), 3u);
  ASSERT_EQ(terms.unreadable().size(), 1u);
  // The broken file is reported as unreadable, but the folder is not listed at all.
  EXPECT_EQ(terms.unreadable()[0], folder.file("roto.arq"));
}

TEST_F(GlossaneTest, OpeningChoosesTheFirstTableAndRow) {
  openPath(1, editable);
  EXPECT_EQ(glossane.fileName(), "b_editable.arq");
  EXPECT_EQ(glossane.tables().size(), static_cast<std::size_t>(kArqTableCount));
  // In name order the first table is Aspectos_01, and its 19 rows give 19 titles.
  EXPECT_EQ(glossane.tableName(), "Aspectos_01");
  EXPECT_EQ(glossane.row(), 0);
  EXPECT_EQ(glossane.rowText(), "Aspectos_01 fila 0");
  EXPECT_EQ(glossane.rowTitles().size(), 19u);
}

TEST_F(GlossaneTest, FamilyViewShowsTheSameRowOfTheThreeTables) {
  openPath(1, editable);
  glossane.chooseTable(tableIndex("Signos_02"));
  glossane.chooseRow(5);
  EXPECT_EQ(glossane.rowText(), "Signos_02 fila 5");
  // For each of the three tables of the chosen table's family, the view writes "Tabla name:", a
  // break, the same row's text followed by a full stop, and a blank line.
  EXPECT_EQ(glossane.familyView(),
            "Tabla Signos_01:\nSignos_01 fila 5.\n\n"
            "Tabla Signos_02:\nSignos_02 fila 5.\n\n"
            "Tabla Signos_03:\nSignos_03 fila 5.\n\n");
}

TEST_F(GlossaneTest, FamilyViewNeverDoublesTheFullStop) {
  openPath(1, editable);
  glossane.chooseTable(tableIndex("Items_01"));
  glossane.chooseRow(1);
  ASSERT_TRUE(glossane.save("Emoción y memoria."));
  // "Tabla Items_01:\n" is 16 bytes, and the saved text with its break is 20 bytes, because ó
  // takes two bytes in UTF-8; the 36 bytes end right after the text. This shows no second stop was
  // added.
  EXPECT_EQ(glossane.familyView().substr(0, 36), "Tabla Items_01:\nEmoción y memoria.\n");
}

TEST_F(GlossaneTest, MasterFileNeverSavesForOtherUsers) {
  openPath(0, master);
  // luis is not the owner of the master file, so saving is refused.
  EXPECT_FALSE(glossane.saveEnabled("texto"));
  EXPECT_FALSE(glossane.save("texto"));
  // Switching to the owner enables saving for the same file.
  glossane.setUser("ana");
  EXPECT_TRUE(glossane.saveEnabled("texto"));
}

TEST_F(GlossaneTest, LockedClassOneFileSaysSoAndRefusesOthers) {
  openPath(1, locked);
  // The status line says editing is not allowed, and luis cannot save.
  EXPECT_NE(glossane.statusText().find("NO se permite EDITAR."), std::string::npos);
  EXPECT_FALSE(glossane.saveEnabled("texto"));
  EXPECT_FALSE(glossane.save("texto"));
}

TEST_F(GlossaneTest, SavingStoresTheCleanedTextAndRefreshesTheFamilyView) {
  openPath(1, editable);
  glossane.chooseTable(tableIndex("Casas_01"));
  glossane.chooseRow(2);
  // Saving stores the cleaned text, with blanks cut and the carriage return dropped.
  ASSERT_TRUE(glossane.save("  Hermanos y vecinos \r\n"));
  EXPECT_EQ(glossane.rowText(), "Hermanos y vecinos\n");
  // The text ends in a break rather than a stop, so the view adds a full stop after that break.
  EXPECT_NE(glossane.familyView().find("Tabla Casas_01:\nHermanos y vecinos\n.\n\n"),
            std::string::npos);
  TArchetypeFile f;
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  // The cleaned text also reached the file on disk.
  EXPECT_EQ(f.rows("Casas_01")[2].text, "Hermanos y vecinos\n");
}

TEST_F(GlossaneTest, ExportThenImportLeavesEveryTextUnchanged) {
  openPath(1, editable);
  // Texts that the plain layout would split or cut: separators, line breaks, backslashes,
  // characters outside Latin-1.
  TArchetypeFile direct;
  ASSERT_EQ(direct.open(editable), TArqOpenStatus::kOk);
  TArqTexts tricky = direct.readTexts();
  tricky[arqTableIndex("Signos_01")][0].text = "Uno; dos;\ntres\r\ncuatro \\n fin\\";
  tricky[arqTableIndex("Items_02")][3].text = "Comillas “curvas” — y € ‰ 𝄞";
  // An empty text must also survive the round trip.
  tricky[arqTableIndex("Casas_03")][11].text = "";
  tricky[arqTableIndex("Aspectos_01")][0].text = "Ñandú, cigüeña, acción";
  ASSERT_TRUE(direct.writeTexts(tricky));
  direct.close();

  const std::string exported = folder.file("Plantilla.txt");
  ASSERT_TRUE(glossane.exportTo(exported)) << glossane.lastError();
  std::string bytes;
  ASSERT_TRUE(readWholeFile(exported, bytes));
  // The export starts with kArqExportHeader and ends its lines with CRLF.
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), kArqExportHeader);

  // Spoil every text, then import the export back.
  TArqTexts spoiled = tricky;
  for (auto& list : spoiled)
    for (auto& e : list) e.text = "estropeado";
  ASSERT_EQ(direct.open(editable), TArqOpenStatus::kOk);
  ASSERT_TRUE(direct.writeTexts(spoiled));
  direct.close();

  ASSERT_TRUE(glossane.importFrom(exported)) << glossane.lastError();
  // 3 × (19 + 12 + 27 + 12) = 210, which is every row of all twelve tables.
  EXPECT_EQ(glossane.lastImportCount(), 3 * (19 + 12 + 27 + 12));
  ASSERT_EQ(direct.open(editable), TArqOpenStatus::kOk);
  // Separators, breaks, backslashes and characters outside Latin-1 all come back unchanged, even
  // though the file is Latin-1.
  EXPECT_EQ(direct.readTexts(), tricky);
}

TEST_F(GlossaneTest, ExportWritesOneLinePerRowInTableOrder) {
  openPath(1, editable);
  const std::string exported = folder.file("Plantilla.txt");
  ASSERT_TRUE(glossane.exportTo(exported));
  std::string raw;
  ASSERT_TRUE(readWholeFile(exported, raw));
  const std::string bytes = latin1ToUtf8(raw);  // the file is Latin-1
  const auto firstRow = bytes.find("\r\n") + 2;
  EXPECT_EQ(bytes.substr(firstRow, bytes.find("\r\n", firstRow) - firstRow),
            "Aspectos_01;a;0;Título 0;Aspectos_01 fila 0");
  EXPECT_NE(bytes.find("\r\nSignos_03;s;11;Título 11;Signos_03 fila 11\r\n"), std::string::npos);
  // One header line plus 210 rows gives 211 line feeds, so no text writes a raw break into the
  // file.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + 3 * (19 + 12 + 27 + 12));
}

TEST_F(GlossaneTest, ImportReadsThePlainLayout) {
  openPath(1, editable);
  // Latin-1, a first line that is skipped, the text cut at the next ";", a line without text,
  // an unknown table and an id past the end.
  const std::string plain =
      "cualquier cabecera\r\n"
      "Signos_01;s;0;Aries;Empuje inicial;resto ignorado\r\n"
      "Items_03;i;4;Marte;\r\n"
      "Casas_02;c;1;Casa II\r\n"
      "Otra_01;x;0;;no cuenta\r\n"
      "Signos_02;s;12;;fuera\r\n"
      "Signos_03;s;11;Piscis;Evasi\xf3n y confusi\xf3n\r\n";
  // The header is skipped. Text ends at the next ";". A trailing ";" or a missing text field gives
  // an empty text. The unknown table and the id past the end are skipped. \xf3 is ó in Latin-1.
  std::ofstream(folder.file("plano.txt"), std::ios::binary) << plain;
  ASSERT_TRUE(glossane.importFrom(folder.file("plano.txt"))) << glossane.lastError();
  // Four lines are taken: Signos_01, Items_03, Casas_02 and Signos_03.
  EXPECT_EQ(glossane.lastImportCount(), 4);
  TArchetypeFile f;
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  EXPECT_EQ(f.rows("Signos_01")[0].text, "Empuje inicial");
  EXPECT_EQ(f.rows("Items_03")[4].text, "");
  EXPECT_EQ(f.rows("Casas_02")[1].text, "");
  EXPECT_EQ(f.rows("Signos_03")[11].text, "Evasión y confusión");
  // Id 12 is not moved onto the last row; row 11 keeps its sample text.
  EXPECT_EQ(f.rows("Signos_02")[11].text, "Signos_02 fila 11");
  EXPECT_EQ(f.rows("Signos_01")[1].text, "Signos_01 fila 1");
}

TEST_F(GlossaneTest, ImportIntoAFileThatMayNotBeEditedIsRefused) {
  openPath(1, editable);
  ASSERT_TRUE(glossane.exportTo(folder.file("Plantilla.txt")));
  openPath(0, master);
  // luis may not edit the master file, so the import is refused with a reason.
  EXPECT_FALSE(glossane.importFrom(folder.file("Plantilla.txt")));
  EXPECT_FALSE(glossane.lastError().empty());
}

TEST_F(GlossaneTest, ImportIntoTheFileInUseReachesItsTexts) {
  ASSERT_TRUE(terms.loadInUse(editable));
  openPath(1, editable);
  // This file uses bare LF line ends.
  std::ofstream(folder.file("uno.txt"), std::ios::binary) << "x\nItems_01;i;0;Sol;Centro vital\n";
  ASSERT_TRUE(glossane.importFrom(folder.file("uno.txt")));
  // The text in use shows the new text without a new load.
  EXPECT_EQ(terms.inUse().itemText(0, 1), "Centro vital");
}

// Our Latin-1 export saved again by any editor as UTF-8, UTF-8 with a mark, UTF-16 or with old Mac
// line ends: every accented letter comes back as it was.
TEST_F(GlossaneTest, AnExportResavedInAnotherEncodingKeepsItsAccents) {
  openPath(1, editable);
  const std::string latin1 =
      std::string(kArqExportHeader) +
      "\r\nSignos_01;s;0;Aries;Fusi\xf3n\r\nItems_01;i;1;Luna;Ca\xf1\xf3n\r\n";
  const std::string utf8 = latin1ToUtf8(latin1);
  const auto utf16 = [](const std::string& u8, bool bigEndian) {
    // Byte-order mark for the chosen byte order.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Only Latin-1 letters here, so each UTF-8 sequence is one UTF-16 unit.
    const std::string l1 = utf8ToLatin1(u8);
    for (char c : l1) {
      // Each Latin-1 byte becomes one 16-bit unit with a zero high byte, placed according to the
      // byte order.
      const char units[2] = {bigEndian ? '\0' : c, bigEndian ? c : '\0'};
      out.append(units, 2);
    }
    return out;
  };
  std::string crOnly = utf8;
  // Removing every LF leaves bare CR line ends.
  std::erase(crOnly, '\n');
  const std::vector<std::pair<const char*, std::string>> files{{"latin1", latin1},
                                                               {"utf8", utf8},
                                                               {"bom", "\xEF\xBB\xBF" + utf8},
                                                               {"utf16le", utf16(utf8, false)},
                                                               {"utf16be", utf16(utf8, true)},
                                                               {"cr", crOnly}};
  for (const auto& [name, bytes] : files) {
    std::ofstream(folder.file(name), std::ios::binary) << bytes;
    ASSERT_TRUE(glossane.importFrom(folder.file(name))) << name << ": " << glossane.lastError();
    // Each import writes the same two rows, so each one counts 2.
    EXPECT_EQ(glossane.lastImportCount(), 2) << name;
    TArchetypeFile f;
    ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
    EXPECT_EQ(f.rows("Signos_01")[0].text, "Fusión") << name;
    EXPECT_EQ(f.rows("Items_01")[1].text, "Cañón") << name;
  }
}

// Lines that cannot be read are named and left out; a file with nothing to load says why and
// changes nothing.
TEST_F(GlossaneTest, BadIdsAndEscapesAreNamedAndAFileWithNothingSaysWhy) {
  openPath(1, editable);
  const std::string head = std::string(kArqExportHeader) + "\n";
  const TArqImportRead read = readArchetypeImport(
      head +
      "Signos_01;s;1e3;a;x\nSignos_01;s;0x10;a;x\nSignos_01;s;2;a;mal\\u{D800}\n"
      "Signos_01;s;3;a;nul\\u{0}\nSignos_01;s; 4 ;a;bien\\u{F1}\n");
  ASSERT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(read.lines[0].id, 4);
  EXPECT_EQ(read.lines[0].text, "bienñ");
  ASSERT_EQ(read.errors.size(), 4u);
  EXPECT_EQ(read.errors[0], "Línea 2: el id \"1e3\" no es un número entero");
  EXPECT_EQ(read.errors[1], "Línea 3: el id \"0x10\" no es un número entero");
  EXPECT_EQ(read.errors[2], "Línea 4: \"\\u{D800}\" no es un carácter válido");
  EXPECT_EQ(read.errors[3], "Línea 5: \"\\u{0}\" no es un carácter válido");

  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } empty[] = {
      {"vacio.txt", "", "el archivo está vacío."},
      {"cabecera.txt", head, "no tiene líneas de textos"},
      {"malos.txt", head + "Signos_01;s;x;a;b\n", "ninguna línea se puede leer. Línea 2: el id"},
      {"otras.txt", head + "Otra;s;1;a;b\n", "ninguna línea nombra una tabla de arquetipos"},
      {"fuera.txt", head + "Signos_01;s;99;a;b\n", "ningún id de sus líneas existe"},
  };
  TArchetypeFile f;
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  const TArqTexts before = f.readTexts();
  f.close();
  // Each file is refused, and lastError says why.
  for (const auto& c : empty) {
    std::ofstream(folder.file(c.name), std::ios::binary) << c.bytes;
    EXPECT_FALSE(glossane.importFrom(folder.file(c.name))) << c.name;
    EXPECT_NE(glossane.lastError().find(c.reason), std::string::npos) << glossane.lastError();
  }
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  // No refused import changed a text, and none left an undo behind.
  EXPECT_EQ(f.readTexts(), before);
  EXPECT_FALSE(glossane.canUndoImport());
}

// The texts from before the last import are kept beside the file and can be put back.
TEST_F(GlossaneTest, TheLastImportCanBeUndone) {
  openPath(1, editable);
  TArchetypeFile f;
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  const TArqTexts before = f.readTexts();
  f.close();
  std::ofstream(folder.file("uno.txt"), std::ios::binary)
      << "x\nItems_01;i;0;Sol;Centro vital\nSignos_03;s;11;Piscis;Mar\n";
  // prepareImport reads the file and builds the question before anything is written, and the
  // question counts the texts and names the target file.
  ASSERT_TRUE(glossane.prepareImport(folder.file("uno.txt")));
  EXPECT_NE(glossane.importQuestion().find("Se reemplazarán 2 textos de \"b_editable.arq\""),
            std::string::npos);
  ASSERT_TRUE(glossane.applyImport());
  // applyImport saves the previous texts in the file named with kArqImportBackupSuffix beside the
  // archetype file.
  EXPECT_TRUE(std::filesystem::exists(editable + kArqImportBackupSuffix));
  ASSERT_TRUE(glossane.canUndoImport());
  ASSERT_TRUE(glossane.undoImport()) << glossane.lastError();
  ASSERT_EQ(f.open(editable), TArqOpenStatus::kOk);
  // The undo restores every text as it was before the import.
  EXPECT_EQ(f.readTexts(), before);
}

TEST(ArchetypeEscape, RoundTripsAwkwardText) {
  for (const std::string s : {"", "a;b", "\\;", "l1\nl2\r\n", "á é ñ ü", "€ — 𝄞", "\\u{41}"})
    EXPECT_EQ(unescapeArqField(latin1ToUtf8(escapeArqField(s))), s) << s;
}

}  // namespace
}  // namespace morvelt::testing
