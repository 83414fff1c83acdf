/*
 * Copies the shipped archetype files from the data folder into the user's archetype folder.
 * ensureArchetypeFiles walks the paths from shippedArchetypeFiles, keeps each file's name, and
 * writes only the files the target folder lacks.
 */
#include "text/ArchetypeFiles.h"

#include <filesystem>

#include "core/AtomicFile.h"
#include "text/Archetype.h"

namespace morvelt {

namespace fs = std::filesystem;

std::vector<std::string> shippedArchetypeFiles(const std::string& dataDir) {
  return {(fs::path(dataDir) / kDefaultArchetypeFileName).string(),
          (fs::path(dataDir) / kMasterArchetypeFileName).string()};
}

std::vector<std::string> ensureArchetypeFiles(const std::string& dataDir,
                                              const std::string& archetypesDir) {
  std::vector<std::string> written;
  std::error_code ec;
  // The error code stops a failure from throwing, and each copy below is still tried.
  fs::create_directories(archetypesDir, ec);
  for (const std::string& source : shippedArchetypeFiles(dataDir)) {
    const fs::path target = fs::path(archetypesDir) / fs::path(source).filename();
    // An existing target is left untouched, and a missing or non-regular source is skipped without
    // any error.
    if (fs::exists(target, ec) || !fs::is_regular_file(source, ec)) continue;
    std::string bytes;
    if (!readWholeFile(source, bytes)) continue;
    if (writeFileAtomically(target.string(), bytes)) written.push_back(target.string());
  }
  return written;
}

}  // namespace morvelt
