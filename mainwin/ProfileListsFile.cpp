/*
 * Saves and loads profile lists as text beside a records file. Saving writes a header line, then
 * one "name<TAB>id,id,..." line per list, through writeFileAtomically. Loading reads the lines
 * back through TProfileLists::add and skips any line that does not parse. Only names and ids are
 * written, so whether a list was calculated is not kept.
 */
#include "mainwin/ProfileListsFile.h"

#include <charconv>
#include <sstream>

#include "core/AtomicFile.h"

namespace morvelt {
namespace {

constexpr const char* kHeader = "# Morvelt: listas de perfil (nombre<TAB>ids)";

// A name may not break the line format; a tab or line break in it becomes a space.
std::string lineSafe(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

std::vector<std::int32_t> parseIds(const std::string& text, bool& ok) {
  std::vector<std::int32_t> ids;
  ok = true;
  std::size_t from = 0;
  // The `<=` lets the field after the last comma (or the only field) be read. An empty field fails
  // from_chars, which rejects "4,,9", a trailing comma and an empty id text. "4x" is rejected too,
  // because the parse must end exactly at the comma.
  while (from <= text.size()) {
    const std::size_t to = std::min(text.find(',', from), text.size());
    std::int32_t id = 0;
    const auto r = std::from_chars(text.data() + from, text.data() + to, id);
    if (r.ec != std::errc{} || r.ptr != text.data() + to || id <= 0) {
      ok = false;
      return {};
    }
    ids.push_back(id);
    from = to + 1;
  }
  return ids;
}

}  // namespace

std::string profileListsPath(const std::string& recordsPath) { return recordsPath + ".perfiles"; }

bool saveProfileLists(const TProfileLists& lists, const std::string& recordsPath,
                      std::string* error) {
  std::ostringstream out;
  out << kHeader << "\n";
  for (int i = 0; i < lists.size(); ++i) {
    const TProfileObject& l = lists.at(i);
    out << lineSafe(l.name) << "\t";
    for (std::size_t r = 0; r < l.records.size(); ++r)
      out << (r ? "," : "") << l.records[r]->data.id;
    out << "\n";
  }
  return writeFileAtomically(profileListsPath(recordsPath), out.str(), error);
}

int loadProfileLists(TProfileLists& lists, const std::string& recordsPath) {
  std::string bytes;
  if (!readWholeFile(profileListsPath(recordsPath), bytes)) return 0;
  std::istringstream in(bytes);
  std::string line;
  int added = 0;
  // Reading stops as soon as the lists are full, counting the lists held before the load began.
  while (std::getline(in, line) && !lists.full()) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    // A line with no tab, or with an empty name before it, is skipped.
    if (tab == std::string::npos || tab == 0) continue;
    bool ok = false;
    const std::vector<std::int32_t> ids = parseIds(line.substr(tab + 1), ok);
    if (!ok || ids.empty()) continue;
    if (lists.add(line.substr(0, tab), ids) >= 0) ++added;
  }
  return added;
}

}  // namespace morvelt
