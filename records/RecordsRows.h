#pragma once
// How the store reads the rows of a records file: columns found by name whatever their case,
// numbers kept as text read with either decimal mark, and the limits a stored value must keep
// to be used. Shared by the parts of the store; nothing outside records/ includes it.

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/Evento.h"
#include "core/LugarGeo.h"
#include "records/RecordsError.h"
#include "records/RecordsStore.h"

namespace morvelt::records_rows {

// Records hold their ids in 32 bits.
inline constexpr std::int64_t kLargestId = std::numeric_limits<std::int32_t>::max();
// Day numbers beyond about 5400 BC and 5400 AD: no ephemeris reaches them.
inline constexpr double kDayNumberLimit = 2.7e6;
// No clock on Earth differs from Greenwich by more than this, daylight saving included.
inline constexpr double kZoneLimitHours = 15.0;

// The numbers of a place and the largest magnitude each can have.
struct TPlaceLimit {
  const char* column;
  double limit;
  const char* field;
};
inline constexpr TPlaceLimit kPlaceLimits[] = {
    {"TZ", 14.0, "zona horaria (TZ)"},
    {"Lat", 90.0, "latitud (Lat)"},
    {"Lon", 180.0, "longitud (Lon)"},
};

// Columns are found by name without regard to case, as the file's own statements do.
int columnIndex(SQLite::Statement& q, const char* name);
std::string textAt(SQLite::Statement& q, int i);
std::int32_t intAt(SQLite::Statement& q, int i, std::int32_t fallback = 0);
std::string textOf(SQLite::Statement& q, const char* name);
std::int32_t intOf(SQLite::Statement& q, const char* name, std::int32_t fallback = 0);
// Flags are true only when stored as 1.
std::uint8_t flagOf(SQLite::Statement& q, const char* name);

// Puts a reused statement back to its start when a read is done, so it holds no read lock on the
// file between uses.
struct TResetOnExit {
  SQLite::Statement& q;
  ~TResetOnExit() { q.tryReset(); }
};

TEventDate eventDateStateOf(const std::string& text);
// The event's columns over e (an empty or unreadable date keeps e's moment).
TEvento readEvento(SQLite::Statement& q, TEvento e);

// Where a place's columns sit in a statement: found once for a list of thousands of places
// rather than by name on every row.
struct TLugarColumns {
  explicit TLugarColumns(SQLite::Statement& q);
  int id, pais, nombre, desc, tz, lat, lon;
};
TLugarGeo readLugar(SQLite::Statement& q, const TLugarColumns& c);
TLugarGeo readLugar(SQLite::Statement& q);
TPersonaItem readPersonaItem(SQLite::Statement& q);

// The first number of a place (TZ, Lat, Lon as stored) that no place can have, named for the
// user with its stored text: "latitud (Lat) \"999\"". Sets column to "TZ", "Lat" or "Lon". Empty
// when all three are usable.
std::string placeFieldProblem(const std::string& tz, const std::string& lat, const std::string& lon,
                              std::string* column = nullptr);

// The store's error for a read that threw: another program's lock, or a failed read, both
// naming the file.
TRecordsError readError(const SQLite::Exception& e, const std::string& path);
TRecordsError notOpenError();

}  // namespace morvelt::records_rows
