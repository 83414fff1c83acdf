#pragma once
// The world atlas shipped with the program: about 138,000 places from GeoNames' cities1000 list
// (CC-BY), each with its coordinates, country and IANA zone, in a read-only SQLite file built
// from data/atlas. Searches ignore accents and letter case and find a place by any of its
// Latin-letter names ("Nueva York", "New York"; "Múnich", "München", "Munich").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/AtlasSource.h"

namespace SQLite {
class Database;
}

namespace morvelt {

inline constexpr const char* kAtlasFileName = "atlas.db";

struct TAtlasPlace {
  std::int64_t id = 0;
  std::string name;         // GeoNames' main name
  std::string matchedName;  // the name the search matched (may be the main name)
  std::string country;      // ISO code
  std::string countryName;  // Spanish name
  double lat = 0.0;         // north positive
  double lon = 0.0;         // east positive
  std::int64_t population = 0;
  std::string zoneId;
  // "Nueva York (New York City)" when another name matched, else the main name.
  std::string displayName() const;
};

class TAtlas {
 public:
  TAtlas();
  ~TAtlas();
  TAtlas(const TAtlas&) = delete;
  TAtlas& operator=(const TAtlas&) = delete;

  // Writes a complete atlas file (replacing target only once it is whole). Countries are
  // (ISO code, Spanish name) pairs.
  static bool build(const std::vector<TAtlasRow>& rows,
                    const std::vector<std::pair<std::string, std::string>>& countries,
                    const std::string& target, std::string* error = nullptr);

  bool open(const std::string& path);
  bool isOpen() const { return db_ != nullptr; }

  // Places one of whose names starts with the text: exact names first, then by population.
  std::vector<TAtlasPlace> search(const std::string& text, int limit) const;
  // Places with a name equal to the text (folded), most populous first; country narrows to an
  // ISO code or a country name (Spanish or English) when not empty.
  std::vector<TAtlasPlace> exactMatches(const std::string& name, const std::string& country) const;
  // The nearest place, within one country when countryCode is not empty.
  std::optional<TAtlasPlace> nearest(double lat, double lonEast,
                                     const std::string& countryCode = {}) const;
  std::optional<TAtlasPlace> place(std::int64_t id) const;
  std::string countryName(const std::string& code) const;
  // The ISO code of a country named in Spanish or by its code; empty when unknown.
  std::string countryCode(const std::string& nameOrCode) const;

 private:
  std::vector<TAtlasPlace> readPlaces(const char* sql, const std::string& a, const std::string& b,
                                      std::int64_t limit) const;

  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace morvelt
