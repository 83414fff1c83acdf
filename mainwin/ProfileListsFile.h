#pragma once
// The profile lists of a records file kept beside it ("<file>.perfiles"), so a researcher's lists
// survive the program's closing. Only names and record ids are kept: the charts are computed
// again by "Calcular", since settings may have changed in between. UTF-8 text, one list per
// line: the name, a tab, the ids joined by ",".

#include <string>

#include "mainwin/ProfileLists.h"

namespace morvelt {

std::string profileListsPath(const std::string& recordsPath);

// Writes the lists (all of them; none gives an empty file). False and the reason in *error when
// the file could not be written; the old one then stays as it was.
bool saveProfileLists(const TProfileLists& lists, const std::string& recordsPath,
                      std::string* error = nullptr);

// Adds the lists kept beside the records file (none when there is no such file). Lines that do
// not read as a list are skipped. Returns how many lists were added.
int loadProfileLists(TProfileLists& lists, const std::string& recordsPath);

}  // namespace morvelt
