#pragma once
// The numbers and texts behind the record, place and country windows: the two instants of the
// pickers, the preview lines, the place list entries, degrees-minutes-seconds fields and the
// place checks. Kept apart from the windows so that they can be tested without them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DayNumber.h"
#include "core/LugarGeo.h"

namespace morvelt {

class TEphemeris;
class TChartCalc;
struct TLugarItem;

// The picked date-time read as local time ("DHG") or as Greenwich time ("UT/GMT"), and the
// other instant that follows from the zone. Both are true instants, across midnight and before
// 1900 alike.
struct TEntryInstants {
  double local = 0.0;
  double greenwich = 0.0;
};
TEntryInstants entryInstants(double picked, double tz, bool pickedIsGmt);

// " + 5h:30m : " style zone part of a place entry: sign, blank, |TZ| as hours and minutes.
std::string placeZoneText(double tz);
// " - 5h:30m : Lima, Perú"
std::string placeEntryText(const TLugarGeo& place);
// " [*]" heads every country list; other entries are " " + name.
inline constexpr const char* kAllCountriesText = " [*]";
std::string countryEntryText(const std::string& name);

// Whole hours and minutes of a zone offset, as the zone fields show it.
struct TZoneParts {
  bool negative = true;  // "-" is the radio's default
  int hours = 0;
  int minutes = 0;
};
TZoneParts zoneParts(double tz);
double zoneFromParts(const TZoneParts& parts);

// Degrees, minutes and seconds of a latitude or a longitude (east positive on screen).
struct TDmsParts {
  int degrees = 0;
  int minutes = 0;
  int seconds = 0;
  bool negative = false;  // "Sur (S)" or "Oeste (W)"
};
double decimalFromDms(const TDmsParts& p);
// Splits |x| into degrees, minutes and rounded seconds (60 seconds carry into the minutes).
TDmsParts dmsFromDecimal(double x);

// "15/03/0044 a. C.", "01/03/1500": a civil date as the record window writes it.
std::string civilDateText(const TCivilDateTime& c);
// The day of a day number in both calendars ("Juliano: 19/02/1500 · gregoriano: 01/03/1500"),
// for dates before 1924, when the last countries left the Julian calendar; empty after.
std::string otherCalendarsText(double dayNumber);

// The preview lines of the record window.
std::string previewLocalText(double local, double tz);  // LabelTZ
std::string previewGreenwichText(double greenwich);     // LabelGMT
// "Sol: 14° 2' 3\" Tauro": body 0 or 1 at a Greenwich instant.
std::string previewBodyText(TChartCalc& calc, int body, double greenwich);
// Placidus Ascendant at a Greenwich instant: no delta T, true obliquity, apparent sidereal
// time, the stored (west positive) longitude. Nothing when the ephemeris refused.
std::optional<double> previewAscendant(TEphemeris& ephemeris, double greenwich, double latitude,
                                       double lonWest);
std::string previewAscendantText(double asc);
// Two lines: the place entry (or "-") and "Lat. ..., Long. ..." of the place.
std::string placeLabelText(const std::string& entry, double latitude, double lonWest);

// A stored place at the same zone, longitude and latitude (each within 0.0001), other than
// the place being edited; nothing when there is none.
std::optional<std::int32_t> duplicatePlace(const std::vector<TLugarItem>& places, double tz,
                                           double lonWest, double lat, std::int32_t editedId);
// Another place (different id) with exactly this name in the country.
bool placeNameTaken(const std::vector<TLugarItem>& places, const std::string& name,
                    std::int32_t countryId, std::int32_t editedId);

// The messages of the three windows.
inline constexpr const char* kMsgNameMissing = "Debes digitar por lo menos el nombre del registro!";
inline constexpr const char* kMsgPlaceMissing = "Seleccionar Lugar Geográfico.";
inline constexpr const char* kMsgPlaceNameMissing = "Especifica nombre del Lugar Geográfico!";
inline constexpr const char* kMsgCountryMissing = "Seleccionar un país!";
inline constexpr const char* kMsgCountryNameMissing = "Especificar nombre de País!";
inline constexpr const char* kMsgDateInvalid =
    "La fecha está incompleta o no existe en el calendario elegido.";
inline constexpr const char* kMsgDiscardRecord =
    "Los datos escritos del registro no se han guardado.\r\r¿Cerrar la ventana sin guardarlos?";
// Beside the zone while a skipped or repeated hour waits for its question.
inline constexpr const char* kClockPendingNote =
    " (hora ambigua: se preguntará al terminar de escribir la hora)";
inline constexpr const char* kPlacesHelpUrl = "https://www.morvelt.org/ayuda/lugares-geograficos";
std::string placeNameTakenText(const std::string& name, const std::string& countryEntry);
std::string countryExistsText(const std::string& name);
std::string countryInUseText(const std::string& name, int places);
std::string deletePlaceQuestion(const std::string& entry);
std::string deletePlaceConfirmation(const std::string& entry);

}  // namespace morvelt
