/*
 * Keeps the headers of the archetype files in one folder and the file in use. scan reads each
 * file's header; headersOfClass and inUseIndex return positions in that list. chooseInUse picks
 * the file in use at startup, with a fallback and a note for the user.
 */
#include "text/DMTerms.h"

#include <algorithm>
#include <filesystem>

namespace morvelt {

namespace fs = std::filesystem;

namespace {

bool hasArqExtension(const fs::path& p) {
  std::string ext = p.extension().string();
  // The extension is lowercased before it is compared with kArchetypeExtension.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == kArchetypeExtension;
}

bool samePath(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  // Different spellings of one file still match; a path that does not exist gives false through
  // the error code instead of throwing.
  return fs::equivalent(a, b, ec);
}

}  // namespace

void TDM_Terms::scan() {
  headers_.clear();
  unreadable_.clear();
  std::error_code ec;
  std::vector<fs::path> files;
  // A folder that cannot be opened or read ends the loop quietly, leaving the lists empty or
  // partial.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && hasArqExtension(it->path())) files.push_back(it->path());
  }
  // Sorting is by full path, which within one folder is file-name order.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    if (auto h = TArchetypeFile::readInfo(p.string()))
      headers_.push_back(std::move(*h));
    else
      unreadable_.push_back(p.string());
  }
}

std::vector<int> TDM_Terms::headersOfClass(int clase) const {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(headers_.size()); ++i)
    if (headers_[static_cast<std::size_t>(i)].Clase == clase) out.push_back(i);
  return out;
}

bool TDM_Terms::loadInUse(const std::string& path, std::string* error) {
  return inUse_.load(path, error);
}

TDM_Terms::TChoice TDM_Terms::chooseInUse(const std::string& wanted, const std::string& fallback) {
  std::string why;
  if (!wanted.empty() && loadInUse(wanted, &why)) return {true, wanted, {}};
  // With no file set the shipped one simply is the file in use.
  std::string note = wanted.empty() ? std::string()
                                    : "No se pudo usar el archivo de arquetipos \"" + wanted +
                                          "\".\r" + why + "\r";
  // A fallback equal to wanted is not tried twice. Example: wanted "a.arq" fails and "b.arq"
  // loads, so the note gives a.arq's reason and then names b.arq. With no wanted file, a loaded
  // fallback gives no note.
  if (fallback != wanted) {
    if (loadInUse(fallback, &why))
      return {true, fallback,
              note.empty() ? note : note + "Se usa en su lugar \"" + fallback + "\"."};
    note += (note.empty() ? std::string() : "Tampoco se pudo usar \"" + fallback + "\".\r") + why +
            "\r";
  }
  // When nothing loaded, path is still the setting if one was given, so the path and the note
  // refer to the same file.
  return {false, wanted.empty() ? fallback : wanted,
          note + "Los textos de arquetipos no estarán disponibles."};
}

int TDM_Terms::inUseIndex() const {
  if (!inUse_.loaded()) return -1;
  for (int i = 0; i < static_cast<int>(headers_.size()); ++i)
    if (samePath(headers_[static_cast<std::size_t>(i)].path, inUse_.path())) return i;
  return -1;
}

}  // namespace morvelt
