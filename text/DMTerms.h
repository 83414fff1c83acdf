#pragma once
// The archetype data module: the list of archetype files found in the archetype folder, the
// texts of the file in use, and the connection of the file open in Glossane.

#include <string>
#include <vector>

#include "text/ArchetypeFile.h"
#include "text/ArchetypeTexts.h"

namespace morvelt {

class TDM_Terms {
 public:
  explicit TDM_Terms(std::string archetypesDir = {}) : folder_(std::move(archetypesDir)) {}
  TDM_Terms(const TDM_Terms&) = delete;
  TDM_Terms& operator=(const TDM_Terms&) = delete;

  const std::string& folder() const { return folder_; }
  void setFolder(std::string folder) { folder_ = std::move(folder); }

  // Rebuilds the header list: every ".arq" file of the folder (folders skipped), in file-name
  // order. Files that cannot be read as archetype files are left out and listed in unreadable().
  void scan();
  const std::vector<TInfoPlantillaArq>& headers() const { return headers_; }
  const std::vector<std::string>& unreadable() const { return unreadable_; }
  // Headers whose Clase is `clase`, as positions in headers().
  std::vector<int> headersOfClass(int clase) const;

  // The file in use (the FileARQ setting): its header and texts.
  bool loadInUse(const std::string& path, std::string* error = nullptr);
  // The file in use chosen as the program starts: `wanted` (the setting) or, when it cannot be
  // read, `fallback` (the shipped file). A fallback is never silent: the note says which file
  // could not be read, why, and which one is used instead (or that there are no texts).
  struct TChoice {
    bool loaded = false;
    std::string path;  // the file loaded (wanted when none could be)
    std::string note;  // for the user; empty when wanted was read, or none was set
  };
  TChoice chooseInUse(const std::string& wanted, const std::string& fallback);
  const TArchetypeTexts& inUse() const { return inUse_; }
  TArchetypeTexts& inUse() { return inUse_; }
  // Position of the file in use in headers(); -1 when it is not among them.
  int inUseIndex() const;

  // The connection of the file open in Glossane.
  TArchetypeFile& glossaneFile() { return glossane_; }

 private:
  std::string folder_;
  std::vector<TInfoPlantillaArq> headers_;
  std::vector<std::string> unreadable_;
  TArchetypeTexts inUse_;
  TArchetypeFile glossane_;
};

}  // namespace morvelt
