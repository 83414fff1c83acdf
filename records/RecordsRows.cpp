/*
 * Turns rows of a records file into the program's types. Columns are found by case-insensitive
 * name, and a missing column (index -1) or NULL reads as empty text or a fallback number. Numbers
 * stored as text go through parseDecimalText and are kept only when finite and within the header's
 * limits. readEvento and readLugar are built on the by-name and by-position readers, and
 * placeFieldProblem applies the same place limits to name a bad field for the user.
 */
#include "records/RecordsRows.h"

#include <sqlite3.h>
#include <strings.h>

#include <cmath>

#include "records/DecimalText.h"

namespace morvelt::records_rows {

// A linear scan returning the first match, or -1 when none, so every textOf or intOf call scans
// the row's columns again.
int columnIndex(SQLite::Statement& q, const char* name) {
  const int n = q.getColumnCount();
  for (int i = 0; i < n; ++i)
    if (strcasecmp(q.getColumnName(i), name) == 0) return i;
  return -1;
}

std::string textAt(SQLite::Statement& q, int i) {
  if (i < 0) return {};
  SQLite::Column c = q.getColumn(i);
  return c.isNull() ? std::string() : c.getString();
}

std::int32_t intAt(SQLite::Statement& q, int i, std::int32_t fallback) {
  if (i < 0) return fallback;
  SQLite::Column c = q.getColumn(i);
  return c.isNull() ? fallback : c.getInt();
}

std::string textOf(SQLite::Statement& q, const char* name) {
  return textAt(q, columnIndex(q, name));
}

std::int32_t intOf(SQLite::Statement& q, const char* name, std::int32_t fallback) {
  return intAt(q, columnIndex(q, name), fallback);
}

// Any stored value but 1 gives 0, including NULL, 2 or a missing column.
std::uint8_t flagOf(SQLite::Statement& q, const char* name) { return intOf(q, name) == 1 ? 1 : 0; }

// Stored only when the text parses to a finite number of magnitude below kDayNumberLimit:
// "2800000" is past 2.7e6 and reads kUnreadable, and "" is kMissing.
TEventDate eventDateStateOf(const std::string& text) {
  if (text.empty()) return TEventDate::kMissing;
  const auto day = parseDecimalText(text);
  return day && std::isfinite(*day) && std::fabs(*day) < kDayNumberLimit ? TEventDate::kStored
                                                                         : TEventDate::kUnreadable;
}

// Ids fall back to e's own when their column is missing or NULL. Text fields become empty and
// flags 0, since textOf and flagOf take no fallback.
TEvento readEvento(SQLite::Statement& q, TEvento e) {
  e.id = intOf(q, "IdEvento", e.id);
  e.idLugarGeo = intOf(q, "Id_LugarGeo", e.idLugarGeo);
  e.idPersona = intOf(q, "Id_Persona", e.idPersona);
  // An empty date keeps the moment the event was created with; so does a text that is no day
  // number of the calendars the program knows (eventDateState tells them apart).
  if (eventDateStateOf(textOf(q, "DateEvento")) == TEventDate::kStored)
    e.dateEvento = *parseDecimalText(textOf(q, "DateEvento"));
  // A DST that is no number of hours a clock can differ by keeps e's (a birth with one is
  // refused before it is charted, see the subject reads).
  const auto dst = parseDecimalText(textOf(q, "DST"));
  // The limit is inclusive: exactly 15 hours is kept, and 15.5 keeps e's DST.
  if (dst && std::isfinite(*dst) && std::fabs(*dst) <= kZoneLimitHours) e.dst = *dst;
  e.isNatal = flagOf(q, "Is_Natal");
  e.isGMT = flagOf(q, "Is_GMT");
  e.isUT = flagOf(q, "Is_UT");
  e.isAC = flagOf(q, "Is_AC");
  e.isMS = flagOf(q, "Is_MS");
  e.isDST = flagOf(q, "Is_DST");
  e.nombre = textOf(q, "Nombre");
  e.descripcion = textOf(q, "DescEvento");
  e.loadFlag = 0;
  return e;
}

TLugarColumns::TLugarColumns(SQLite::Statement& q)
    : id(columnIndex(q, "IdLugarGeo")),
      pais(columnIndex(q, "Id_Pais")),
      nombre(columnIndex(q, "Nombre")),
      desc(columnIndex(q, "DescLugarGeo")),
      tz(columnIndex(q, "TZ")),
      lat(columnIndex(q, "Lat")),
      lon(columnIndex(q, "Lon")) {}

TLugarGeo readLugar(SQLite::Statement& q, const TLugarColumns& c) {
  TLugarGeo l;
  // Ids read -1 when their column is missing or NULL.
  l.id = intAt(q, c.id, -1);
  l.idPais = intAt(q, c.pais, -1);
  l.nombre = textAt(q, c.nombre);
  l.descripcion = textAt(q, c.desc);
  // A text that is no usable number reads as 0 in the place lists; a birth at such a place is
  // refused before it is charted (placeFieldProblem names the field).
  const auto field = [&](int column, double limit) {
    const auto v = parseDecimalText(textAt(q, column));
    // Limits are inclusive: Lat "90" is kept, while "91" reads as 0.0.
    return v && std::isfinite(*v) && std::fabs(*v) <= limit ? *v : 0.0;
  };
  // Positions 0, 1 and 2 follow kPlaceLimits' order TZ, Lat, Lon.
  l.tz = field(c.tz, kPlaceLimits[0].limit);
  l.lat = field(c.lat, kPlaceLimits[1].limit);
  l.lon = field(c.lon, kPlaceLimits[2].limit);
  return l;
}

// Finds the columns again on every call; a list should build one TLugarColumns and use the other
// overload.
TLugarGeo readLugar(SQLite::Statement& q) { return readLugar(q, TLugarColumns(q)); }

TPersonaItem readPersonaItem(SQLite::Statement& q) {
  TPersonaItem p;
  p.id = intOf(q, "IdPersona");
  p.sexo = intOf(q, "Sexo");
  p.nombre = textOf(q, "Nombre");
  p.apellido = textOf(q, "Apellido");
  p.displayName = displayNameOf(p.nombre, p.apellido);
  p.isMain = intOf(q, "IsMain");
  return p;
}

std::string placeFieldProblem(const std::string& tz, const std::string& lat, const std::string& lon,
                              std::string* column) {
  // Must stay in kPlaceLimits' order, since both are walked by the same index.
  const std::string* texts[] = {&tz, &lat, &lon};
  for (std::size_t i = 0; i < std::size(kPlaceLimits); ++i) {
    const TPlaceLimit& p = kPlaceLimits[i];
    const std::string& text = *texts[i];
    const auto v = parseDecimalText(text);
    // Stops at the first failing field, so a bad Lon is reported only when TZ and Lat pass.
    if (v && std::isfinite(*v) && std::fabs(*v) <= p.limit) continue;
    if (column) *column = p.column;
    return std::string(p.field) + " \"" + text + "\"";
  }
  return {};
}

TRecordsError readError(const SQLite::Exception& e, const std::string& path) {
  // The low byte is the primary code, so extended codes such as a busy snapshot still count as
  // busy.
  const int code = e.getErrorCode() & 0xff;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    return {TRecordsErrorKind::kBusy,
            "El archivo de datos " + path +
                " está ocupado: otro programa lo tiene bloqueado.\rNo se ha cambiado nada. "
                "Vuelve a intentarlo cuando el otro programa lo libere.",
            {}};
  // Every other failure gives kFailed, with SQLite's own text appended in brackets.
  return {TRecordsErrorKind::kFailed,
          "No se pudo leer el archivo de datos " + path + ".\r(" + e.what() + ")",
          {}};
}

TRecordsError notOpenError() {
  return {TRecordsErrorKind::kNotOpen, "No hay ningún archivo de datos abierto.", {}};
}

}  // namespace morvelt::records_rows
