#pragma once
// Births from other programs' files become records: each place is found in the world atlas and
// the clock of the birth from the place's zone (or the file's own exact data), and every line
// where either is not certain is listed with why, never guessed. Nothing is written until the
// plan, shown to the user, is applied.

#include <cstdint>
#include <string>
#include <vector>

#include "records/AafFormat.h"
#include "records/Atlas.h"
#include "records/BirthSource.h"
#include "records/PlaceZone.h"
#include "records/RecordsStore.h"

namespace morvelt {

// A birth ready to be written.
struct TPlannedBirth {
  TBirthSource source;
  TAtlasPlace place;
  double utDay = 0.0;        // the moment, desktop day number in UT
  double offsetHours = 0.0;  // the clock at the place: local = UT + offset
  std::string clockText;     // "+1h CET, hora estándar", "Hora media local (...)", "del archivo"
  double localDay() const;   // the clock time at the place
};

struct TImportPlan {
  std::vector<TPlannedBirth> births;
  std::vector<TBirthProblem> unresolved;  // in line order
};

// The AAF records as births: first name, surname, sex (m; f or w), date, time, place, the
// country (its AAF letter code or an ISO code), and the #B93 data when given. Records that do not
// make a birth (no time) go to problems.
std::vector<TBirthSource> aafBirths(const TAafFile& file, std::vector<TBirthProblem>& problems);

// The ISO code of a country code as AAF files write it ("D" Germany, "E" Spain, "USA" ...);
// other texts are returned as they are, for the atlas to read.
std::string isoCountryOfAafCode(const std::string& code);

// Resolves place and clock of each birth. `problems` (lines that did not read) join the
// unresolved list.
TImportPlan planImport(const std::vector<TBirthSource>& births,
                       const std::vector<TBirthProblem>& problems, const TAtlas& atlas,
                       TPlaceZones& zones);

// Writes the planned births as records (person, birth event "Nacimiento", its place joining the
// file's places) in one transaction: all or nothing. Returns the new person ids, or nothing with
// the store's message shown when the file refused.
std::optional<std::vector<std::int32_t>> applyImport(TRecordsStore& store, TPlaceZones& zones,
                                                     const std::vector<TPlannedBirth>& births,
                                                     const TCivilDateTime& nowUt);

// Every record of the file with a stored, dated birth at a known place, as AAF records (the
// exact data in #B93); the others are listed in skipped with why.
std::vector<TAafRecord> aafRecordsOfStore(TRecordsStore& store, const TAtlas& atlas,
                                          std::vector<TBirthProblem>& skipped);

}  // namespace morvelt
