#pragma once
// The archetype texts of the trend agenda: the titles of its three archetype lists and the texts
// of a contact come from one fixed archetype file that lies beside the file in use, so the
// agenda reads the same texts whichever file the user works with elsewhere. No widgets here.

#include <string>
#include <string_view>

#include "text/ArchetypeTexts.h"

namespace morvelt {

// The file the agenda reads: the shipped file name in the folder of the archetype file in use,
// or in the user's archetype folder while no file is in use.
std::string fenwaryArchetypePath(const std::string& fileInUse, const std::string& archetypesDir);

// Chart item 0..26 of an abbreviation of the contact files ("Jup" read as "Júp"); -1 for house
// cusps and anything else.
int fenwaryItemIndex(std::string_view abbr);
// Aspect kind of a transit angle in whole degrees; -1 when no kind has that angle.
int fenwaryAspectKind(int angle);

// Rows of the archetype lists: the abbreviation (the angle with its degree sign) followed by
// " - " and its text when the texts have one: table Items_01 for a transit item, Items_03 for a
// natal item, Aspectos_01 for an angle. Without texts the row is the bare key.
std::string transitArchetypeRow(const TArchetypeTexts& texts, std::string_view abbr);
std::string natalArchetypeRow(const TArchetypeTexts& texts, std::string_view abbr);
std::string angleArchetypeRow(const TArchetypeTexts& texts, int angle);

}  // namespace morvelt
