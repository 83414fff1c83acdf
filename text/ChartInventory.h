#pragma once
// A plain inventory of the natal chart: person, birth, the shown items with their houses, the
// cusps and the selected natal aspects, one fact per line, for pasting into a text generator.

#include <string>

#include "text/PromptExpansion.h"

namespace morvelt {

struct TInventoryOptions {
  bool positions = true;  // "Posición grados"
  bool cusps = true;      // "Cúspides"
  bool aspects = true;    // "Aspectos Items"
  bool fuerza = true;
  bool pesoPond = false;
  bool orbe = true;
  int degreeFormat = kDegreesGM;
  char decimalMark = '.';
};

std::string chartInventory(const TPromptInput& in, const TInventoryOptions& o);

}  // namespace morvelt
