#include "records/AtlasPlaces.h"

#include <charconv>
#include <cmath>

#include "records/RecordEntry.h"

namespace morvelt {
namespace {

// Places and countries of the records file keep names of up to 50 characters.
constexpr std::size_t kNameBytes = 50;
// Coordinates this close (about 10 km) name the same town.
constexpr double kSamePlaceDegrees = 0.1;

// -1 when the file could not be read (the store's writes report their own failures).
std::int32_t countryIdFor(TRecordsStore& store, const std::string& name) {
  const auto list = store.countries(name);
  if (!list) return -1;
  for (const TPaisItem& p : *list)
    if (p.nombre == name) return p.id;
  return store.insertPais(name);
}

constexpr std::string_view kGeoNamesMarker = "GeoNames ";

}  // namespace

std::optional<TAtlasPlace> atlasPlaceOf(const TAtlas& atlas, const TLugarGeo& place) {
  const std::string& d = place.descripcion;
  if (d.rfind(kGeoNamesMarker, 0) != 0) return std::nullopt;
  std::int64_t id = 0;
  const char* first = d.data() + kGeoNamesMarker.size();
  const auto r = std::from_chars(first, d.data() + d.size(), id);
  if (r.ec != std::errc() || r.ptr == first) return std::nullopt;
  return atlas.place(id);
}

std::string placeListText(const TAtlas& atlas, const TLugarGeo& place) {
  const auto p = atlasPlaceOf(atlas, place);
  // As the atlas lists it: no "Islamabad, Islamabad", but "Nueva York, Nueva York" (the city's
  // own name is New York City).
  if (!p || p->province.empty() || p->province == p->name) return placeEntryText(place);
  TLugarGeo shown = place;
  shown.nombre += ", " + p->province;
  return placeEntryText(shown);
}

std::string recordsPlaceName(const std::string& name) {
  if (name.size() <= kNameBytes) return name;
  std::size_t cut = kNameBytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::int32_t addAtlasPlace(TRecordsStore& store, TPlaceZones& zones, const TAtlasPlace& place,
                           const TCivilDateTime& nowUt) {
  const std::string description = atlasPlaceDescription(place);
  const std::string name =
      recordsPlaceName(place.matchedName.empty() ? place.name : place.matchedName);
  const std::string country = place.countryName.empty() ? place.country : place.countryName;
  // Found by its description, whatever name it was chosen under ("Sevilla" or "Seville").
  const auto all = store.placesWithCountry("", 0);
  if (!all) return -1;
  for (const TLugarItem& l : *all)
    if (l.lugar.descripcion == description) return l.lugar.id;

  std::int32_t id = -1;
  store.writeBatch([&] {
    TLugarGeo row;
    row.idPais = countryIdFor(store, recordsPlaceName(country));
    if (row.idPais <= 0) return false;
    row.nombre = name;
    // The file may already hold this very place under the same name (the shipped list of
    // places does): that row is the one chosen. Another place of the name is told apart by
    // its zone.
    const auto same = store.placesWithCountry(name, row.idPais);
    if (!same) return false;
    for (const TLugarItem& l : *same) {
      if (l.lugar.nombre != name) continue;
      if (std::fabs(l.lugar.lat - place.lat) < kSamePlaceDegrees &&
          std::fabs(-l.lugar.lon - place.lon) < kSamePlaceDegrees) {
        id = l.lugar.id;
        return true;
      }
      row.nombre = recordsPlaceName(name + " (" + place.zoneId + ")");
    }
    row.lat = place.lat;
    row.lon = -place.lon;
    row.descripcion = description;
    const auto now = zones.atUniversal(place.zoneId, place.lon, nowUt);
    row.tz = now ? now->offsetHours - now->dstHours : std::round(place.lon / 15.0);
    id = store.insertLugarGeo(row);
    return id > 0;
  });
  return id;
}

}  // namespace morvelt
