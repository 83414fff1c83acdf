// The prompt-template folder and the meta prompts' series, without windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/RecordedMessages.h"
#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "tests/core/TempFolder.h"
#include "text/MetaPrompts.h"
#include "text/PromptTemplates.h"

namespace morvelt::testing {
namespace {

namespace fs = std::filesystem;

// Turns a civil date into a file time: the day count from daysFromCivil, taken as days since the
// system clock's epoch, times 86400 seconds gives midnight of that day, which file_clock::from_sys
// converts before it is set as the file's last write time.
void setWritten(const std::string& path, int year, int month, int day) {
  const std::chrono::sys_seconds at{std::chrono::seconds(daysFromCivil(year, month, day) * 86400)};
  fs::last_write_time(path, std::chrono::file_clock::from_sys(at));
}

// Each test gets its own temporary folder and a TRecordedMessages that supplies the queued answers
// (textAnswers for names, answers for yes/no questions) and records what was shown and asked.
class TemplateFolderTest : public ::testing::Test {
 protected:
  // The content is irrelevant to listing, so every file gets the same short line unless a test
  // passes its own bytes.
  void put(const std::string& name, const std::string& bytes = "x\r\n") {
    ASSERT_TRUE(writeFileAtomically(folder.file(name), bytes));
  }
  std::vector<std::string> list(int mode, const std::string& filter = "") {
    return listPromptTemplates(folder.path(), mode, filter);
  }
  TTempFolder folder;
  TRecordedMessages messages;
};

// The expectations show that only plain ".txt" files are listed (not the ".md" file, nor a folder
// named like a template), without their extension and ordered regardless of case ("b mía" before
// "QZV ..."); shipped mode keeps the "QZV" names, own mode the rest, and the filter matches part
// of a name.
TEST_F(TemplateFolderTest, ListingModesFilterAndOrder) {
  put("QZV Carta natal.txt");
  put("b mía.txt");
  put("A otra.txt");
  put("notas.md");
  fs::create_directory(folder.file("carpeta.txt"));
  using V = std::vector<std::string>;
  EXPECT_EQ(list(kPromptListFilter), (V{"A otra", "b mía", "QZV Carta natal"}));
  EXPECT_EQ(list(kPromptListShipped), (V{"QZV Carta natal"}));
  EXPECT_EQ(list(kPromptListOwn), (V{"A otra", "b mía"}));
  EXPECT_EQ(list(kPromptListFilter, "mía"), (V{"b mía"}));
}

// Of the two numbered shipped files only the one written later is listed, while the own file stays
// listed although it is older still; all three files remain on disk.
TEST_F(TemplateFolderTest, ListingNeverDeletesAndHidesOnlyOutdatedShippedFiles) {
  put("QZV 901 Carta.txt");
  put("QZV 902 Carta.txt");
  put("mi 955 propia.txt");
  setWritten(folder.file("QZV 901 Carta.txt"), 2025, 5, 1);
  setWritten(folder.file("QZV 902 Carta.txt"), 2025, 5, 21);
  setWritten(folder.file("mi 955 propia.txt"), 2024, 1, 1);
  const auto names = list(kPromptListFilter);
  EXPECT_EQ(names, (std::vector<std::string>{"mi 955 propia", "QZV 902 Carta"}));
  for (const char* f : {"QZV 901 Carta.txt", "QZV 902 Carta.txt", "mi 955 propia.txt"})
    EXPECT_TRUE(fs::exists(folder.file(f))) << f;
}

// Saving before any template is created or loaded fails.
TEST_F(TemplateFolderTest, FileCommandsRoundTrip) {
  TPromptTemplates t(folder.path(), messages);
  EXPECT_FALSE(t.save("nada")) << "nothing loaded yet";

  messages.textAnswers = {std::string("Ñandú")};
  ASSERT_TRUE(t.create("Hola [nombre]\nLínea dos"));
  EXPECT_EQ(t.currentFileName(), "Ñandú.txt");
  std::string bytes;
  ASSERT_TRUE(readWholeFile(folder.file("Ñandú.txt"), bytes));
  EXPECT_EQ(bytes, "Hola [nombre]\r\nL\xC3\xADnea dos");  // UTF-8, CR LF

  // A new template with a taken name changes nothing.
  messages.textAnswers = {std::string("Ñandú")};
  EXPECT_FALSE(t.create("otro"));
  EXPECT_EQ(messages.shown.back().text, "Ya existe una plantilla con el nombre -> \"Ñandú.txt !");

  // Saving asks for confirmation first; this queued yes lets it write.
  messages.answers = {true};
  ASSERT_TRUE(t.save("Cambiado"));
  EXPECT_EQ(messages.asked.back(), "Desea actualizar la plantilla de Prompt: \"Ñandú.txt ?");
  std::string text;
  ASSERT_TRUE(t.reload(text));
  EXPECT_EQ(text, "Cambiado");

  // After a rename the old file is gone and the text loads under the new name.
  messages.textAnswers = {std::string("Nuevo nombre")};
  ASSERT_TRUE(t.rename());
  EXPECT_FALSE(fs::exists(folder.file("Ñandú.txt")));
  ASSERT_TRUE(t.load("Nuevo nombre", text));
  EXPECT_EQ(text, "Cambiado");

  // Delete asks twice; one "No" keeps the file.
  messages.answers = {true, false};
  EXPECT_FALSE(t.remove());
  EXPECT_TRUE(fs::exists(folder.file("Nuevo nombre.txt")));
  messages.answers = {true, true};
  ASSERT_TRUE(t.remove());
  EXPECT_EQ(messages.asked.back(),
            "Confirma que deseas borrar la plantilla -> \"Nuevo nombre.txt !");
  EXPECT_FALSE(fs::exists(folder.file("Nuevo nombre.txt")));
  EXPECT_FALSE(t.hasCurrent());
}

// Names with "..", a forward or a back slash are each refused, so nothing is written inside or
// outside the folder.
TEST_F(TemplateFolderTest, NamesThatLeaveTheFolderAreRefused) {
  TPromptTemplates t(folder.path(), messages);
  for (const char* bad : {"../fuera", "a/b", "..", "c\\d"}) {
    messages.textAnswers = {std::string(bad)};
    EXPECT_FALSE(t.create("x")) << bad;
  }
  EXPECT_TRUE(list(kPromptListFilter).empty());
  // An empty answer or Cancel ends silently.
  messages.shown.clear();
  // One empty name, then std::nullopt for Cancel: each create returns false and shows no message.
  messages.textAnswers = {std::string(), std::nullopt};
  EXPECT_FALSE(t.create("x"));
  EXPECT_FALSE(t.create("x"));
  EXPECT_TRUE(messages.shown.empty());
}

// Whatever the editor holds comes back from the file unchanged: characters Latin-1 has no place
// for were written as "?" before.
TEST_F(TemplateFolderTest, EveryCharacterSurvivesSavingAndLoading) {
  // Each case gives the editor text, its name as file name and the exact UTF-8 bytes expected on
  // disk, with LF written as CR LF.
  struct TCase {
    const char* name;
    const char* text;
    const char* bytes;  // on disk, written out by hand
  };
  const TCase cases[] = {
      {"flecha", "Sol → Luna", "Sol \xE2\x86\x92 Luna"},
      {"griega", "Ω y ≥ 3", "\xCE\xA9 y \xE2\x89\xA5 3"},
      {"euro", "10 €\nfin", "10 \xE2\x82\xAC\r\nfin"},
      {"latina", "Cúspide ñ", "C\xC3\xBAspide \xC3\xB1"},
      {"fuera del plano", "♈ 🌙", "\xE2\x99\x88 \xF0\x9F\x8C\x99"},
  };
  TPromptTemplates t(folder.path(), messages);
  for (const TCase& c : cases) {
    messages.textAnswers = {std::string(c.name)};
    ASSERT_TRUE(t.create(c.text)) << c.name;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(folder.file(std::string(c.name) + ".txt"), bytes));
    EXPECT_EQ(bytes, c.bytes) << c.name;
    std::string text;
    ASSERT_TRUE(t.load(c.name, text));
    EXPECT_EQ(text, c.text) << c.name;
  }
}

// CR LF, LF and a lone CR all become LF; valid UTF-8 passes unchanged, while the single byte 0xFA,
// which is not valid UTF-8, is read as the Latin-1 "ú".
TEST(FileTextTest, EitherLineEndAndEncodingIsRead) {
  EXPECT_EQ(editorTextOf("a\r\nb\nc\rd"), "a\nb\nc\nd");
  EXPECT_EQ(editorTextOf("Cúspide"), "Cúspide");
  EXPECT_EQ(editorTextOf("C\xFAspide"), "Cúspide");
}

// ---- meta prompts

TMetaRequest request(int kind, double date) {
  // The series date and the event moment are set to the same value.
  TMetaRequest r;
  r.kind = kind;
  r.nombre = "Ana";
  r.apellido = "Ruiz";
  r.date = date;
  r.eventMoment = date;
  return r;
}

// Counts the moments by how often buildMetaPrompt calls back; each call returns an empty block.
int blocks(const TMetaRequest& r) {
  int n = 0;
  buildMetaPrompt(r, [&](const TMetaMoment&) {
    ++n;
    return std::string();
  });
  return n;
}

// For Sunday 15 June 2025 (dayOfWeek 0) the week runs from Monday the 9th to the 15th, seven
// moments in all.
TEST(MetaPromptTest, WeekOfASundayStartsSixDaysBefore) {
  const double sunday = encodeDayNumber({2025, 6, 15, 10, 0, 0, 0});
  ASSERT_EQ(dayOfWeek(sunday), 0);
  const auto moments = metaMoments(request(kMetaWeekRx1, sunday));
  ASSERT_EQ(moments.size(), 7u);
  EXPECT_EQ(moments.front().label, "lunes. junio 9 de 2025.");
  EXPECT_EQ(moments.back().label, "domingo. junio 15 de 2025.");
  EXPECT_EQ(metaHeader(request(kMetaWeekRx1, sunday)),
            "Estos son tránsitos para Ana Ruiz de la semana de junio-9-2025 a junio-15-2025. "
            "Teniendo presente los tránsitos para cada día.");
  EXPECT_EQ(metaAspectMode(kMetaWeekRx2), 11);
}

// A moon day gives thirteen hourly moments from "6 am."; a start hour of 19 leaves none.
TEST(MetaPromptTest, HourAndQuarterHourSeries) {
  const double day = encodeDayNumber({2025, 6, 15, 0, 0, 0, 0});
  TMetaRequest moon = request(kMetaMoonDay, day);
  EXPECT_EQ(blocks(moon), 13);
  EXPECT_EQ(metaMoments(moon).front().label, "6 am.");
  moon.hourFrom = 19;
  EXPECT_EQ(blocks(moon), 0);
  // With no moments the prompt is still the header and the instruction, each followed by a blank
  // line.
  const std::string empty = buildMetaPrompt(moon, [](const TMetaMoment&) { return "x"; });
  EXPECT_EQ(empty, metaHeader(moon) + "\r\n\r\n" + std::string(metaInstruction(kMetaMoonDay)) +
                       "\r\n\r\n");

  // From hour 6 to hour 7 the quarter hours include both ends: 6:00, 6:15, 6:30, 6:45 and 7:00,
  // five labels.
  TMetaRequest parts = request(kMetaParts, day);
  parts.hourFrom = 6;
  parts.hourTo = 7;
  std::vector<std::string> labels;
  for (const TMetaMoment& m : metaMoments(parts)) labels.push_back(m.label);
  EXPECT_EQ(labels,
            (std::vector<std::string>{"6:00 am.", "6:15 am.", "6:30 am.", "6:45 am.", "7:00 am."}));
}

// The spelled line break "#13#10" inside a block is dropped ("A#13#10B" becomes "AB"), and the
// prompt ends with one more CR LF after the last block.
TEST(MetaPromptTest, BlocksAndSpelledLineBreaks) {
  const double moment = encodeDayNumber({2025, 6, 15, 21, 5, 0, 0});
  const std::string text = buildMetaPrompt(request(kMetaMoment, moment), [](const TMetaMoment&) {
    return std::string("1) A#13#10B.\r\n\r\n");
  });
  EXPECT_EQ(text,
            "Estos son tránsitos de Ana Ruiz para domingo, junio-15-2025, 9:05 pm. Teniendo "
            "presente los tránsitos de este momento.\r\n\r\n\"Genera una frase y recomendación a "
            "tener presente para este momento.\"\r\n\r\n1) AB.\r\n\r\n\r\n");
}

}  // namespace
}  // namespace morvelt::testing
