/*
 * Turns AAF birth records into new persons and birth events in the records file, and turns the
 * stored births back into AAF records. aafBirths converts the parsed file into birth sources;
 * planImport matches each to one atlas place and a clock offset, keeping the rest as problems with
 * their reasons; applyImport then writes the planned births inside a single writeBatch.
 * aafRecordsOfStore runs the other way, reading every person's birth and deriving AAF date, place,
 * country and zone fields. Longitudes are east positive in births and atlas places but are negated
 * into and out of the records file's places.
 */
#include "records/BirthImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "core/ChartCalc.h"
#include "core/JulianDay.h"
#include "records/AtlasPlaces.h"

namespace morvelt {
namespace {

// Coordinates in a file name a place to the minute; a town spreads over a few of them.
constexpr double kSamePlaceDegrees = 0.25;

// International vehicle codes the AAF examples use where they differ from the ISO codes.
const std::map<std::string, std::string>& aafCodes() {
  // Keys are upper case; isoCountryOfAafCode upper-cases its input before looking it up and passes
  // any code not listed through unchanged.
  static const std::map<std::string, std::string> codes{
      {"A", "AT"},   {"B", "BE"},   {"CDN", "CA"}, {"D", "DE"},   {"DK", "DK"},  {"E", "ES"},
      {"F", "FR"},   {"FIN", "FI"}, {"GB", "GB"},  {"GR", "GR"},  {"H", "HU"},   {"I", "IT"},
      {"IRL", "IE"}, {"J", "JP"},   {"L", "LU"},   {"MEX", "MX"}, {"N", "NO"},   {"NL", "NL"},
      {"P", "PT"},   {"PL", "PL"},  {"RA", "AR"},  {"RCH", "CL"}, {"ROU", "UY"}, {"RUS", "RU"},
      {"S", "SE"},   {"SF", "FI"},  {"USA", "US"}, {"YV", "VE"},  {"ZA", "ZA"},  {"CH", "CH"},
  };
  return codes;
}

std::string upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The one atlas place the birth names, or the reason there is none.
std::optional<TAtlasPlace> resolvePlace(const TBirthSource& b, const TAtlas& atlas,
                                        std::string& reason) {
  if (b.place.empty()) {
    reason = "sin lugar";
    return std::nullopt;
  }
  // An unlisted code is kept as written, so the check below rejects a country the atlas knows
  // neither by code nor by name.
  const std::string country = b.country.empty() ? std::string() : isoCountryOfAafCode(b.country);
  if (!country.empty() && atlas.countryCode(country).empty()) {
    reason = "país desconocido: " + b.country;
    return std::nullopt;
  }
  std::vector<TAtlasPlace> found = atlas.exactMatches(b.place, country);
  // With coordinates from the file, only places within 0.25 degrees in both latitude and longitude
  // remain, which often settles a name shared by many towns.
  if (b.lat && b.lonEast) {
    std::erase_if(found, [&](const TAtlasPlace& p) {
      return std::fabs(p.lat - *b.lat) > kSamePlaceDegrees ||
             std::fabs(p.lon - *b.lonEast) > kSamePlaceDegrees;
    });
  }
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    reason = "el atlas no tiene \"" + b.place + "\"" +
             (country.empty() ? std::string() : " en " + b.country) +
             (b.lat ? std::string(" en esas coordenadas") : std::string());
    return std::nullopt;
  }
  // Lists at most three of the candidates, and asks for a country only when none was given.
  reason = std::to_string(found.size()) + " lugares se llaman \"" + b.place + "\" (";
  for (std::size_t i = 0; i < found.size() && i < 3; ++i)
    reason += (i ? ", " : "") + found[i].displayName() + " " + found[i].country;
  reason += found.size() > 3 ? ", ...)" : ")";
  reason += country.empty() ? "; indique el país" : "";
  return std::nullopt;
}

// The place as the records file will hold it, for the zone lookups before it is written.
TLugarGeo lugarOf(const TAtlasPlace& p) {
  TLugarGeo l;
  l.nombre = p.name;
  l.descripcion = atlasPlaceDescription(p);
  l.lat = p.lat;
  l.lon = -p.lon;
  return l;
}

bool resolveClock(const TBirthSource& b, const TAtlasPlace& place, TPlaceZones& zones,
                  TPlannedBirth& out, std::string& reason) {
  const TLugarGeo lugar = lugarOf(place);
  // A Julian day in UT fixes the instant, so only the offset is still needed, and the zone lookup
  // has no ambiguous reading to ask about.
  if (b.jdUt) {
    // The file's exact moment wins over its clock time.
    out.utDay = dayNumberOfJulianDay(*b.jdUt);
    if (b.offsetHours) {
      out.offsetHours = *b.offsetHours;
      out.clockText = "del archivo";
      return true;
    }
    const TZoneChoice z = zoneForMoment(zones, lugar, out.utDay, true, [](const std::string&) {
      return true;  // a moment in UT has one reading
    });
    if (!z.known) {
      reason = "sin zona horaria para " + place.name;
      return false;
    }
    out.offsetHours = z.offsetHours;
    out.clockText = z.text;
    return true;
  }
  if (!b.timeKnown) {
    reason = "sin hora de nacimiento";
    return false;
  }
  // Local clock path: the offset comes from the file or from the place's zone at that local time,
  // and UT is derived from it afterwards.
  const double local = encodeDayNumber(b.local);
  if (b.offsetHours) {
    out.offsetHours = *b.offsetHours;
    out.clockText = "del archivo";
  } else {
    std::string question;
    // The callback only records that the zone found two readings of this local time; a non-empty
    // question turns the birth into a problem.
    const TZoneChoice z = zoneForMoment(zones, lugar, local, false, [&](const std::string& q) {
      question = q;
      return true;
    });
    if (!question.empty()) {
      // The clocks were changed that night: which reading is meant is the user's to say.
      reason = "hora ambigua por cambio de hora (" + z.text + " u otra)";
      return false;
    }
    if (!z.known) {
      reason = "sin zona horaria para " + place.name;
      return false;
    }
    out.offsetHours = z.offsetHours;
    out.clockText = z.text;
  }
  // UT is local time minus the offset: 12:00 local at +1 h gives 11:00 UT.
  out.utDay = addDays(local, -out.offsetHours / 24.0);
  return true;
}

}  // namespace

// Inverse of the UT derivation in resolveClock.
double TPlannedBirth::localDay() const { return addDays(utDay, offsetHours / 24.0); }

std::string isoCountryOfAafCode(const std::string& code) {
  const auto it = aafCodes().find(upper(code));
  return it == aafCodes().end() ? code : it->second;
}

std::vector<TBirthSource> aafBirths(const TAafFile& file, std::vector<TBirthProblem>& problems) {
  for (const TAafProblem& p : file.problems) problems.push_back({p.line, p.text, p.reason});
  std::vector<TBirthSource> out;
  for (const TAafRecord& r : file.records) {
    TBirthSource b;
    b.line = r.line;
    b.text = "#A93:" + r.name + "," + r.firstName + "," + r.type + "," + std::to_string(r.day) +
             "." + std::to_string(r.month) + "." + std::to_string(r.year) + ", " + r.place + ", " +
             r.country;
    // With no first name the single name becomes the nombre and the apellido stays empty.
    b.nombre = r.firstName.empty() ? r.name : r.firstName;
    b.apellido = r.firstName.empty() ? std::string() : r.name;
    const std::string t = upper(r.type);
    // M is male (1), F or W female (0), anything else unknown (-1).
    b.sexo = t == "M" ? 1 : (t == "F" || t == "W") ? 0 : -1;
    b.local.year = r.year;
    b.local.month = r.month;
    b.local.day = r.day;
    b.local.hour = r.hour;
    b.local.minute = r.minute;
    b.local.second = r.second;
    b.timeKnown = r.timeKnown;
    b.place = r.place;
    b.country = r.country;
    b.jdUt = r.jdUt;
    b.lat = r.lat;
    b.lonEast = r.lonEast;
    // The offset is set only in these three cases, and a zone without a DST value sets none,
    // leaving resolveClock to look up the place's zone. Local mean time from longitude is lon/15
    // hours: 3.7 E gives about +0.247 h.
    if (r.localMeanTime && r.zone)
      b.offsetHours = r.zone;  // the file's own local mean time ("0e21:48,m")
    else if (r.localMeanTime && r.lonEast)
      b.offsetHours = *r.lonEast / 15.0;
    else if (r.zone && r.dst)
      b.offsetHours = *r.zone + *r.dst;
    // The text and line are kept so the problem lists the record as the file had it.
    if (!isValidCivilDate(r.year, r.month, r.day)) {
      problems.push_back({r.line, b.text, "fecha inexistente"});
      continue;
    }
    out.push_back(std::move(b));
  }
  return out;
}

TImportPlan planImport(const std::vector<TBirthSource>& births,
                       const std::vector<TBirthProblem>& problems, const TAtlas& atlas,
                       TPlaceZones& zones) {
  TImportPlan plan;
  // File problems come first, and the stable sort then interleaves them with place and clock
  // failures by line while keeping the order within a line.
  plan.unresolved = problems;
  for (const TBirthSource& b : births) {
    std::string reason;
    const auto place = resolvePlace(b, atlas, reason);
    TPlannedBirth p;
    if (!place || !resolveClock(b, *place, zones, p, reason)) {
      plan.unresolved.push_back({b.line, b.text, reason});
      continue;
    }
    p.source = b;
    p.place = *place;
    plan.births.push_back(std::move(p));
  }
  std::stable_sort(plan.unresolved.begin(), plan.unresolved.end(),
                   [](const TBirthProblem& a, const TBirthProblem& b) { return a.line < b.line; });
  return plan;
}

std::optional<std::vector<std::int32_t>> applyImport(TRecordsStore& store, TPlaceZones& zones,
                                                     const std::vector<TPlannedBirth>& births,
                                                     const TCivilDateTime& nowUt) {
  std::vector<std::int32_t> ids;
  // Any failing step makes the batch return false and the whole call return nullopt; ids otherwise
  // lists the new persons in the order of births.
  const bool ok = store.writeBatch([&] {
    for (const TPlannedBirth& b : births) {
      const std::int32_t placeId = addAtlasPlace(store, zones, b.place, nowUt);
      if (placeId <= 0) return false;
      // The stored place row is read back because setEventOffset needs it.
      const auto lugar = store.lugar(placeId);
      if (!lugar) return false;
      TPersonaRow row;
      const auto personaId = store.nextPersonaId();
      if (!personaId) return false;
      row.id = *personaId;
      row.nombre = b.source.nombre;
      row.apellido = b.source.apellido;
      row.sexo = b.source.sexo;
      // The person is inserted before its event because the event needs the person id, and is then
      // updated to point at that event as its natal event.
      const std::int32_t personId = store.insertPersona(row);
      if (personId <= 0) return false;
      row.id = personId;
      TEvento ev;
      const auto eventoId = store.nextEventoId();
      if (!eventoId) return false;
      ev.id = *eventoId;
      ev.idPersona = personId;
      ev.idLugarGeo = placeId;
      ev.isNatal = 1;
      ev.nombre = "Nacimiento";
      ev.isGMT = 0;
      ev.dateEvento = b.localDay();
      ev.isUT = 1;
      ev.isAC = 0;
      ev.isMS = 0;
      setEventOffset(ev, *lugar, b.offsetHours);
      const std::int32_t evId = store.insertEvento(ev, 1);
      if (evId <= 0) return false;
      row.idEventoNatal = evId;
      if (!store.updatePersona(row)) return false;
      ids.push_back(personId);
    }
    return true;
  });
  if (!ok) return std::nullopt;
  return ids;
}

std::vector<TAafRecord> aafRecordsOfStore(TRecordsStore& store, const TAtlas& atlas,
                                          std::vector<TBirthProblem>& skipped) {
  std::vector<std::int32_t> ids;
  // The country from the birth pass is the fallback for places whose loaded row has no country
  // name.
  std::map<std::int32_t, std::string> countries;  // the subject rows carry no country name
  store.forEachPersonBirth([&](const TPersonBirth& b) {
    countries[b.person.id] = b.pais;
    const std::string name = b.person.displayName;
    // Skipped entries carry the person id where an import problem carries a file line.
    if (!b.hasBirth)
      skipped.push_back({b.person.id, name, "sin fecha de nacimiento guardada"});
    else if (!b.dateReadable)
      skipped.push_back({b.person.id, name, "fecha de nacimiento ilegible"});
    else if (!b.hasPlace)
      skipped.push_back({b.person.id, name, "sin lugar de nacimiento"});
    else
      ids.push_back(b.person.id);
  });
  std::vector<TAafRecord> out;
  const auto subjects = store.loadSubjects(ids, false, TNewEventDefaults{});
  if (!subjects) {
    // Nothing is exported from a file that cannot be read; the reason goes with the skipped.
    skipped.push_back({0, std::string(), subjects.error().text});
    return out;
  }
  for (const TSubjectRow& s : *subjects) {
    if (!s.found) continue;
    TAafRecord r;
    r.line = s.data.id;
    r.name = s.data.apellido.empty() ? s.data.nombre : s.data.apellido;
    r.firstName = s.data.apellido.empty() ? std::string() : s.data.nombre;
    // Any sex other than "m" is exported as "f".
    r.type = s.data.sexo == "m" ? "m" : "f";
    const double ut = universalDayNumber(s.evento);
    // A GMT event uses the place's standard zone, otherwise the event's own offset.
    const double offset = s.evento.isGMT ? s.lugar.tz : s.evento.tz;
    // Half a second is added so a time stored a hair under a whole second does not come out one
    // second short.
    const TCivilDateTime local = decodeDayNumber(addDays(ut, offset / 24.0 + 0.5 / 86400.0));
    r.year = local.year;
    r.month = local.month;
    r.day = local.day;
    r.timeKnown = true;
    r.hour = local.hour;
    r.minute = local.minute;
    r.second = local.second;
    r.place = s.lugar.nombre;
    const std::string& pais = s.lugar.pais.empty() ? countries[s.data.id] : s.lugar.pais;
    const std::string code = atlas.countryCode(pais);
    // The ISO code when the atlas knows the country, otherwise the stored name.
    r.country = code.empty() ? pais : code;
    r.jdUt = julianDayOfDayNumber(ut);
    r.lat = s.lugar.lat;
    r.lonEast = -s.lugar.lon;
    // Summer time of a whole hour is written as such; any other offset goes whole into the zone.
    const double dst = s.evento.isGMT ? 0.0 : offset - s.lugar.tz;
    if (std::fabs(dst - 1.0) < 1e-9) {
      r.zone = offset - 1.0;
      r.dst = 1.0;
    } else {
      r.zone = offset;
      r.dst = 0.0;
    }
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace morvelt
