#pragma once
// The archetype files shipped in the program's data folder, copied into the user's archetype
// folder on the first run.

#include <string>
#include <vector>

namespace morvelt {

// Paths of the shipped archetype files in the data folder.
std::vector<std::string> shippedArchetypeFiles(const std::string& dataDir);

// Copies each shipped archetype file into archetypesDir (creating it) when the user does not have
// it yet; a file already there is never replaced. Returns the paths written.
std::vector<std::string> ensureArchetypeFiles(const std::string& dataDir,
                                              const std::string& archetypesDir);

}  // namespace morvelt
