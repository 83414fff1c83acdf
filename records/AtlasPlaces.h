#pragma once
// Places chosen from the world atlas join the records file's own places and countries, so events
// refer to them as to any other place; the place's description names its zone.

#include <cstdint>
#include <optional>
#include <string>

#include "records/Atlas.h"
#include "records/PlaceZone.h"
#include "records/RecordsStore.h"

namespace morvelt {

// The place's row in the open records file: the one added before for the same atlas place, a
// row of the same name and country at the same spot, or a new row (its country too, by Spanish
// name, when the file lacks it). TZ is the standard offset the zone keeps at the instant given (a
// Julian-free civil UT), so old-style readers of the file still see a sensible zone. Returns -1
// when the file refused the write.
std::int32_t addAtlasPlace(TRecordsStore& store, TPlaceZones& zones, const TAtlasPlace& place,
                           const TCivilDateTime& nowUt);

// A records place name of at most 50 bytes, cut between UTF-8 characters.
std::string recordsPlaceName(const std::string& name);

// The atlas place a records place came from, by the GeoNames id its description names.
std::optional<TAtlasPlace> atlasPlaceOf(const TAtlas& atlas, const TLugarGeo& place);
// The entry of a records place in the place lists, with its province or state when the place
// came from the atlas: " + 1h:00m : Toledo, Castilla-La Mancha, España".
std::string placeListText(const TAtlas& atlas, const TLugarGeo& place);

}  // namespace morvelt
