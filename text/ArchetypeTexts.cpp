/*
 * Holds an archetype file's header and text tables in memory, and serves single texts by family,
 * text number and entry position. A lookup with no entry gets a shared empty string.
 */
#include "text/ArchetypeTexts.h"

#include "text/ArchetypeFile.h"

namespace morvelt {

namespace {
const std::string kNoText;
}

bool TArchetypeTexts::load(const std::string& path, std::string* error) {
  // Clearing first means a failed load leaves no texts from an earlier file.
  clear();
  TArchetypeFile file;
  if (file.open(path) != TArqOpenStatus::kOk) {
    if (error) *error = file.lastError();
    return false;
  }
  auto header = file.info();
  if (!header) {
    if (error) *error = TArchetypeFile::openFailureText(TArqOpenStatus::kNotArchetype, path);
    return false;
  }
  info_ = std::move(*header);
  texts_ = file.readTexts();
  loaded_ = true;
  return true;
}

void TArchetypeTexts::clear() {
  info_ = {};
  for (auto& list : texts_) list.clear();
  loaded_ = false;
}

const std::string& TArchetypeTexts::text(TArqFamily family, int number, int position) const {
  const std::string_view table = arqTableName(family, number);
  // Negative positions, and positions past the list below, both give the empty string instead of
  // indexing the list.
  if (table.empty() || position < 0) return kNoText;
  const auto& list = texts_[static_cast<std::size_t>(arqTableIndex(table))];
  if (position >= static_cast<int>(list.size())) return kNoText;
  return list[static_cast<std::size_t>(position)].text;
}

}  // namespace morvelt
