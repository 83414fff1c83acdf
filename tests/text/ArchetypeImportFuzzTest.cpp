// Thousands of seeded mutations of a valid archetype export: the import never crashes, every text
// it takes is valid UTF-8 without NUL, and every line it refuses is named.

#include <gtest/gtest.h>

#include "core/Latin1.h"
#include "tests/core/Mutations.h"
#include "text/ArchetypeExchange.h"

namespace morvelt {
namespace {

TEST(ParserFuzz, ArchetypeImportTakesCleanTextsOrNamesTheLine) {
  std::string valid = std::string(kArqExportHeader) + "\r\n";
  const char* texts[] = {"Empuje; inicial", "l1\nl2", "Fusión y acción", "€ — 𝄞", "a\\b"};
  for (int id = 0; id < 12; ++id)
    valid += "Signos_0" + std::to_string(1 + id % 3) + ";s;" + std::to_string(id) + ";Título " +
             std::to_string(id) + ";" + escapeArqField(texts[id % 5]) + "\r\n";

  morvelt::testing::TMutator mutator(1899);
  for (int round = 0; round < 4000; ++round) {
    const std::string bytes = mutator.mutate(valid);
    const TArqImportRead read = readArchetypeImport(bytes);
    for (const TArqImportLine& line : read.lines) {
      ASSERT_GE(line.id, 0) << "round " << round;
      ASSERT_TRUE(isValidUtf8(line.text)) << "round " << round;
      ASSERT_TRUE(isValidUtf8(line.title)) << "round " << round;
      ASSERT_EQ(line.text.find('\0'), std::string::npos) << "round " << round;
    }
    for (const std::string& e : read.errors) ASSERT_EQ(e.rfind("Línea ", 0), 0u) << e;
    TArqTexts lists;
    for (auto& list : lists) list.resize(12);
    ASSERT_LE(applyArchetypeImport(read.lines, lists), static_cast<int>(read.lines.size()));
  }
}

}  // namespace
}  // namespace morvelt
