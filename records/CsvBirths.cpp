/*
 * Turns spreadsheet text into births and problems. readCsvBirths cuts the text into lines and
 * splits each line into five fields. It reads name, date and time with the helpers above, stops at
 * the first field that fails and reports that line with the reason. Place and country are kept as
 * written, and nothing is looked up in the atlas here. Line numbers count every line, blank and
 * comment lines too, so each report points at the line the user sees.
 */
#include "records/CsvBirths.h"

#include <cctype>
#include <string>

namespace morvelt {
namespace {

// Name, date, time, place, country: any other count makes the line a problem.
constexpr std::size_t kFields = 5;

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// A field without its blanks and, when it has them, the quotes around it.
std::string field(std::string_view s) {
  std::string out = trim(s);
  if (out.size() >= 2 && out.front() == '"' && out.back() == '"')
    out = out.substr(1, out.size() - 2);
  return out;
}

// Cuts at every separator, so "a;;b" gives three fields with an empty middle one, and a line
// without the separator gives a single field.
std::vector<std::string> split(std::string_view line, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(sep, start);
    out.push_back(field(line.substr(start, at == std::string_view::npos ? line.npos : at - start)));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Takes digits only, one to five of them, which keeps the int far from overflow; a sign, a blank
// or an empty piece fails.
bool number(std::string_view s, int& v) {
  if (s.empty() || s.size() > 5) return false;
  v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

// Any of the separators cuts, and the pieces keep their blanks, so "14/7.1985" also gives three
// pieces.
std::vector<std::string_view> pieces(std::string_view s, std::string_view seps) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && seps.find(s[i]) == std::string_view::npos) continue;
    out.push_back(s.substr(start, i - start));
    start = i + 1;
  }
  return out;
}

// Four digits in front mean year, month, day ("1985-07-14"); otherwise the order is day, month,
// year with a four-digit year ("14.7.1985"). The result must also pass isValidCivilDate.
bool readDate(const std::string& f, TCivilDateTime& c) {
  const auto p = pieces(f, "-/.");
  if (p.size() != 3) return false;
  int a = 0, b = 0, d = 0;
  if (!number(p[0], a) || !number(p[1], b) || !number(p[2], d)) return false;
  if (p[0].size() == 4) {  // year first
    c.year = a;
    c.month = b;
    c.day = d;
  } else {
    if (p[2].size() != 4) return false;  // a two-digit year would be a guess
    c.day = a;
    c.month = b;
    c.year = d;
  }
  return isValidCivilDate(c.year, c.month, c.day);
}

bool readTime(const std::string& f, TCivilDateTime& c) {
  const auto p = pieces(f, ":");
  if (p.size() < 2 || p.size() > 3) return false;
  c.second = 0;
  // Minutes and seconds need two digits but the hour does not, so "9:05" and "14:05:30" read while
  // "9:5" fails; seconds default to 0.
  if (!number(p[0], c.hour) || !number(p[1], c.minute) || p[1].size() != 2) return false;
  if (p.size() == 3 && (!number(p[2], c.second) || p[2].size() != 2)) return false;
  return c.hour < 24 && c.minute < 60 && c.second < 60;
}

// With a comma the surname comes first. Otherwise the first blank ends the first name, so "Ana
// María López" gives nombre "Ana" and apellido "María López", and a single word is the whole
// nombre.
void readName(const std::string& f, TBirthSource& b) {
  const std::size_t comma = f.find(',');
  if (comma != std::string::npos) {
    b.apellido = trim(std::string_view(f).substr(0, comma));
    b.nombre = trim(std::string_view(f).substr(comma + 1));
    return;
  }
  const std::size_t blank = f.find(' ');
  b.nombre = trim(std::string_view(f).substr(0, blank));
  if (blank != std::string::npos) b.apellido = trim(std::string_view(f).substr(blank + 1));
}

// Only the first field counts, compared in ASCII lower case, so "Nombre" and "NAME" both mark a
// header.
bool isHeader(const std::vector<std::string>& f) {
  std::string first;
  for (char c : f[0]) first += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return first == "nombre" || first == "name";
}

}  // namespace

TCsvBirths readCsvBirths(std::string_view text) {
  TCsvBirths out;
  int number = 0;
  std::size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    // A "\r\n" pair ends one line, while a lone "\r" or "\n" each end one. A text ending in a line
    // break leaves an empty last line, which is skipped.
    start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    ++number;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Tabs separate fields only on a line that has a tab and no ";"; every other line is split at
    // ";".
    const char sep =
        line.find(';') == std::string::npos && line.find('\t') != std::string::npos ? '\t' : ';';
    const std::vector<std::string> f = split(line, sep);
    // Only the first line that is neither blank nor a comment may be a header, and it loses that
    // chance even when it is reported for its field count.
    const bool wasFirst = first;
    first = false;
    if (f.size() != kFields) {
      out.problems.push_back({number, std::string(raw),
                              std::to_string(f.size()) + " campos en vez de 5 (nombre; fecha; "
                                                         "hora; lugar; país)"});
      continue;
    }
    if (wasFirst && isHeader(f)) continue;
    TBirthSource b;
    b.line = number;
    b.text = std::string(raw);
    readName(f[0], b);
    if (b.nombre.empty()) {
      out.problems.push_back({number, b.text, "sin nombre"});
      continue;
    }
    if (!readDate(f[1], b.local)) {
      out.problems.push_back({number, b.text, "fecha ilegible: " + f[1]});
      continue;
    }
    // An empty time or "*" means the time is not known, so the line is reported and not read as a
    // birth.
    if (f[2].empty() || f[2] == "*") {
      out.problems.push_back({number, b.text, "sin hora de nacimiento"});
      continue;
    }
    if (!readTime(f[2], b.local)) {
      out.problems.push_back({number, b.text, "hora ilegible: " + f[2]});
      continue;
    }
    b.timeKnown = true;
    if (f[3].empty()) {
      out.problems.push_back({number, b.text, "sin lugar"});
      continue;
    }
    b.place = f[3];
    b.country = f[4];
    out.births.push_back(std::move(b));
  }
  return out;
}

}  // namespace morvelt
