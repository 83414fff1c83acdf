#pragma once
// The records files shipped in the program's data folder: the example file copied to the
// user's Tundrel folder on first run, and the template every new records file starts from.

#include <string>
#include <vector>

namespace morvelt {

// Paths of the shipped files in the data folder (with or without a trailing '/').
std::string exampleRecordsPath(const std::string& dataDir);
std::string templateRecordsPath(const std::string& dataDir);

// Copies each shipped example file into tundrelDir (creating the folder) when the user does not
// have it yet; a file already there is never replaced, so the user's changes survive. Returns
// the paths written. A shipped file that is missing is skipped.
std::vector<std::string> ensureExampleFiles(const std::string& dataDir,
                                            const std::string& tundrelDir);

}  // namespace morvelt
