/*
 * Reads GeoNames' geoname lines and the compact atlas lines into TAtlasRow values, writes that
 * compact form back, and folds names into the accent-free lower-case form that searches compare. A
 * hand-rolled UTF-8 decoder feeds both the name filter and the folding, and two tables map Latin
 * letters to ASCII. All parsing goes through locale-free from_chars, and both line parsers reject
 * a row lacking a name, a zone or a two-letter country.
 */
#include "records/AtlasSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace morvelt {
namespace {

// GeoNames' geoname columns used here.
enum : std::size_t {
  // Zero-based field positions; a line needs at least kGeoNamesColumns fields, and extra trailing
  // fields are ignored.
  kColId = 0,
  kColName = 1,
  kColAlternates = 3,
  kColLat = 4,
  kColLon = 5,
  kColCountry = 8,
  kColAdmin1 = 10,
  kColPopulation = 14,
  kColZone = 17,
  kGeoNamesColumns = 19,
};

// ASCII forms of U+00C0..U+017F, one entry per code point.
constexpr const char* kLatin1Fold[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // C0
    "d", "n", "o", "o", "o", "o", "o",  " ", "o", "u", "u", "u", "u", "y", "th", "ss",  // D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // E0
    "d", "n", "o", "o", "o", "o", "o",  " ", "o", "u", "u", "u", "u", "y", "th", "y",   // F0
};
// U+0100..U+017F, Latin Extended-A: runs of code points sharing one base letter.
struct TFoldRun {
  char32_t first;
  char32_t last;
  const char* ascii;
};
constexpr TFoldRun kExtendedFold[] = {
    {0x100, 0x105, "a"}, {0x106, 0x10D, "c"},   {0x10E, 0x111, "d"}, {0x112, 0x11B, "e"},
    {0x11C, 0x123, "g"}, {0x124, 0x127, "h"},   {0x128, 0x131, "i"}, {0x132, 0x133, "ij"},
    {0x134, 0x135, "j"}, {0x136, 0x138, "k"},   {0x139, 0x142, "l"}, {0x143, 0x14B, "n"},
    {0x14C, 0x151, "o"}, {0x152, 0x153, "oe"},  {0x154, 0x159, "r"}, {0x15A, 0x161, "s"},
    {0x162, 0x167, "t"}, {0x168, 0x173, "u"},   {0x174, 0x175, "w"}, {0x176, 0x178, "y"},
    {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"},   {0x218, 0x219, "s"}, {0x21A, 0x21B, "t"},
    {0x2BB, 0x2BC, " "}, {0x2018, 0x2019, " "},
};

// Always returns at least one part: empty text gives one empty view, and "a,,b," gives "a", "",
// "b", "".
std::vector<std::string_view> splitView(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Decodes one UTF-8 sequence at text[i]; a broken byte counts as itself.
char32_t decodeAt(std::string_view text, std::size_t& i) {
  // The lead byte alone sets the length. A sequence that would run past the end is taken as a
  // single byte, so i always advances and never reads out of range.
  const auto b0 = static_cast<unsigned char>(text[i]);
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()) extra = 0;
  // Masks off the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

const char* foldOf(char32_t cp) {
  // The Latin-1 table is indexed directly; other code points go through the runs, so a miss costs
  // a linear scan of kExtendedFold.
  if (cp >= 0xC0 && cp <= 0xFF) return kLatin1Fold[cp - 0xC0];
  for (const TFoldRun& r : kExtendedFold)
    if (cp >= r.first && cp <= r.last) return r.ascii;
  // Null means the caller keeps the character's original bytes.
  return nullptr;
}

// A name worth keeping for search: Latin letters (up to Latin Extended-B), no digits, not an
// airport-style code, not a link.
bool isUsefulName(std::string_view name) {
  // Any "http" anywhere rejects the name, whatever surrounds it.
  if (name.empty() || name.find("http") != std::string_view::npos) return false;
  bool allUpper = true;
  std::size_t i = 0;
  while (i < name.size()) {
    const char32_t cp = decodeAt(name, i);
    if (cp >= '0' && cp <= '9') return false;
    // Beyond Latin Extended-B, only the modifier letters and quotation marks that foldName turns
    // into blanks are allowed.
    if (cp > 0x24F && cp != 0x2BB && cp != 0x2BC && cp != 0x2018 && cp != 0x2019) return false;
    if (cp >= 'a' && cp <= 'z') allUpper = false;
  }
  // The length is in bytes and only ASCII lower case clears allUpper, so "NYC" and "LAX" are
  // dropped while "Roma" is kept.
  return !(allUpper && name.size() <= 4);
}

template <typename T>
bool toNumber(std::string_view text, T& value) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12a" fails, and an empty field fails too.
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool toDouble(std::string_view text, double& value) {
  // from_chars for doubles is fine in this library, and keeps the machine's locale out.
  return toNumber(text, value) && std::isfinite(value);
}

}  // namespace

std::string foldName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    // start keeps the first byte of the sequence so an unfolded character can be copied whole.
    const char32_t cp = decodeAt(text, i);
    std::string_view piece;
    if (cp < 0x80) {
      const char c = static_cast<char>(cp);
      // Separators become blanks so that "Saint-Denis" and "Saint Denis" fold alike; every other
      // ASCII character except capitals is kept as it is.
      if (c == '-' || c == '\'' || c == '`' || c == '_' || c == '\t')
        piece = " ";
      else if (c >= 'A' && c <= 'Z') {
        out.push_back(static_cast<char>(c - 'A' + 'a'));
        continue;
      } else {
        out.push_back(c);
        continue;
      }
    } else if (const char* f = foldOf(cp)) {
      piece = f;
    } else {
      piece = text.substr(start, i - start);
    }
    out.append(piece);
  }
  // One blank between words, none at the ends.
  std::string tidy;
  // Collapses the blanks from separators and spaces alike: " Jean--Luc " becomes "jean luc".
  for (const char c : out) {
    if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
    tidy.push_back(c);
  }
  if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

std::optional<TAtlasRow> parseGeoNamesLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto f = splitView(line, '\t');
  if (f.size() < kGeoNamesColumns) return std::nullopt;
  TAtlasRow r;
  if (!toNumber(f[kColId], r.id) || !toDouble(f[kColLat], r.lat) || !toDouble(f[kColLon], r.lon) ||
      std::fabs(r.lat) > 90 || std::fabs(r.lon) > 180)
    return std::nullopt;
  // Unlike the compact form, an unreadable population here is not fatal and just reads as 0.
  if (!toNumber(f[kColPopulation], r.population)) r.population = 0;
  r.name = std::string(f[kColName]);
  r.country = std::string(f[kColCountry]);
  r.admin1 = std::string(f[kColAdmin1]);
  r.zoneId = std::string(f[kColZone]);
  if (r.name.empty() || r.zoneId.empty() || r.country.size() != 2) return std::nullopt;
  for (const std::string_view alt : splitView(f[kColAlternates], ',')) {
    // Drops the main name, rejected names and repeats while keeping GeoNames' order of the rest.
    if (alt == f[kColName] || !isUsefulName(alt)) continue;
    if (std::find(r.otherNames.begin(), r.otherNames.end(), alt) != r.otherNames.end()) continue;
    r.otherNames.emplace_back(alt);
  }
  return r;
}

std::string formatAtlasLine(const TAtlasRow& row) {
  char coords[64];
  // Five decimals keep about a metre, enough to round-trip the coordinates through parseAtlasLine.
  std::snprintf(coords, sizeof coords, "%.5f\t%.5f", row.lat, row.lon);
  std::string names;
  for (const std::string& n : row.otherNames) {
    if (!names.empty()) names.push_back('|');
    names += n;
  }
  return std::to_string(row.id) + '\t' + row.name + '\t' + row.country + '\t' + row.admin1 + '\t' +
         coords + '\t' + std::to_string(row.population) + '\t' + row.zoneId + '\t' + names;
}

std::optional<TAtlasRow> parseAtlasLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto f = splitView(line, '\t');
  // Exactly nine fields, the layout formatAtlasLine writes.
  if (f.size() != 9) return std::nullopt;
  TAtlasRow r;
  if (!toNumber(f[0], r.id) || !toDouble(f[4], r.lat) || !toDouble(f[5], r.lon) ||
      !toNumber(f[6], r.population))
    return std::nullopt;
  r.name = std::string(f[1]);
  r.country = std::string(f[2]);
  r.admin1 = std::string(f[3]);
  r.zoneId = std::string(f[7]);
  if (r.name.empty() || r.zoneId.empty() || r.country.size() != 2) return std::nullopt;
  // Checked first because splitting an empty field would yield one empty name.
  if (!f[8].empty())
    for (const std::string_view n : splitView(f[8], '|')) r.otherNames.emplace_back(n);
  return r;
}

}  // namespace morvelt
