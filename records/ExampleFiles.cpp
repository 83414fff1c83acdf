/*
 * Finds the shipped records files by joining names to folders with std::filesystem, which adds a
 * separator only when one is needed. It copies the example into the user's folder only when it is
 * not there yet.
 */
#include "records/ExampleFiles.h"

#include <filesystem>

#include "core/AtomicFile.h"
#include "records/RecordsStore.h"

namespace morvelt {
namespace {

namespace fs = std::filesystem;

std::string join(const std::string& dir, const char* name) {
  return (fs::path(dir) / name).string();
}

}  // namespace

std::string exampleRecordsPath(const std::string& dataDir) {
  return join(dataDir, kExampleRecordsFileName);
}

std::string templateRecordsPath(const std::string& dataDir) {
  return join(dataDir, kTemplateRecordsFileName);
}

std::vector<std::string> ensureExampleFiles(const std::string& dataDir,
                                            const std::string& tundrelDir) {
  std::vector<std::string> written;
  std::error_code ec;
  fs::create_directories(tundrelDir, ec);
  for (const char* name : {kExampleRecordsFileName}) {
    const std::string source = join(dataDir, name);
    const std::string target = join(tundrelDir, name);
    // An existing target is left alone. Errors go to ec, so a folder that could not be made is not
    // listed unless copyFileAtomic still reports success.
    if (fs::exists(target, ec) || !fs::is_regular_file(source, ec)) continue;
    if (copyFileAtomic(source, target)) written.push_back(target);
  }
  return written;
}

}  // namespace morvelt
