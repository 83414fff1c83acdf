// The texts of the file in use and the files the program ships.

#include <fstream>

#include "tests/text/ArchetypeFixture.h"
#include "text/ArchetypeFiles.h"
#include "text/ArchetypeTexts.h"
#include "text/DMTerms.h"

namespace morvelt::testing {
namespace {

using ArchetypeTextsTest = ArchetypeFolder;

TEST_F(ArchetypeTextsTest, LookupsTakeTheEntryOfTheElementsPosition) {
  TArchetypeTexts texts;
  ASSERT_TRUE(texts.load(make("a.arq", sampleInfo(1, 1))));
  EXPECT_EQ(texts.nombre(), "Prueba clase 1");
  EXPECT_TRUE(texts.forceInfo());
  // Lookups take the row first and the table number second, counting 1 to 3 within the family, so
  // (11, 3) reads row 11 of Signos_03.
  EXPECT_EQ(texts.signText(11, 3), "Signos_03 fila 11");
  EXPECT_EQ(texts.itemText(26, 1), "Items_01 fila 26");
  EXPECT_EQ(texts.houseText(0, 2), "Casas_02 fila 0");
  EXPECT_EQ(texts.aspectText(18, 2), "Aspectos_02 fila 18");
  // Outside the file: nothing, never a neighbour's text.
  EXPECT_EQ(texts.signText(12, 1), "");
  EXPECT_EQ(texts.signText(-1, 1), "");
  EXPECT_EQ(texts.signText(0, 4), "");
}

TEST_F(ArchetypeTextsTest, AFailedLoadLeavesNoTexts) {
  TArchetypeTexts texts;
  ASSERT_TRUE(texts.load(make("a.arq", sampleInfo(1, 1))));
  std::string error;
  // The second load fails, and it also drops the texts of the file that loaded before.
  EXPECT_FALSE(texts.load(folder.file("falta.arq"), &error));
  EXPECT_FALSE(texts.loaded());
  EXPECT_FALSE(error.empty());
  // With nothing loaded, a row that held text a moment ago is now empty.
  EXPECT_EQ(texts.signText(0, 1), "");
}

TEST_F(ArchetypeTextsTest, TheFileInUseIsFoundInTheHeaderList) {
  make("a.arq", sampleInfo(0, 0));
  const auto b = make("b.arq", sampleInfo(1, 1));
  TDM_Terms terms(folder.path());
  terms.scan();
  // After scan nothing is in use, so the index is -1.
  EXPECT_EQ(terms.inUseIndex(), -1);
  ASSERT_TRUE(terms.loadInUse(b));
  // b.arq is second in the header list, so once it is loaded the index is 1.
  EXPECT_EQ(terms.inUseIndex(), 1);
}

// The file of the setting, when it cannot be read, gives way to the shipped one, and the user is
// told which file was not read and which one is used.
TEST_F(ArchetypeTextsTest, AFallbackFromTheChosenFileIsNeverSilent) {
  const std::string good = make("bueno.arq", sampleInfo(1, 1));
  const std::string shipped = make("enviado.arq", sampleInfo(0, 0));
  const std::string broken = folder.file("roto.arq");
  // The file starts with the SQLite 3 signature and continues with junk, so it looks like a
  // database but cannot be read as one.
  std::ofstream(broken, std::ios::binary) << "SQLite format 3" << std::string(500, '\x01');
  const std::string missing = folder.file("falta.arq");
  struct TCase {
    const char* name;
    std::string wanted, fallback;
    bool loaded;
    std::string path;
    // Each string is a part that the note must contain.
    std::vector<std::string> noteHolds;  // empty: no note
  };
  // Taken together, the cases show that an unused chosen file always leaves a note, while an empty
  // choice loads the fallback without one. When nothing loads, choice.path stays on the wanted
  // file, and the note says the texts are not available.
  const TCase cases[] = {
      {"chosen file read", good, shipped, true, good, {}},
      {"chosen file broken",
       broken,
       shipped,
       true,
       shipped,
       {"No se pudo usar el archivo de arquetipos \"" + broken + "\".",
        "Se usa en su lugar \"" + shipped + "\"."}},
      {"chosen file missing", missing, shipped, true, shipped, {"\"" + missing + "\"", "Se usa"}},
      {"nothing chosen", "", shipped, true, shipped, {}},
      {"shipped file broken too",
       broken,
       missing,
       false,
       broken,
       {"\"" + broken + "\"", "Tampoco se pudo usar \"" + missing + "\"",
        "no estarán disponibles"}},
      {"the shipped file itself broken",
       broken,
       broken,
       false,
       broken,
       {"\"" + broken + "\"", "no estarán disponibles"}},
  };
  // Each case uses a fresh TDM_Terms, so no state from an earlier case is left behind.
  for (const TCase& c : cases) {
    TDM_Terms terms(folder.path());
    const auto choice = terms.chooseInUse(c.wanted, c.fallback);
    EXPECT_EQ(choice.loaded, c.loaded) << c.name;
    // The result reported by chooseInUse must agree with what inUse() actually holds.
    EXPECT_EQ(terms.inUse().loaded(), c.loaded) << c.name;
    EXPECT_EQ(choice.path, c.path) << c.name;
    EXPECT_EQ(choice.note.empty(), c.noteHolds.empty()) << c.name << ": " << choice.note;
    for (const std::string& part : c.noteHolds)
      EXPECT_NE(choice.note.find(part), std::string::npos) << c.name << ": " << choice.note;
  }
}

TEST(ShippedArchetypes, ClassOneFileIsEditableAndCompleteInSpanish) {
  // Reads the file shipped in the data folder, not one made by the fixture.
  const std::string path = std::string(MORVELT_DATA_DIR) + "/" + kDefaultArchetypeFileName;
  TArchetypeTexts texts;
  ASSERT_TRUE(texts.load(path)) << path;
  EXPECT_EQ(texts.info().Clase, 1);
  EXPECT_EQ(texts.info().CanEdit, 1);
  for (int t = 0; t < kArqTableCount; ++t) {
    const auto family = static_cast<TArqFamily>(t / kArqTablesPerFamily);
    // Every table must have its family's full row count, and none of its texts may be empty.
    ASSERT_EQ(static_cast<int>(texts.texts()[t].size()), arqFamilyRowCount(family))
        << kArqTableNames[t];
    for (const TItemArq& e : texts.texts()[t]) EXPECT_FALSE(e.text.empty()) << kArqTableNames[t];
  }
  // Spot checks of titles at known rows.
  EXPECT_EQ(texts.texts()[arqTableIndex("Signos_01")][0].title, "Aries");
  EXPECT_EQ(texts.texts()[arqTableIndex("Items_01")][22].title, "Nod Sur V");
  EXPECT_EQ(texts.texts()[arqTableIndex("Aspectos_01")][12].title, "Oposición");
}

TEST(ShippedArchetypes, MasterFileIsClassZero) {
  auto h = TArchetypeFile::readInfo(std::string(MORVELT_DATA_DIR) + "/" + kMasterArchetypeFileName);
  ASSERT_TRUE(h);
  // The shipped master file is class kClaseMaestra and not editable.
  EXPECT_EQ(h->Clase, kClaseMaestra);
  EXPECT_EQ(h->CanEdit, 0);
}

TEST(ShippedArchetypes, FirstRunCopiesThemAndLaterRunsKeepTheUsersFiles) {
  TTempFolder home;
  const std::string dir = home.path() + "Morvelt arquetipos/";
  // The first call copies two files into a folder where neither exists yet, and returns what it
  // copied.
  EXPECT_EQ(ensureArchetypeFiles(MORVELT_DATA_DIR, dir).size(), 2u);
  TArchetypeFile f;
  ASSERT_EQ(f.open(dir + kDefaultArchetypeFileName), TArqOpenStatus::kOk);
  ASSERT_TRUE(f.setText("Signos_01", 0, "mío"));
  // The file is closed before the second call and reopened after it, so the check reads what is on
  // disk.
  f.close();
  // A second call copies nothing, and the edit made by the user survives.
  EXPECT_TRUE(ensureArchetypeFiles(MORVELT_DATA_DIR, dir).empty());
  ASSERT_EQ(f.open(dir + kDefaultArchetypeFileName), TArqOpenStatus::kOk);
  EXPECT_EQ(f.rows("Signos_01")[0].text, "mío");
}

}  // namespace
}  // namespace morvelt::testing
