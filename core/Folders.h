#pragma once
// Where Morvelt keeps things. The application fills this from the platform's standard locations;
// the core only joins paths, so tests and the command-line tool can point it anywhere.

#include <string>
#include <string_view>
#include <vector>

namespace morvelt {

// Every folder ends with '/', so a file name can be appended directly.
struct TFolders {
  std::string dataDir;           // shipped data: font, templates, example files
  std::string documentsDir;      // the user's documents folder
  std::string tundrelDir;        // documentsDir + "Tundrel/": records and ephemeris files
  std::string templatesDir;      // tundrelDir + "Morvelt plantillas/": aspect sets, templates
  std::string userTemplatesDir;  // tundrelDir + "Mis plantillas/": the user's own templates
  std::string archetypesDir;     // tundrelDir + "Morvelt arquetipos/": archetype databases
  std::string configDir;         // folder of the settings file
  std::string settingsFile;      // configDir + "morvelt.ini"
};

inline constexpr const char* kSettingsFileName = "morvelt.ini";

// Builds the folder set from the three base folders (with or without a trailing '/').
TFolders makeFolders(const std::string& dataDir, const std::string& documentsDir,
                     const std::string& configDir);

// Creates the user's folders that do not exist yet. Returns the folders that could not be
// created (empty when all is well); a missing folder is not fatal, the program runs without it.
std::vector<std::string> createUserFolders(const TFolders& folders);

// Copies the shipped aspect-set files ("<dataDir>templates/*.dat") into the user's templates
// folder where they are missing; files the user already has are never replaced. Returns the
// number of files copied.
int copyMissingTemplates(const TFolders& folders);
// The same for the shipped files of any extension (".tdd" for the example analysis templates).
int copyMissingTemplateFiles(const TFolders& folders, std::string_view extension);

}  // namespace morvelt
