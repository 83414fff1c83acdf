#pragma once
// Who may change an archetype file and how an edited text is stored.
//
// The current user is the user name of the settings (AboutUser, the name printed in report
// footers) when it is set, else the login name of the account running the program. A file's
// Owner names its owner; the owner may always edit the file.

#include <string>

#include "text/Archetype.h"

namespace morvelt {

// The current user: aboutUser without surrounding blanks, or the login name when it is empty.
std::string currentArchetypeUser(const std::string& aboutUser);
// The login name of the account running the program (empty when the system gives none).
std::string loginName();

// True when owner names user: the same name ignoring case of ASCII letters and surrounding
// blanks, or one of several names separated by "," or ";". An empty owner or user never matches.
bool ownerNamesUser(const std::string& owner, const std::string& user);

// Texts of the file may be saved: a class above 0 with CanEdit 1, or the owner's own file.
bool archetypeEditAllowed(const TInfoPlantillaArq& info, const std::string& user);

// "Guardar registro" is enabled: the editor holds something and editing is allowed.
bool archetypeSaveEnabled(const TInfoPlantillaArq& info, const std::string& user,
                          const std::string& editorText);

// The status text of an opened file.
std::string archetypeStatusText(const TInfoPlantillaArq& info);

// An edited text as it is stored: every carriage return removed, blanks cut from the start and
// the end (the blanks before a final line break count as the end; the line break itself stays,
// as a line feed).
std::string cleanArchetypeText(const std::string& text);

}  // namespace morvelt
