// The archetype file store: every statement it runs, against small files made for the test.

#include <fstream>

#include "tests/text/ArchetypeFixture.h"
#include "text/ArchetypeSql.h"

namespace morvelt::testing {
namespace {

using ArchetypeFileTest = ArchetypeFolder;

// The header is written through the fixture's make, which calls create, and read back with the
// static readInfo without opening the file first. Every field should match sampleInfo(1, 1,
// "ana"), and path should be filled with the file's own location.
TEST_F(ArchetypeFileTest, HeaderReadsBackAsWritten) {
  const auto path = make("a.arq", sampleInfo(1, 1, "ana"));
  auto h = TArchetypeFile::readInfo(path);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->path, path);
  EXPECT_EQ(h->Clase, 1);
  EXPECT_EQ(h->ToClase, 1);
  EXPECT_EQ(h->Nombre, "Prueba clase 1");
  EXPECT_EQ(h->Autor, "Autora");
  EXPECT_EQ(h->Owner, "ana");
  EXPECT_EQ(h->Version, "2.1");
  EXPECT_EQ(h->Url, "https://example.org/arq");
  EXPECT_EQ(h->Alcance, "Todo");
  EXPECT_EQ(h->Contexto, "Pruebas");
  EXPECT_EQ(h->CanEdit, 1);
  EXPECT_EQ(h->CanCopy, 1);
  EXPECT_EQ(h->CanDelete, 0);
  EXPECT_EQ(h->ForceInfo, 1);
}

TEST_F(ArchetypeFileTest, TablesAreListedInNameOrderWithoutTheHeaderTable) {
  TArchetypeFile f;
  ASSERT_EQ(f.open(make("a.arq", sampleInfo(1, 1))), TArqOpenStatus::kOk);
  const auto tables = f.tables();
  // tables() returns exactly kArqTableCount names in the order of kArqTableNames, so that array
  // must itself be in name order and must leave out the header table.
  ASSERT_EQ(tables.size(), static_cast<std::size_t>(kArqTableCount));
  for (int t = 0; t < kArqTableCount; ++t) EXPECT_EQ(tables[t], kArqTableNames[t]);
  EXPECT_TRUE(f.hasTable("Signos_02"));
  // Each family has the tables _01 to _03, so a fourth table name is not in the file.
  EXPECT_FALSE(f.hasTable("Signos_04"));
}

TEST_F(ArchetypeFileTest, RowsComeInTableOrderWithIdTitleAndText) {
  TArchetypeFile f;
  ASSERT_EQ(f.open(make("a.arq", sampleInfo(1, 1))), TArqOpenStatus::kOk);
  const auto rows = f.rows("Items_03");
  // Items_03 holds the 27 rows that sampleTexts gives the Items family, and the result is indexed
  // by position, so rows[26] has id 26.
  ASSERT_EQ(rows.size(), 27u);
  EXPECT_EQ(rows[26].id, 26);
  EXPECT_EQ(rows[26].title, "Título 26");
  EXPECT_EQ(rows[26].text, "Items_03 fila 26");
  // An unknown table gives an empty list rather than an error.
  EXPECT_TRUE(f.rows("NoExiste").empty());
}

TEST_F(ArchetypeFileTest, SetTextChangesOnlyThatRowAndSurvivesReopening) {
  const auto path = make("a.arq", sampleInfo(1, 1));
  {
    TArchetypeFile f;
    ASSERT_EQ(f.open(path), TArqOpenStatus::kOk);
    // The text holds a separator and both kinds of quote, so this checks that it is stored exactly
    // as given.
    EXPECT_TRUE(f.setText("Casas_02", 4, "Nuevo texto; con \"comillas\" y 'apóstrofos'"));
    // Casas tables have rows 0 to 11, so id 12 is past the end and -1 is before the start; both
    // are refused.
    EXPECT_FALSE(f.setText("Casas_02", 12, "fuera de la tabla"));
    EXPECT_FALSE(f.setText("Casas_02", -1, "fuera de la tabla"));
  }
  // The first object was closed when its block ended, so this reopen reads what actually reached
  // the file.
  TArchetypeFile f;
  ASSERT_EQ(f.open(path), TArqOpenStatus::kOk);
  const auto rows = f.rows("Casas_02");
  EXPECT_EQ(rows[4].text, "Nuevo texto; con \"comillas\" y 'apóstrofos'");
  // The rows on either side of the edited row keep their sample texts.
  EXPECT_EQ(rows[3].text, "Casas_02 fila 3");
  EXPECT_EQ(rows[5].text, "Casas_02 fila 5");
}

TEST_F(ArchetypeFileTest, WriteTextsRewritesEveryRowInOneGo) {
  const auto path = make("a.arq", sampleInfo(1, 1));
  TArchetypeFile f;
  ASSERT_EQ(f.open(path), TArqOpenStatus::kOk);
  // readTexts gives every table, indexed with arqTableIndex. Aspectos tables have 19 rows, so
  // index 18 is the last row.
  TArqTexts texts = f.readTexts();
  texts[arqTableIndex("Signos_01")][0].text = "Aries cambiado";
  texts[arqTableIndex("Aspectos_03")][18].text = "BiQuintil cambiado";
  ASSERT_TRUE(f.writeTexts(texts));
  const TArqTexts again = f.readTexts();
  // All tables are compared, so the two edits must be stored and every other text must be
  // unchanged.
  EXPECT_EQ(again, texts);
}

TEST_F(ArchetypeFileTest, QuotesInATableNameCannotBreakTheStatement) {
  // quoteIdentifier wraps the name in double quotes and doubles each double quote inside it, which
  // keeps the whole string one identifier.
  EXPECT_EQ(archetype_sql::quoteIdentifier("a\"; drop table x; --"), "\"a\"\"; drop table x; --\"");
  TArchetypeFile f;
  ASSERT_EQ(f.open(make("a.arq", sampleInfo(1, 1))), TArqOpenStatus::kOk);
  // The hostile name matches no table, so it yields no rows, and Signos_02 still exists
  // afterwards.
  EXPECT_TRUE(f.rows("Signos_01\"; drop table Signos_02; --").empty());
  EXPECT_TRUE(f.hasTable("Signos_02"));
}

TEST_F(ArchetypeFileTest, RefusesMissingOldAndForeignFiles) {
  TArchetypeFile f;
  // A path with no file behind it gives kMissing.
  EXPECT_EQ(f.open(folder.file("nada.arq")), TArqOpenStatus::kMissing);
  {
    std::ofstream old(folder.file("viejo.arq"), std::ios::binary);
    // These bytes open with the SQLite 2 banner, which open reports as kSqlite2 and names in
    // lastError.
    old << "** This file contains an SQLite 2.1 database **";
  }
  EXPECT_EQ(f.open(folder.file("viejo.arq")), TArqOpenStatus::kSqlite2);
  EXPECT_NE(f.lastError().find("SQLite 2"), std::string::npos);
  {
    std::ofstream text(folder.file("texto.arq"), std::ios::binary);
    // A text file that is not a database gives kNotArchetype, and after a failed open the object
    // reports no open file.
    text << "Tabla;Familia\n";
  }
  EXPECT_EQ(f.open(folder.file("texto.arq")), TArqOpenStatus::kNotArchetype);
  EXPECT_FALSE(f.isOpen());
}

TEST_F(ArchetypeFileTest, CreateReplacesAnExistingFileWhole) {
  const auto path = make("a.arq", sampleInfo(1, 1));
  // Creating the same name again replaces the first file whole, so readInfo sees the class-0
  // header.
  make("a.arq", sampleInfo(0, 0));
  auto h = TArchetypeFile::readInfo(path);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->Clase, 0);
}

TEST_F(ArchetypeFileTest, ReadOnlyFileRefusesWrites) {
  const auto path = make("a.arq", sampleInfo(1, 1));
  // Read permission only, for owner, group and others.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  // runWithoutWriteAccess is given the folder path along with the body to run, and its result is
  // the body's answer.
  const bool refused = runWithoutWriteAccess(folder.path(), [&] {
    TArchetypeFile f;
    if (f.open(path) != TArqOpenStatus::kOk) return false;
    // open must still succeed. isReadOnly must be true, and both setText and writeTexts must fail;
    // the && stops evaluating at the first check that fails.
    return f.isReadOnly() && !f.setText("Signos_01", 0, "x") && !f.writeTexts(f.readTexts());
  });
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace morvelt::testing
