#include "text/ArchetypeExchange.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "core/AtomicFile.h"
#include "core/Latin1.h"
#include "text/ArchetypeFile.h"

namespace morvelt {

namespace {

// One code point of UTF-8 text starting at i; i moves past it. Malformed bytes come back as
// themselves.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = b;
  if (b >= 0xC0 && b < 0xE0) {
    extra = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b < 0xF0) {
    extra = 2;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b < 0xF8) {
    extra = 3;
    cp = b & 0x07;
  }
  if (extra == 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return b;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return b;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Lines of a file, without their line ends: CR LF, LF and a lone CR (old Mac editors) all end a
// line. Inside the marked layout a line break of a text is always escaped, never raw.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Splits a line at ";" that are not escaped (marked layout: escapes are kept for unescaping).
std::vector<std::string_view> splitFields(std::string_view line, bool escaped) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (escaped && line[i] == '\\') {
      ++i;
      continue;
    }
    if (line[i] == ';') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(line.substr(start));
  return fields;
}

// Ids are whole decimal numbers: "1e3" or "0x10" read by a lenient parser as 1 and 0 would put
// a text into the wrong row. Nothing when the field is no such number.
std::optional<long long> parseId(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string lineError(std::size_t lineNumber, const std::string& what) {
  return "Línea " + std::to_string(lineNumber) + ": " + what;
}

}  // namespace

std::string escapeArqField(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = nextCodePoint(utf8, i);
    switch (cp) {
      case U'\\':
        out += "\\\\";
        break;
      case U';':
        out += "\\;";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\r':
        out += "\\r";
        break;
      default:
        // Code page 1252 agrees with Unicode on printable ASCII and on 0xA0..0xFF only.
        if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp < 0x100) || cp == U'\t') {
          std::string one;
          appendUtf8(one, cp);
          out += utf8ToLatin1(one);
        } else {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%X}", static_cast<unsigned>(cp));
          out += buf;
        }
    }
  }
  return out;
}

std::string unescapeArqField(std::string_view field, std::string* error) {
  // The field is already UTF-8 here (the file was decoded as a whole).
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c != '\\' || i + 1 >= field.size()) {
      out += c;
      continue;
    }
    const char e = field[++i];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'u': {
        const std::size_t close = field.find('}', i);
        if (i + 1 < field.size() && field[i + 1] == '{' && close != std::string_view::npos) {
          unsigned long cp = 0;
          const auto digits = field.substr(i + 2, close - i - 2);
          const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, 16);
          const bool number = r.ec == std::errc() && r.ptr == digits.data() + digits.size();
          // NUL would cut the text short in the database, and surrogates are no characters.
          if (number && cp != 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            appendUtf8(out, static_cast<char32_t>(cp));
            i = close;
            break;
          }
          if (error && error->empty())
            *error = "\"\\u{" + std::string(digits) + "}\" no es un carácter válido";
        } else if (error && error->empty()) {
          *error = "\"\\u\" sin un número entre llaves";
        }
        out += "\\u";
        break;
      }
      default:
        out += e;  // "\\" and "\;" and anything else escaped stand for themselves
    }
  }
  return out;
}

std::string archetypeExportBytes(TArchetypeFile& file) {
  std::string out = kArqExportHeader;
  out += "\r\n";
  for (int t = 0; t < kArqTableCount; ++t) {
    const std::string table(kArqTableNames[t]);
    const auto family = static_cast<TArqFamily>(t / kArqTablesPerFamily);
    for (const TArqRow& row : file.rows(table)) {
      out += table;
      out += ';';
      out += arqFamilyLetter(family);
      out += ';';
      out += std::to_string(row.id);
      out += ';';
      out += escapeArqField(row.title);
      out += ';';
      out += escapeArqField(row.text);
      out += "\r\n";
    }
  }
  return out;
}

bool exportArchetypeFile(TArchetypeFile& file, const std::string& target, std::string* error) {
  if (!file.isOpen()) {
    if (error) *error = "No hay un archivo de arquetipos abierto.";
    return false;
  }
  return writeFileAtomically(target, archetypeExportBytes(file), error);
}

TArqImportRead readArchetypeImport(std::string_view bytes) {
  TArqImportRead out;
  // Whatever layout: an editor may have saved our Latin-1 export as UTF-8 or UTF-16.
  out.encoding = detectTextEncoding(bytes);
  const std::string text = decodeFileText(bytes);
  const auto lines = splitLines(text);
  if (lines.empty()) return out;
  const bool marked = lines[0].find("MorveltARQ-1") != std::string_view::npos;
  out.lineCount = lines.size() - 1;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const auto fields = splitFields(lines[n], marked);
    if (fields.empty() || fields[0].empty()) continue;
    if (lines[n].find('\0') != std::string_view::npos) {
      // A NUL would cut the text short in the database, as "\u{0}" would.
      out.errors.push_back(lineError(n + 1, "contiene un carácter nulo"));
      continue;
    }
    TArqImportLine line;
    line.table = std::string(fields[0]);
    const std::string_view idField = fields.size() > 2 ? fields[2] : std::string_view();
    const auto id = parseId(idField);
    if (!id) {
      out.errors.push_back(
          lineError(n + 1, "el id \"" + std::string(idField) + "\" no es un número entero"));
      continue;
    }
    line.id = *id;
    std::string error;
    if (fields.size() > 3)
      line.title = marked ? unescapeArqField(fields[3], &error) : std::string(fields[3]);
    if (fields.size() > 4)
      line.text = marked ? unescapeArqField(fields[4], &error) : std::string(fields[4]);
    if (!error.empty()) {
      out.errors.push_back(lineError(n + 1, error));
      continue;
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

std::vector<TArqImportLine> parseArchetypeImport(std::string_view bytes) {
  return readArchetypeImport(bytes).lines;
}

int applyArchetypeImport(const std::vector<TArqImportLine>& lines, TArqTexts& lists) {
  int applied = 0;
  for (const TArqImportLine& line : lines) {
    const int t = arqTableIndex(line.table);
    if (t < 0 || line.id < 0) continue;
    auto& list = lists[static_cast<std::size_t>(t)];
    if (line.id >= static_cast<long long>(list.size())) continue;
    list[static_cast<std::size_t>(line.id)].text = line.text;
    ++applied;
  }
  return applied;
}

}  // namespace morvelt
