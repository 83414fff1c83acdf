/*
 * Resolves a records place to an IANA zone and turns what the zone database says for a moment into
 * clock readings, their texts and the event's zone fields. zoneIdOf reads the zone from an
 * atlas-made description, or else asks the atlas for the nearest place and caches the answer.
 * atLocal and atUniversal look up the zone's rules and convert each state through readingOf.
 * forEvent and zoneForMoment choose between the two by the scale of the moment, decoding day
 * numbers as Gregorian and passing the negated stored longitude as the east longitude.
 */
#include "records/PlaceZone.h"

#include <cmath>
#include <cstdio>

namespace morvelt {
namespace {

constexpr const char* kZoneMarker = "zona ";
// Offsets closer than this count as equal, so floating noise never sets a DST part.
constexpr double kSame = 1e-9;

std::int64_t localSecondsOf(const TCivilDateTime& c) {
  return civilSeconds(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

}  // namespace

std::string offsetText(double hours, bool trueMinus) {
  // Works in whole seconds of the absolute value. For example, -5.5 gives total 19800, so h 5, m
  // 30, s 0, and the text is "-5h 30m".
  const long total = std::lround(std::fabs(hours) * 3600.0);
  const long h = total / 3600, m = total / 60 % 60, s = total % 60;
  // The minus sign needs a nonzero rounded total, so a tiny negative offset prints "+0h" rather
  // than "-0h".
  std::string text = hours < 0 && total > 0 ? (trueMinus ? "\u2212" : "-") : "+";
  char buf[48];
  if (s != 0)
    std::snprintf(buf, sizeof buf, "%ldh %02ldm %02lds", h, m, s);
  else if (m != 0)
    std::snprintf(buf, sizeof buf, "%ldh %02ldm", h, m);
  else
    std::snprintf(buf, sizeof buf, "%ldh", h);
  return text + buf;
}

std::string clockReadingText(const TClockReading& r) {
  if (r.lmt) return "Hora media local (" + offsetText(r.offsetHours, true) + ")";
  std::string text = offsetText(r.offsetHours);
  // Zones without a name of their own carry their offset as the abbreviation ("-03").
  if (!r.abbreviation.empty() && r.abbreviation[0] != '+' && r.abbreviation[0] != '-')
    text += " " + r.abbreviation;
  if (std::fabs(r.dstHours) < kSame) return text + ", hora estándar";
  text += ", horario de verano";
  // A DST part of exactly one hour gets no amount; for example, 2 hours appends " (+2h)".
  if (std::fabs(r.dstHours - 1.0) > kSame) text += " (" + offsetText(r.dstHours) + ")";
  return text;
}

std::string ambiguousClockQuestion(const TLocalClock& clock, const std::string& zoneId,
                                   const TCivilDateTime& local) {
  char when[64];
  std::snprintf(when, sizeof when, "%02d:%02d:%02d del %02d/%02d/%04d", local.hour, local.minute,
                local.second, local.day, local.month, local.year);
  const std::string a = clockReadingText(clock.first);
  const std::string b = clockReadingText(clock.second);
  if (clock.kind == TZoneRules::TLocalKind::kSkipped)
    return "La hora " + std::string(when) + " no existió en " + zoneId +
           ": los relojes saltaron de " + a + " a " + b +
           ".\r\r¿Se leyó con la hora de antes del salto (" + a + ")?\r«No» toma la de después (" +
           b + ").";
  return "La hora " + std::string(when) + " se vivió dos veces en " + zoneId +
         ".\r\r¿Fue la primera vez (" + a + ")?\r«No» toma la segunda (" + b + ").";
}

std::string atlasPlaceDescription(const TAtlasPlace& place) {
  return "GeoNames " + std::to_string(place.id) + ", " + kZoneMarker + place.zoneId;
}

std::string zoneIdOfDescription(const std::string& description) {
  // A prefix test: only descriptions that start with "GeoNames " are read.
  if (description.rfind("GeoNames ", 0) != 0) return {};
  const auto at = description.find(kZoneMarker);
  if (at == std::string::npos) return {};
  const std::string id = description.substr(at + std::string(kZoneMarker).size());
  // The text after the marker is returned only when TTimeZoneDb::isSafeZoneId accepts it;
  // otherwise the result is empty.
  return TTimeZoneDb::isSafeZoneId(id) ? id : std::string();
}

void applyClockReading(TEvento& event, const TLugarGeo& place, const TClockReading& reading) {
  setEventOffset(event, place, reading.offsetHours);
}

void setEventOffset(TEvento& event, const TLugarGeo& place, double offsetHours) {
  event.tz = offsetHours;
  // For example, a place TZ of 1 with a reading of 2 stores tz 2, dst 1 and isDST 1. A reading
  // equal to the place's TZ stores dst 0 and isDST 0, so the row reads as plain TZ.
  event.dst = offsetHours - place.tz;
  if (std::fabs(event.dst) < kSame) event.dst = 0.0;
  event.isDST = event.dst != 0.0 ? 1 : 0;
}

double eventOffsetHours(const TEvento& event, const TLugarGeo& place) {
  // Any isDST other than 1 ignores dst, which is why rows that never set it keep their old
  // meaning.
  return place.tz + (event.isDST == 1 ? event.dst : 0.0);
}

std::string TPlaceZones::zoneIdOf(const TLugarGeo& place) {
  std::string id = zoneIdOfDescription(place.descripcion);
  if (!id.empty()) return id;
  char key[160];
  // The key holds the id, the coordinates and the country, so a moved or renamed place is looked
  // up again. An empty result is cached too.
  std::snprintf(key, sizeof key, "%d|%.6f|%.6f|", place.id, place.lat, place.lon);
  const std::string cacheKey = key + place.pais;
  const auto found = placeZones_.find(cacheKey);
  if (found != placeZones_.end()) return found->second;
  const std::string code = place.pais.empty() ? std::string() : atlas_.countryCode(place.pais);
  auto near = atlas_.nearest(place.lat, -place.lon, code);
  // The worldwide search is a second try, made only when a country code restricted the first one.
  if (!near && !code.empty()) near = atlas_.nearest(place.lat, -place.lon);
  if (near) id = near->zoneId;
  placeZones_[cacheKey] = id;
  return id;
}

TClockReading TPlaceZones::readingOf(const TZoneState& state, double lonEast) const {
  TClockReading r;
  if (state.lmt) {
    // Astrologers take the mean time of the birthplace itself, not of the zone's main city.
    // On the zone's side of the date line.
    r.lmt = true;
    // The same side of the line placeMeanOffset takes, without its rounding to the second.
    const double own = lonEast / 15.0;
    // Chooses the multiple of 24 hours nearest the zone's own offset. For example, lonEast 179
    // gives 11.93 h; with a zone offset of -11 h, round(-22.93/24) is -1, so the result is -12.07
    // h, on the zone's side of the date line.
    r.offsetHours = own + 24.0 * std::round((state.utOffset / 3600.0 - own) / 24.0);
    return r;
  }
  r.offsetHours = state.utOffset / 3600.0;
  r.dstHours = state.dstPart / 3600.0;
  r.abbreviation = state.abbreviation;
  return r;
}

std::optional<TLocalClock> TPlaceZones::atLocal(const std::string& zoneId, double lonEast,
                                                const TCivilDateTime& local) {
  const TZoneRules* rules = zones_.zone(zoneId);
  if (!rules) return std::nullopt;
  const auto res = rules->resolveLocal(localSecondsOf(local), lonEast);
  TLocalClock c;
  c.kind = res.kind;
  c.first = readingOf(res.first, lonEast);
  c.second = readingOf(res.second, lonEast);
  return c;
}

std::optional<TClockReading> TPlaceZones::atUniversal(const std::string& zoneId, double lonEast,
                                                      const TCivilDateTime& ut) {
  const TZoneRules* rules = zones_.zone(zoneId);
  if (!rules) return std::nullopt;
  // The UT civil fields go through the same seconds count, and rules->at gives the single state of
  // that instant.
  return readingOf(rules->at(localSecondsOf(ut)), lonEast);
}

std::optional<TLocalClock> TPlaceZones::forEvent(const TEvento& event, const TLugarGeo& place) {
  const std::string id = zoneIdOf(place);
  if (id.empty()) return std::nullopt;
  // Zone files count Gregorian dates, whatever calendar the record is shown in.
  const TCivilDateTime when = decodeDayNumber(event.dateEvento, TCalendar::kGregorian);
  if (event.isGMT) {
    const auto r = atUniversal(id, -place.lon, when);
    if (!r) return std::nullopt;
    TLocalClock c;
    // An instant has one reading, so both slots hold it and kind stays kUnique.
    c.first = c.second = *r;
    return c;
  }
  return atLocal(id, -place.lon, when);
}

}  // namespace morvelt

namespace morvelt {

TZoneChoice zoneForMoment(TPlaceZones& zones, const TLugarGeo& place, double dayNumber, bool isGmt,
                          const std::function<bool(const std::string&)>& ask) {
  TZoneChoice choice;
  // A place with no id and no description has nothing to look up, so known stays false and the
  // place's TZ stands.
  if (place.id < 0 && place.descripcion.empty()) return choice;
  const std::string id = zones.zoneIdOf(place);
  if (id.empty()) return choice;
  const TCivilDateTime when = decodeDayNumber(dayNumber, TCalendar::kGregorian);
  std::optional<TClockReading> reading;
  if (isGmt) {
    reading = zones.atUniversal(id, -place.lon, when);
  } else if (const auto clock = zones.atLocal(id, -place.lon, when)) {
    // ask is called only for a skipped or repeated time; answering true takes the first reading.
    const bool first = clock->kind == TZoneRules::TLocalKind::kUnique ||
                       ask(ambiguousClockQuestion(*clock, id, when));
    reading = first ? clock->first : clock->second;
  }
  // A zone id with no rules in the database also leaves known false.
  if (!reading) return choice;
  choice.known = true;
  choice.offsetHours = reading->offsetHours;
  choice.text = clockReadingText(*reading);
  return choice;
}

}  // namespace morvelt
