#pragma once
// The world atlas shipped with the program: about 171,000 places from GeoNames (CC-BY), each with
// its coordinates, country, province or state and IANA zone, in a read-only SQLite file built from
// data/atlas. Searches ignore accents and letter case and find a place by any of its Latin-letter
// names ("Nueva York", "New York"; "Múnich", "München", "Munich").
//
// Several places answering to a name are ranked so that a name means the place that bears it: a
// place's own name before another place's alternate name ("Zaragoza" is the Spanish city, not
// Tijuana, which was once called so), then the user's country, then population. One exception
// keeps the Spanish names of the great cities: when the places bearing the name are all towns
// under 100,000 people and the place known by it is at least 30 times as big, "Roma" is Rome and
// "Londres" London, not the villages of those names in Australia and Argentina.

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

// A province or state: GeoNames' first-level division of a country, with the name shown.
struct TAtlasProvince {
  std::string country;  // ISO code
  std::string code;     // GeoNames' admin1 code
  std::string name;     // "Castilla-La Mancha"
};

struct TAtlasPlace {
  std::int64_t id = 0;
  std::string name;         // GeoNames' main name
  std::string matchedName;  // the name the search matched (may be the main name)
  std::string country;      // ISO code
  std::string countryName;  // Spanish name
  std::string province;     // the province or state; empty when the atlas has none for the place
  double lat = 0.0;         // north positive
  double lon = 0.0;         // east positive
  std::int64_t population = 0;
  std::string zoneId;
  // "Nueva York (New York City)" when another name matched, else the main name.
  std::string displayName() const;
  // "Toledo, Castilla-La Mancha, España": the display name, the province when known, the country.
  std::string fullName() const;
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
                    const std::vector<TAtlasProvince>& provinces, const std::string& target,
                    std::string* error = nullptr);

  bool open(const std::string& path);
  bool isOpen() const { return db_ != nullptr; }
  // The user's country (ISO code or Spanish name), first among places of equal standing. False,
  // and no preference, for a country the atlas does not know.
  bool setUserCountry(const std::string& nameOrCode);
  const std::string& userCountry() const { return userCountry_; }

  // Places one of whose names starts with the text: the places named so exactly, ranked as the
  // header says, then the rest by population.
  std::vector<TAtlasPlace> search(const std::string& text, int limit) const;
  // Places with a name equal to the text (folded), ranked as the header says; country narrows to
  // an ISO code or a country name (Spanish or English) when not empty.
  std::vector<TAtlasPlace> exactMatches(const std::string& name, const std::string& country) const;
  // The nearest place, within one country when countryCode is not empty.
  std::optional<TAtlasPlace> nearest(double lat, double lonEast,
                                     const std::string& countryCode = {}) const;
  std::optional<TAtlasPlace> place(std::int64_t id) const;
  std::string countryName(const std::string& code) const;
  // The ISO code of a country named in Spanish or by its code; empty when unknown.
  std::string countryCode(const std::string& nameOrCode) const;

 private:
  struct TNameHit {
    std::int64_t place = 0;
    std::int64_t population = 0;
    std::int64_t row = 0;  // of the name, to show the spelling that matched
    bool own = false;      // the place's own name
    std::string country;
  };
  std::vector<TNameHit> exactHits(const std::string& folded, const std::string& code) const;
  // The places of the hits in rank order, each once, at most limit; matchedName is the spelling
  // typed when the place has it.
  std::vector<TAtlasPlace> placesOf(const std::vector<TNameHit>& ranked, const std::string& typed,
                                    int limit) const;
  std::vector<TAtlasPlace> readPlaces(const char* sql, double a, double b,
                                      const std::string& code) const;

  std::unique_ptr<SQLite::Database> db_;
  std::string userCountry_;
};

}  // namespace morvelt
