/*
 * Maps contact-file abbreviations and whole-degree angles to chart item and aspect kind indices,
 * and builds the "key - text" rows of the trend agenda's archetype lists. It also picks the
 * archetype file path from the file in use or the archetype folder.
 */
#include "timeseries/ui/FenwaryArchetypes.h"

#include <cmath>
#include <filesystem>

#include "core/AspectKinds.h"
#include "core/Items.h"
#include "text/Archetype.h"

namespace morvelt {
namespace {

std::string row(std::string key, const std::string& text) {
  return text.empty() ? key : key + " - " + text;
}

}  // namespace

std::string fenwaryArchetypePath(const std::string& fileInUse, const std::string& archetypesDir) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fileInUse.empty() ? fs::path(archetypesDir) : fs::path(fileInUse).parent_path();
  return (folder / kDefaultArchetypeFileName).string();
}

int fenwaryItemIndex(std::string_view abbr) {
  // Contact files write "Jup" without the accent, while itemAbbr uses "Júp".
  if (abbr == "Jup") abbr = "Júp";
  for (int i = 0; i < kItemCount; ++i)
    if (itemAbbr(i) == abbr) return i;
  return -1;
}

int fenwaryAspectKind(int angle) {
  for (int k = 0; k < kAspectKindCount; ++k)
    if (int(std::trunc(infoAspecto(k).angle)) == angle) return k;
  return -1;
}

std::string transitArchetypeRow(const TArchetypeTexts& texts, std::string_view abbr) {
  const int item = fenwaryItemIndex(abbr);
  // Table column 1 serves transit items and column 3 natal items; an unknown abbreviation gets an
  // empty text, and the row is then the bare key.
  return row(std::string(abbr), item >= 0 ? texts.itemText(item, 1) : std::string());
}

std::string natalArchetypeRow(const TArchetypeTexts& texts, std::string_view abbr) {
  const int item = fenwaryItemIndex(abbr);
  return row(std::string(abbr), item >= 0 ? texts.itemText(item, 3) : std::string());
}

std::string angleArchetypeRow(const TArchetypeTexts& texts, int angle) {
  const int kind = fenwaryAspectKind(angle);
  return row(std::to_string(angle) + "°", kind >= 0 ? texts.aspectText(kind, 1) : std::string());
}

}  // namespace morvelt
