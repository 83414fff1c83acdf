#pragma once
// The texts of the archetype file in use, kept in memory for the hints, the contextual panel and
// the reports, and the lookups of an element's texts by family and position.

#include <string>

#include "text/Archetype.h"

namespace morvelt {

// The three texts of each family, as the program names them. Signs: key word, high vibration,
// low vibration; the other families carry the same kind of three texts.
inline constexpr const char* kArqSignLabels[3] = {
    "Palabra Clave: ", "Alta vibración: ", "Baja vibración: "};

class TArchetypeTexts {
 public:
  // Reads the header and the twelve tables of the file. On failure the texts stay empty and
  // false is returned (the reason in error when given).
  bool load(const std::string& path, std::string* error = nullptr);
  void clear();

  bool loaded() const { return loaded_; }
  const TInfoPlantillaArq& info() const { return info_; }
  const std::string& path() const { return info_.path; }
  const std::string& nombre() const { return info_.Nombre; }
  bool forceInfo() const { return info_.ForceInfo == 1; }
  const TArqTexts& texts() const { return texts_; }
  TArqTexts& texts() { return texts_; }

  // Text `number` (1..3) of entry `position` of a family; empty when the file has no such entry.
  const std::string& text(TArqFamily family, int number, int position) const;
  const std::string& signText(int sign, int number) const {
    return text(TArqFamily::kSignos, number, sign);
  }
  const std::string& itemText(int item, int number) const {
    return text(TArqFamily::kItems, number, item);
  }
  // house 0..11 (house 1 first)
  const std::string& houseText(int house, int number) const {
    return text(TArqFamily::kCasas, number, house);
  }
  const std::string& aspectText(int kind, int number) const {
    return text(TArqFamily::kAspectos, number, kind);
  }

 private:
  TInfoPlantillaArq info_;
  TArqTexts texts_;
  bool loaded_ = false;
};

}  // namespace morvelt
