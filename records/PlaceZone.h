#pragma once
// The clock of a place at a date: the atlas gives the place's IANA zone, the zone database what
// that zone's clock showed, and before a zone's first standard time the place keeps the local
// mean time of its own longitude. The records file keeps the answer in the event's zone fields:
// Is_DST set says that DST holds the hours the clock differed from the place's TZ (summer time,
// war time, local mean time, a zone since changed); so the event's offset is TZ + DST, and rows
// that never set Is_DST read as they always did.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/DayNumber.h"
#include "core/Evento.h"
#include "core/LugarGeo.h"
#include "records/Atlas.h"
#include "records/TimeZones.h"

namespace morvelt {

// What the clock showed.
struct TClockReading {
  double offsetHours = 0.0;  // east positive, summer time included
  double dstHours = 0.0;     // the summer (or war) time part
  std::string abbreviation;  // "CEST"; empty for local mean time
  bool lmt = false;          // local mean time of the place's longitude
};

// A local clock time read at a place.
struct TLocalClock {
  TZoneRules::TLocalKind kind = TZoneRules::TLocalKind::kUnique;
  // kUnique: the reading. kSkipped: the clock before and after the jump. kRepeated: the first
  // and the second time the clock showed it.
  TClockReading first;
  TClockReading second;
};

// "+2h CEST, horario de verano", "-4h EWT, horario de verano", "+1h CET, hora estándar",
// "+5h 30m IST, hora estándar", "Hora media local (−0h 14m 49s)".
std::string clockReadingText(const TClockReading& reading);
// "+1h", "-5h 30m", "−0h 14m 49s" (with the true minus sign when asked).
std::string offsetText(double hours, bool trueMinus = false);

// The question for a clock time that was skipped or repeated; "Si" takes the first reading.
std::string ambiguousClockQuestion(const TLocalClock& clock, const std::string& zoneId,
                                   const TCivilDateTime& local);

// The description a place chosen from the atlas carries in the records file, naming its zone.
std::string atlasPlaceDescription(const TAtlasPlace& place);
// The zone named by such a description; empty for any other text.
std::string zoneIdOfDescription(const std::string& description);

// The event's zone fields from a reading: tz = the full offset, dst = what it adds to the
// place's TZ, isDST = dst is not zero.
void applyClockReading(TEvento& event, const TLugarGeo& place, const TClockReading& reading);
// The same for an offset the user typed.
void setEventOffset(TEvento& event, const TLugarGeo& place, double offsetHours);
// The offset the event uses (its place's TZ, plus DST when Is_DST is set).
double eventOffsetHours(const TEvento& event, const TLugarGeo& place);

// The clock of a moment of an event at a place, as the entry windows use it.
struct TZoneChoice {
  bool known = false;  // false: the place has no zone (no atlas); its TZ stands
  double offsetHours = 0.0;
  std::string text;  // clockReadingText of the reading used
};

class TPlaceZones;
// dayNumber is local time, or Greenwich time when isGmt. A local time the clocks skipped or
// showed twice is put to ask (true takes the first reading); the question is never skipped.
TZoneChoice zoneForMoment(TPlaceZones& zones, const TLugarGeo& place, double dayNumber, bool isGmt,
                          const std::function<bool(const std::string&)>& ask);

class TPlaceZones {
 public:
  // The atlas may be closed (or missing): then places carry the zone of their description only.
  TPlaceZones(const TAtlas& atlas, TTimeZoneDb& zones) : atlas_(atlas), zones_(zones) {}

  // The IANA zone of a records place: the one its description names, else the zone of the
  // nearest atlas place in the same country (anywhere when the country is not known).
  std::string zoneIdOf(const TLugarGeo& place);
  // The clock of a zone at a local civil time, at a longitude (east positive) for local mean time.
  std::optional<TLocalClock> atLocal(const std::string& zoneId, double lonEast,
                                     const TCivilDateTime& local);
  // The clock at an instant given in Universal Time (always one reading).
  std::optional<TClockReading> atUniversal(const std::string& zoneId, double lonEast,
                                           const TCivilDateTime& ut);
  // The clock of an event of the records file: its local time (or, for an event stored in
  // Greenwich time, its instant) at its place. Nothing without a zone.
  std::optional<TLocalClock> forEvent(const TEvento& event, const TLugarGeo& place);

  const TAtlas& atlas() const { return atlas_; }

 private:
  TClockReading readingOf(const TZoneState& state, double lonEast) const;

  const TAtlas& atlas_;
  TTimeZoneDb& zones_;
  // Zone of each records place asked before, by place id, name and coordinates.
  std::map<std::string, std::string> placeZones_;
};

}  // namespace morvelt
