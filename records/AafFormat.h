#pragma once
// The Astrological Exchange Format (AAF) most astrology programs read and write: a record is a
// "#A93:" chunk (name, first name, type, date, local time, place, country) followed by other
// chunks, "#B93:" giving the exact data (Julian day UT, latitude, longitude, zone, daylight
// saving). Chunks this program does not use are kept verbatim and written back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvelt {

struct TAafRecord {
  int line = 0;  // line of the #A93 chunk, from 1
  // #A93
  std::string name;       // surname, or the title of an event chart
  std::string firstName;  // empty when unknown ("*")
  std::string type;       // "m", "f", "w", "e", ... as written; empty when unknown
  int year = 0, month = 0, day = 0;
  bool timeKnown = false;
  int hour = 0, minute = 0, second = 0;
  std::string place;
  std::string country;  // the country code as written
  // #B93 (each may be unknown)
  std::optional<double> jdUt;
  std::optional<double> lat;      // north positive
  std::optional<double> lonEast;  // east positive
  std::optional<double> zone;     // hours east of Greenwich, daylight saving not included
  std::optional<double> dst;      // hours of daylight saving
  bool localMeanTime = false;     // the DST field says the time is local mean time
  // Every other chunk of the record, verbatim ("#ZNAM:CET", "#SUB1_ALT:...", ...).
  std::vector<std::string> otherChunks;
};

struct TAafProblem {
  int line = 0;
  std::string text;  // the chunk as written
  std::string reason;
};

struct TAafFile {
  std::vector<TAafRecord> records;
  std::vector<TAafProblem> problems;  // records that could not be read, with why
};

// Reads AAF text: CR, LF or CR LF line ends; "#:" comment lines; chunks continued on lines that
// do not start with "#"; fields trimmed; "*" for unknown.
TAafFile readAaf(std::string_view text);

// Writes records as AAF with CR LF line ends and a blank line before each record. Names have
// their commas and "#" replaced, which the format does not allow inside a field.
std::string writeAaf(const std::vector<TAafRecord>& records);

// "49n05", "49n05:30", "8e11", "0w07": degrees, hemisphere letter, minutes[:seconds].
std::string aafCoordinate(double degrees, char positive, char negative);
// The reverse; nothing for a text that is not one.
std::optional<double> aafCoordinateValue(std::string_view text);
// "1he00", "5hw30", "0he39:57": hours, "h", direction, minutes[:seconds]. Read also "1he",
// "1", "0h", "0e21:48".
std::string aafZone(double hoursEast);
std::optional<double> aafZoneValue(std::string_view text);

}  // namespace morvelt
