#pragma once
// The world atlas's rows, as read from a GeoNames geoname table and as kept in the compact atlas
// table that ships with the program (one tab-separated line per place, made by
// tools/atlasgen/atlas-from-npm.mjs). Also the folding of names that makes searches ignore accents
// and letter case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvelt {

struct TAtlasRow {
  std::int64_t id = 0;  // GeoNames id
  std::string name;     // GeoNames' main name (local or international form)
  std::string country;  // ISO 3166 two-letter code
  std::string admin1;   // GeoNames' code of the province or state within the country ("54")
  double lat = 0.0;     // degrees north positive
  double lon = 0.0;     // degrees east positive
  std::int64_t population = 0;
  std::string zoneId;  // IANA zone
  // Other names in Latin letters (Spanish, English, local forms), main name excluded.
  std::vector<std::string> otherNames;
};

// One line of GeoNames' geoname table (19 tab-separated columns). Nothing for a line that is
// not one, or that lacks a zone or coordinates. Alternate names keep only those a Spanish
// user would type: Latin letters, no digits, no codes in capitals of up to four letters.
std::optional<TAtlasRow> parseGeoNamesLine(std::string_view line);

// The compact atlas line: id, name, country, admin1, lat, lon, population (0: not known), zone,
// names joined by '|'.
std::string formatAtlasLine(const TAtlasRow& row);
std::optional<TAtlasRow> parseAtlasLine(std::string_view line);

// Lower case ASCII without accents for the Latin letters ("Múnich" -> "munich", "Sevilla" ->
// "sevilla", "São Paulo" -> "sao paulo", "ß" -> "ss"); hyphens and apostrophes become blanks,
// runs of blanks one blank. Other scripts pass through unchanged.
std::string foldName(std::string_view text);

}  // namespace morvelt
