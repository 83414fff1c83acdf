#pragma once
// The archetype model: the descriptive header of a file, its twelve text tables in four families
// of three, and the texts of one table as the program keeps them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvelt {

// Name of the archetype file shipped with the program and used until the user picks another.
inline constexpr const char* kDefaultArchetypeFileName = "Tundrel_C1_001_v.1.0.arq";
// The master template shipped beside it.
inline constexpr const char* kMasterArchetypeFileName = "Tundrel_C0_Maestra_v.1.0.arq";
inline constexpr const char* kArchetypeExtension = ".arq";

// Classes of archetype files, as the class picker lists them.
inline constexpr int kClaseMaestra = 0;  // "Plantillas maestras": never edited, only copied
inline constexpr int kClase1 = 1;        // "Clase 1"
inline constexpr std::array<std::string_view, 2> kClaseNames{"Plantillas maestras", "Clase 1"};

// Header of one archetype file (its _Info_Data row) with the path it was read from.
struct TInfoPlantillaArq {
  std::string path;
  std::string Nombre;
  std::string Autor;
  std::string Owner;
  std::string Version;
  std::string Url;
  std::string Alcance;
  std::string Contexto;
  std::int32_t Clase = 0;
  std::int32_t ToClase = 0;
  std::int32_t CanEdit = 0;
  std::int32_t CanCopy = 0;
  std::int32_t CanDelete = 0;
  std::int32_t ForceInfo = 0;
};

// One row of a text table: column 1 (title) and column 2 (text).
struct TItemArq {
  std::string title;
  std::string text;
  bool operator==(const TItemArq&) const = default;
};

// The four families of text tables; each element of a chart has three texts, one per table of
// its family.
enum class TArqFamily : int { kAspectos = 0, kCasas = 1, kItems = 2, kSignos = 3 };
inline constexpr int kArqFamilyCount = 4;
inline constexpr int kArqTablesPerFamily = 3;
inline constexpr int kArqTableCount = kArqFamilyCount * kArqTablesPerFamily;

// The twelve text tables in the order the export writes them: Aspectos_01..03, Casas_01..03,
// Items_01..03, Signos_01..03 (also their name order).
inline constexpr std::array<std::string_view, kArqTableCount> kArqTableNames{
    "Aspectos_01", "Aspectos_02", "Aspectos_03", "Casas_01",  "Casas_02",  "Casas_03",
    "Items_01",    "Items_02",    "Items_03",    "Signos_01", "Signos_02", "Signos_03"};

// Position of a table in kArqTableNames; -1 for any other name.
int arqTableIndex(std::string_view table);
// Table of a family and its text number 1..3 ("Signos_02").
std::string_view arqTableName(TArqFamily family, int number);
// Family letter of the export: "a", "c", "i", "s".
std::string_view arqFamilyLetter(TArqFamily family);
// The family prefix of a table name: the name up to and including its first "_" ("Signos_");
// the whole name when it has none.
std::string arqFamilyPrefix(std::string_view table);

// Element counts per family: 19 aspect kinds, 12 houses, 27 items, 12 signs.
int arqFamilyRowCount(TArqFamily family);

// Texts of one file, table by table (kArqTableNames order), rows in table order.
using TArqTexts = std::array<std::vector<TItemArq>, kArqTableCount>;

}  // namespace morvelt
