/*
 * Keeps an ini file in memory as an ordered list of sections, each holding an ordered list of
 * key/value entries. parse and load fill the list. The lookup and write methods find sections and
 * keys by a linear, ASCII case-blind search. toBytes and save turn the list back into text. The
 * decimal mark is the only other state: load keeps it and writeFloat uses it. The static parse and
 * format helpers turn text into typed values and back for the typed reads and writes.
 */
#include "core/IniFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "core/AtomicFile.h"
#include "core/IniFileCheck.h"
#include "core/Latin1.h"

namespace morvelt {
namespace {

// Only 'A' to 'Z' are folded, so bytes of accented letters compare exactly: "Ñ" and "ñ" are
// different names.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Gives the same folding as sameName, so the hash keys in parse agree with later lookups.
std::string foldAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// CR and LF are not trimmed because parse has already split the lines on them.
std::string_view trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A line break inside a value would split it into two lines of the file.
std::string oneLine(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\r', ' ');
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

}  // namespace

TIniFile TIniFile::parse(std::string_view bytes) {
  TIniFile ini;
  const std::string text = decodeFileText(bytes);
  // Names seen so far, folded to lower case: a file of many thousand lines must not be compared
  // line against line (a hostile settings file would stall start-up for minutes).
  std::unordered_map<std::string, std::size_t> sectionIndex;
  std::vector<std::unordered_set<std::string>> keysSeen;
  std::size_t current = 0;
  // Key lines before the first section header have no section and are dropped.
  bool inSection = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trim(std::string_view(text).substr(pos, end - pos));
    // CR LF, LF and a lone CR all end a line.
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A header without ']' is skipped and leaves current unchanged, so the key lines after it go
      // on into the previous section.
      if (close == std::string_view::npos) continue;
      const std::string_view name = trim(line.substr(1, close - 1));
      // The first spelling of a name wins: "[Colores]" followed later by "[COLORES]" merges both
      // into "Colores".
      const auto [it, added] = sectionIndex.try_emplace(foldAscii(name), ini.sections_.size());
      if (added) {
        ini.sections_.push_back({std::string(name), {}});
        keysSeen.emplace_back();
      }
      current = it->second;
      inSection = true;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!inSection || eq == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    // insert fails for a key already seen in this section, so the later line is ignored and the
    // first value is kept.
    if (keysSeen[current].insert(foldAscii(key)).second)
      ini.sections_[current].entries.push_back(
          {std::string(key), std::string(trim(line.substr(eq + 1)))});
  }
  return ini;
}

bool TIniFile::load(const std::string& path) {
  std::string bytes;
  // A file that cannot be an ini file (huge, binary) is not read, as if it were missing.
  if (!readIniBytes(path, bytes)) {
    *this = TIniFile{};
    return false;
  }
  // parse builds a new object with the default mark, so the caller's decimal mark is saved and put
  // back.
  const char mark = decimalMark_;
  *this = parse(bytes);
  decimalMark_ = mark;
  return true;
}

std::string TIniFile::toBytes() const {
  std::string text;
  bool first = true;
  for (const Section& s : sections_) {
    // Every section after the first is preceded by an empty line.
    if (!first) text += "\r\n";
    first = false;
    text += "[" + oneLine(s.name) + "]\r\n";
    for (const Entry& e : s.entries) text += oneLine(e.key) + "=" + oneLine(e.value) + "\r\n";
  }
  // The text is built as UTF-8 and then converted to Latin-1 as a whole, or left as UTF-8 as a
  // whole, never mixed.
  return fitsLatin1(text) ? utf8ToLatin1(text) : text;
}

bool TIniFile::save(const std::string& path, std::string* error) const {
  return writeFileAtomically(path, toBytes(), error);
}

const TIniFile::Section* TIniFile::findSection(std::string_view name) const {
  for (const Section& s : sections_)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

TIniFile::Section* TIniFile::findSection(std::string_view name) {
  for (Section& s : sections_)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

// A missing section is appended at the end under the exact spelling the caller gave.
TIniFile::Section& TIniFile::sectionFor(std::string_view name) {
  if (Section* s = findSection(name)) return *s;
  sections_.push_back({std::string(name), {}});
  return sections_.back();
}

bool TIniFile::hasSection(std::string_view section) const {
  return findSection(section) != nullptr;
}

bool TIniFile::hasKey(std::string_view section, std::string_view key) const {
  return value(section, key).has_value();
}

std::optional<std::string> TIniFile::value(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  for (const Entry& e : s->entries)
    if (sameName(e.key, key)) return e.value;
  return std::nullopt;
}

std::vector<std::string> TIniFile::sectionNames() const {
  std::vector<std::string> names;
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> TIniFile::keyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* s = findSection(section))
    for (const Entry& e : s->entries) names.push_back(e.key);
  return names;
}

std::string TIniFile::readString(std::string_view section, std::string_view key,
                                 const std::string& def) const {
  auto v = value(section, key);
  return v ? *v : def;
}

int TIniFile::readInteger(std::string_view section, std::string_view key, int def) const {
  auto v = value(section, key);
  if (!v) return def;
  // A value that does not parse, such as "abc", gives the default just as an absent key does.
  return parseInteger(*v).value_or(def);
}

double TIniFile::readFloat(std::string_view section, std::string_view key, double def) const {
  auto v = value(section, key);
  if (!v) return def;
  return parseFloat(*v).value_or(def);
}

bool TIniFile::readBool(std::string_view section, std::string_view key, bool def) const {
  auto v = value(section, key);
  if (!v) return def;
  return parseBool(*v).value_or(def);
}

void TIniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = sectionFor(section);
  for (Entry& e : s.entries) {
    if (sameName(e.key, key)) {
      e.value = std::string(value);
      return;
    }
  }
  s.entries.push_back({std::string(key), std::string(value)});
}

void TIniFile::writeInteger(std::string_view section, std::string_view key, long long value) {
  writeString(section, key, std::to_string(value));
}

void TIniFile::writeFloat(std::string_view section, std::string_view key, double value) {
  writeString(section, key, formatFloat(value, decimalMark_));
}

void TIniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

bool TIniFile::deleteKey(std::string_view section, std::string_view key) {
  Section* s = findSection(section);
  if (!s) return false;
  auto it = std::find_if(s->entries.begin(), s->entries.end(),
                         [&](const Entry& e) { return sameName(e.key, key); });
  if (it == s->entries.end()) return false;
  s->entries.erase(it);
  return true;
}

void TIniFile::eraseSection(std::string_view section) {
  // Every section whose name matches is removed, whatever its case.
  std::erase_if(sections_, [&](const Section& s) { return sameName(s.name, section); });
}

// Trace of "-$10": the sign is read first, then '$' selects base 16 and the magnitude is 16, so
// the result is -16.
std::optional<int> TIniFile::parseInteger(std::string_view text) {
  text = trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  // The magnitude is unsigned, so a second sign as in "--5" stops the parse and the end check
  // below rejects it.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (ptr != text.data() + text.size()) return std::nullopt;
  // An out-of-range number still reaches the end of the text, so the overflow is saturated to the
  // 32-bit limit of its sign instead of being refused.
  if (ec == std::errc::result_out_of_range) return negative ? INT_MIN : INT_MAX;
  if (ec != std::errc{}) return std::nullopt;
  // "-2147483648" gives INT_MIN, and so does any larger magnitude.
  if (negative) return magnitude >= std::uint64_t(INT_MAX) + 1 ? INT_MIN : -int(magnitude);
  // Hexadecimal colours are written as unsigned 32-bit values; keep their bit pattern.
  if (base == 16 && magnitude <= UINT32_MAX) return int(std::uint32_t(magnitude));
  // A decimal value such as "3000000000" and any hex value above 32 bits give INT_MAX.
  return magnitude > std::uint64_t(INT_MAX) ? INT_MAX : int(magnitude);
}

std::optional<double> TIniFile::parseFloat(std::string_view text) {
  text = trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::string normal(text);
  // "1,5" reads as 1.5, but a text with both marks, such as "1,234.5", becomes "1.234.5" and is
  // refused.
  std::replace(normal.begin(), normal.end(), ',', '.');
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                         std::chars_format::general);
  if (ec != std::errc{} || ptr != normal.data() + normal.size()) return std::nullopt;
  // from_chars accepts "inf" and "nan", so they are refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> TIniFile::parseBool(std::string_view text) {
  text = trim(text);
  // "TRUE" gives true, "2" gives true, "0" gives false, and "yes" gives no value.
  if (sameName(text, "true")) return true;
  if (sameName(text, "false")) return false;
  auto n = parseInteger(text);
  if (!n) return std::nullopt;
  return *n != 0;
}

std::string TIniFile::formatFloat(double value, char decimalMark) {
  char buffer[64];
  // to_chars without a format gives the shortest text that reads back to the same double.
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc{} ? ptr : buffer);
  // 0.5 is written as "0,5" with a comma mark; parseFloat reads either mark.
  if (decimalMark == ',') std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace morvelt
