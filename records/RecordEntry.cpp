/*
 * Turns the raw values of the record, place and country windows into the numbers and texts those
 * windows show and check. A picked instant becomes a local and a Greenwich day number. Zone and
 * coordinate values split into whole fields and join back. Dates, previews, list entries and
 * messages become Spanish text. The preview helpers use the ephemeris and chart calculator passed
 * in, the place checks scan a list the caller already loaded, and no function keeps state between
 * calls.
 */
#include "records/RecordEntry.h"

#include <cmath>
#include <cstdio>

#include "core/Angles.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "core/NotationAngle.h"
#include "core/NotationCoordinate.h"
#include "core/NotationDate.h"
#include "core/Signs.h"
#include "records/RecordsStore.h"

namespace morvelt {

// Example: a pick of 10:00 local with tz -5 gives Greenwich addDays(picked, 5/24) = 15:00 the same
// day; read as GMT, the same pick gives a local time of 05:00.
TEntryInstants entryInstants(double picked, double tz, bool pickedIsGmt) {
  // Shifting in linear days keeps the instant right where the day number's time of day runs
  // forward from a negative day (before 30 Dec 1899) and where the shift crosses midnight.
  TEntryInstants t;
  if (pickedIsGmt) {
    t.greenwich = picked;
    t.local = addDays(picked, tz / 24.0);
  } else {
    t.local = picked;
    t.greenwich = addDays(picked, -tz / 24.0);
  }
  return t;
}

// The first character of the zone text is dropped and replaced by the sign of tz and a blank; a tz
// of 0 is written with "+ " here.
std::string placeZoneText(double tz) {
  return std::string(tz >= 0 ? "+ " : "- ") + timeZoneText(std::fabs(tz)).substr(1);
}

std::string placeEntryText(const TLugarGeo& place) {
  return " " + placeZoneText(place.tz) + " : " + place.nombre + ", " + place.pais;
}

std::string countryEntryText(const std::string& name) { return " " + name; }

TZoneParts zoneParts(double tz) {
  TZoneParts p;
  // A tz of 0 reads as negative, matching the radio's "-" default; zoneFromParts then gives back
  // -0.0, which equals 0.
  p.negative = !(tz > 0);
  const double a = std::fabs(tz);
  p.hours = static_cast<int>(std::trunc(a));
  // Minutes are rounded, so 5.999 gives 59.94, rounded to 60 minutes, which the carry turns into 6
  // h 0 m.
  p.minutes = static_cast<int>(std::lround((a - p.hours) * 60.0));
  if (p.minutes >= 60) {
    p.minutes -= 60;
    ++p.hours;
  }
  return p;
}

double zoneFromParts(const TZoneParts& p) {
  const double a = p.hours + p.minutes / 60.0;
  return p.negative ? -a : a;
}

double decimalFromDms(const TDmsParts& p) {
  const double a = p.degrees + p.minutes / 60.0 + p.seconds / 3600.0;
  return p.negative ? -a : a;
}

// Degrees and minutes are truncated and only the seconds rounded, and the carries run seconds
// before minutes. Example: 10.99999 gives 10°, 59.9994' and 59.96", which rounds to 60"; that
// carries to 60' and then to 11° 0' 0".
TDmsParts dmsFromDecimal(double x) {
  TDmsParts p;
  p.negative = x < 0;
  const double a = std::fabs(x);
  p.degrees = static_cast<int>(std::trunc(a));
  const double m = (a - p.degrees) * 60.0;
  p.minutes = static_cast<int>(std::trunc(m));
  p.seconds = static_cast<int>(std::lround((m - p.minutes) * 60.0));
  if (p.seconds >= 60) {
    p.seconds -= 60;
    ++p.minutes;
  }
  if (p.minutes >= 60) {
    p.minutes -= 60;
    ++p.degrees;
  }
  return p;
}

std::string civilDateText(const TCivilDateTime& c) {
  char buf[40];
  // Years below 1 are written as 1 - year followed by " a. C.": year 0 becomes 0001 a. C. and year
  // -43 becomes 0044 a. C.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d%s", c.day, c.month,
                c.year < 1 ? 1 - c.year : c.year, c.year < 1 ? " a. C." : "");
  return buf;
}

std::string otherCalendarsText(double dayNumber) {
  // From 1 January 1924 (Gregorian) on, the text is empty.
  if (dayNumber >= encodeDate(1924, 1, 1, TCalendar::kGregorian)) return {};
  return "Juliano: " + civilDateText(decodeDayNumber(dayNumber, TCalendar::kJulian)) +
         " \u00b7 gregoriano: " + civilDateText(decodeDayNumber(dayNumber, TCalendar::kGregorian));
}

std::string previewLocalText(double local, double tz) {
  return formatDateTime("dddd, mmmm d yyyy, ", local) + formatDateTime("h:nn:ss", local) +
         "  DHG " + timeZoneText(tz);
}

std::string previewGreenwichText(double greenwich) {
  return formatDateTime("dddd, mmmm d yyyy, ", greenwich) +
         formatDateTime("h:nn:ss \"UT/GMT\"", greenwich);
}

std::string previewBodyText(TChartCalc& calc, int body, double greenwich) {
  const TBodyPosition p = calc.bodyPosition(body, greenwich);
  // Any body other than 0 gets the "Lun: " label.
  const std::string label = body == 0 ? "Sol: " : "Lun: ";
  // A position the calculator refused shows "-" instead of a degree.
  if (!p.ok) return label + "-";
  return label + degreeText(p.lon, true, true) + " " + std::string(signName(signOf(p.lon)));
}

std::optional<double> previewAscendant(TEphemeris& ephemeris, double greenwich, double latitude,
                                       double lonWest) {
  const double jd = julianDayOfDayNumber(greenwich);
  double obliquity = 0.0;
  if (!ephemeris.trueObliquity(jd, obliquity)) return std::nullopt;
  // The sidereal time is in hours, so the west-positive longitude is divided by 15 before the
  // difference is turned back into degrees. Example: sidereal time 6 h at 75° west gives (6 - 5) ×
  // 15 = 15°.
  const double armc = normAngle((ephemeris.siderealTime(jd) - lonWest / 15.0) * 15.0);
  THouseCusps cusps;
  // 'P' asks for Placidus cusps; cusp index 1 is returned as the Ascendant.
  if (!ephemeris.housesArmc(armc, latitude, obliquity, 'P', cusps)) return std::nullopt;
  return cusps.cusps[1];
}

std::string previewAscendantText(double asc) {
  return "Asc: " + degreeText(asc, true, true) + " " + std::string(signName(signOf(asc))) +
         " (placidus)";
}

std::string placeLabelText(const std::string& entry, double latitude, double lonWest) {
  // The longitude is negated so that the screen shows east as positive while the stored value
  // keeps west positive.
  return (entry.empty() ? std::string("-") : entry) + "\nLat. " +
         coordinateText(latitude, 180, 0, kSuffixNorthSouth, 0) + ", Long. " +
         coordinateText(-lonWest, 180, 0, kSuffixEastWest, 0);
}

std::optional<std::int32_t> duplicatePlace(const std::vector<TLugarItem>& places, double tz,
                                           double lonWest, double lat, std::int32_t editedId) {
  // Zone, longitude and latitude must each lie within this tolerance, and the first stored place
  // that matches all three is returned.
  constexpr double kSame = 0.0001;
  for (const TLugarItem& p : places) {
    // The place being edited never counts as its own duplicate.
    if (p.lugar.id == editedId) continue;
    if (std::fabs(p.lugar.tz - tz) <= kSame && std::fabs(p.lugar.lon - lonWest) <= kSame &&
        std::fabs(p.lugar.lat - lat) <= kSame)
      return p.lugar.id;
  }
  return std::nullopt;
}

bool placeNameTaken(const std::vector<TLugarItem>& places, const std::string& name,
                    std::int32_t countryId, std::int32_t editedId) {
  // Names are compared exactly, so a name that differs only in case or accents counts as a
  // different name.
  for (const TLugarItem& p : places)
    if (p.lugar.id != editedId && p.lugar.idPais == countryId && p.lugar.nombre == name)
      return true;
  return false;
}

std::string placeNameTakenText(const std::string& name, const std::string& countryEntry) {
  return "Ya existe un lugar geográfico con el nombre \r\r" + name + "\r\rasociado al país " +
         upperSpanish(countryEntry) + ". Cambia el nombre o selecciona otro país.";
}

std::string countryExistsText(const std::string& name) { return "Ya existe " + name + "!"; }

std::string countryInUseText(const std::string& name, int places) {
  return "No se puede eliminar el País " + name + "! Tiene " + std::to_string(places) +
         " lugares asociados";
}

std::string deletePlaceQuestion(const std::string& entry) {
  return "Desea eliminar el lugar geográfico " + upperSpanish(entry) + " ?";
}

std::string deletePlaceConfirmation(const std::string& entry) {
  return "Confirma por favor que desea eliminar el lugar geográfico " + upperSpanish(entry);
}

}  // namespace morvelt
