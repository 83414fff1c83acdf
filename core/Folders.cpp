/*
 * Derives every program folder from three base folders and works with them on disk. makeFolders
 * adds a trailing '/' to each base folder and builds the Tundrel folder and its three template
 * folders under the documents folder. createUserFolders creates those folders and the config
 * folder. copyMissingTemplateFiles fills the templates folder from "<dataDir>templates". Call
 * makeFolders first and createUserFolders before copying, because the copy does nothing when the
 * templates folder does not exist.
 */
#include "core/Folders.h"

#include <filesystem>

namespace morvelt {
namespace {

// An empty argument becomes "/", and a path already ending in '/' is returned unchanged, so "docs"
// and "docs/" both give "docs/".
std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

TFolders makeFolders(const std::string& dataDir, const std::string& documentsDir,
                     const std::string& configDir) {
  TFolders f;
  f.dataDir = withSlash(dataDir);
  f.documentsDir = withSlash(documentsDir);
  // The subfolders are joined onto the normalised documents folder, so "docs" gives
  // "docs/Tundrel/" and "docs/Tundrel/Mis plantillas/".
  f.tundrelDir = f.documentsDir + "Tundrel/";
  f.templatesDir = f.tundrelDir + "Morvelt plantillas/";
  f.userTemplatesDir = f.tundrelDir + "Mis plantillas/";
  f.archetypesDir = f.tundrelDir + "Morvelt arquetipos/";
  f.configDir = withSlash(configDir);
  f.settingsFile = f.configDir + kSettingsFileName;
  return f;
}

std::vector<std::string> createUserFolders(const TFolders& folders) {
  std::vector<std::string> failed;
  for (const std::string* dir :
       {&folders.tundrelDir, &folders.templatesDir, &folders.userTemplatesDir,
        &folders.archetypesDir, &folders.configDir}) {
    std::error_code ec;
    // The error_code overload does not throw. Success is judged by the check below, not by this
    // call's result: a folder that already existed counts as present, and a path taken by a plain
    // file counts as failed.
    std::filesystem::create_directories(*dir, ec);
    if (!std::filesystem::is_directory(*dir, ec)) failed.push_back(*dir);
  }
  return failed;
}

int copyMissingTemplates(const TFolders& folders) {
  return copyMissingTemplateFiles(folders, ".dat");
}

int copyMissingTemplateFiles(const TFolders& folders, std::string_view extension) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path source = fs::path(folders.dataDir) / "templates";
  // If either folder is missing, nothing is reported as an error; the count is simply 0.
  if (!fs::is_directory(source, ec) || !fs::is_directory(folders.templatesDir, ec)) return 0;
  int copied = 0;
  // If the iterator cannot be opened it is set to end through ec, and the loop does not run.
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
    const fs::path target = fs::path(folders.templatesDir) / entry.path().filename();
    // Files already in the user's folder are skipped, and copy_file returns false for a skipped or
    // failed copy, so copied counts only real copies.
    if (fs::exists(target, ec)) continue;
    if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec)) ++copied;
  }
  return copied;
}

}  // namespace morvelt
