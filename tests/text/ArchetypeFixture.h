#pragma once
// Small archetype files made for one test: every table filled with texts that name their table
// and row, so a test can tell at a glance where a text came from.

#include <gtest/gtest.h>

#include <string>

#include "tests/core/TempFolder.h"
#include "text/Archetype.h"
#include "text/ArchetypeFile.h"

namespace morvelt::testing {

inline TArqTexts sampleTexts() {
  TArqTexts texts;
  for (int t = 0; t < kArqTableCount; ++t) {
    const auto family = static_cast<TArqFamily>(t / kArqTablesPerFamily);
    for (int n = 0; n < arqFamilyRowCount(family); ++n)
      texts[t].push_back({"Título " + std::to_string(n),
                          std::string(kArqTableNames[t]) + " fila " + std::to_string(n)});
  }
  return texts;
}

inline TInfoPlantillaArq sampleInfo(int clase, int canEdit, const std::string& owner = {}) {
  TInfoPlantillaArq h;
  h.Clase = clase;
  h.ToClase = 1;
  h.Nombre = "Prueba clase " + std::to_string(clase);
  h.Autor = "Autora";
  h.Owner = owner;
  h.Version = "2.1";
  h.Url = "https://example.org/arq";
  h.Alcance = "Todo";
  h.Contexto = "Pruebas";
  h.CanEdit = canEdit;
  h.CanCopy = 1;
  h.CanDelete = 0;
  h.ForceInfo = 1;
  return h;
}

class ArchetypeFolder : public ::testing::Test {
 protected:
  std::string make(const std::string& name, const TInfoPlantillaArq& info,
                   const TArqTexts& texts = sampleTexts()) {
    const std::string path = folder.file(name);
    std::string error;
    EXPECT_TRUE(TArchetypeFile::create(path, info, texts, &error)) << error;
    return path;
  }
  TTempFolder folder;
};

}  // namespace morvelt::testing
