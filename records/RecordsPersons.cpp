// The store's people: the person lists and filters, a person's row, and a person read as the
// natal subject of a chart (one person or a whole list), refused when the birth is unusable.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <optional>

#include "core/Evento.h"
#include "records/DecimalText.h"
#include "records/PlaceZone.h"
#include "records/RecordsRows.h"
#include "records/RecordsSql.h"
#include "records/RecordsStore.h"

namespace morvelt {

using namespace records_rows;
namespace sql = records_sql;

// --- persons ---------------------------------------------------------------------------------

bool TRecordsStore::forEachPersonBirth(const std::function<void(const TPersonBirth&)>& visit) {
  // Returns false when no file is open or when any SQLite error stops the walk; by then visit may
  // already have run for the earlier rows.
  if (!db_) return false;
  try {
    SQLite::Statement& q = prepared(sql::kSelectPersonBirths);
    TResetOnExit done{q};
    // One TPersonBirth serves every row. Each field set below is reassigned at every step, and
    // visit receives a reference to this same object, so a caller that wants to keep a row must
    // copy it.
    TPersonBirth b;
    // A null text column reads as an empty string instead of throwing.
    auto text = [&q](int i) {
      const SQLite::Column c = q.getColumn(i);
      return c.isNull() ? std::string() : c.getString();
    };
    // A null integer column gives the fallback passed in.
    auto number = [&q](int i, std::int32_t fallback) {
      const SQLite::Column c = q.getColumn(i);
      return c.isNull() ? fallback : c.getInt();
    };
    while (q.executeStep()) {
      b.person.id = number(0, 0);
      b.person.nombre = text(1);
      b.person.apellido = text(2);
      b.person.sexo = number(3, 0);
      b.person.isMain = number(4, 0);
      b.person.displayName = displayNameOf(b.person.nombre, b.person.apellido);
      // A non-null column 5 marks that the person has a birth event at all.
      b.hasBirth = !q.getColumn(5).isNull();
      const std::string date = text(6);
      // The date is parsed only when a birth exists and its text is in the stored state; otherwise
      // dateEvento is 0.
      b.dateReadable = b.hasBirth && eventDateStateOf(date) == TEventDate::kStored;
      b.dateEvento = b.dateReadable ? *parseDecimalText(date) : 0.0;
      // Only an exact 1 means GMT; null, 0, 2 and every other value become 0.
      b.isGMT = number(7, 0) == 1 ? 1 : 0;
      // A place counts only when there is a birth, column 8 is non-null, and placeFieldProblem
      // accepts the TZ, Lat and Lon texts (columns 13, 11, 12). Only then are those three parsed;
      // otherwise they are 0.
      b.hasPlace = b.hasBirth && !q.getColumn(8).isNull() &&
                   placeFieldProblem(text(13), text(11), text(12)).empty();
      // Place and country names are copied even when the place is not usable.
      b.lugar = text(9);
      b.pais = text(10);
      b.lat = b.hasPlace ? *parseDecimalText(text(11)) : 0.0;
      b.lon = b.hasPlace ? *parseDecimalText(text(12)) : 0.0;
      b.tz = b.hasPlace ? *parseDecimalText(text(13)) : 0.0;
      visit(b);
    }
    return true;
  } catch (const SQLite::Exception&) {
    return false;
  }
}

TRead<std::vector<TPersonaItem>> TRecordsStore::loadPersonList(bool withNow) {
  std::vector<TPersonaItem> list;
  // The moment entry (id 0, isMain -1) goes first so it heads the list; it is discarded when no
  // file is open.
  if (withNow) {
    TPersonaItem now;
    now.id = 0;
    now.displayName = kNowDisplayName;
    now.isMain = -1;
    list.push_back(now);
  }
  if (!db_) return notOpenError();
  try {
    // A fresh statement is built for each call instead of a cached prepared one.
    SQLite::Statement q(*db_, sql::kSelectAllPersons);
    while (q.executeStep()) list.push_back(readPersonaItem(q));
  } catch (const SQLite::Exception& e) {
    // Rows read before the error are dropped, and the caller gets only the error.
    return readError(e, path_);
  }
  return list;
}

namespace {

// "where ..." of the record-list filter and the values to bind to it, in order.
struct TFilterClause {
  std::string where;
  std::vector<std::string> values;
  std::optional<std::int32_t> sexo;

  // Conditions are collected in a fixed order (name, surname, groups), with their values pushed in
  // the same order. The sex condition is appended last, so bind can number the placeholders by
  // position. Example: nombre "ana" with sexo 1 gives the name condition after " where " and the
  // sex condition after " and ", binding 1 to the pattern and 2 to the value 1.
  explicit TFilterClause(const TPersonaFilter& filter) {
    std::vector<const char*> conditions;
    if (!filter.nombre.empty()) {
      conditions.push_back(sql::kFilterNombreLike);
      values.push_back(containsPattern(filter.nombre));
    }
    if (!filter.apellido.empty()) {
      conditions.push_back(sql::kFilterApellidoLike);
      values.push_back(containsPattern(filter.apellido));
    }
    // While a name is typed the group pickers do not count.
    if (filter.nombre.empty() && filter.apellido.empty() && !filter.grupos.empty()) {
      conditions.push_back(filter.gruposNot ? sql::kFilterGroupNotIn : sql::kFilterGroupIn);
      // The whole group id list is a single bound value, written as JSON text.
      values.push_back(idListJson(filter.grupos));
    }
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      where += i == 0 ? " where " : " and ";
      where += conditions[i];
    }
    sexo = filter.sexo;
    // The sex condition opens the clause with " where " only when no other condition was added.
    if (sexo) {
      where += conditions.empty() ? " where " : " and ";
      where += sql::kFilterSexo;
    }
  }

  void bind(SQLite::Statement& q) const {
    // SQLite numbers statement parameters from 1.
    int index = 1;
    for (const std::string& v : values) q.bind(index++, v);
    // The sex value always takes the index after the last text value.
    if (sexo) q.bind(index, *sexo);
  }
};

}  // namespace

TRead<std::vector<TPersonaItem>> TRecordsStore::filterPersons(const TPersonaFilter& filter) {
  std::vector<TPersonaItem> list;
  if (!db_) return notOpenError();
  // The clause is built before the try. The filter's texts reach SQL only through binding; the
  // where text joined below holds only the fixed condition fragments.
  const TFilterClause clause(filter);
  try {
    SQLite::Statement q(*db_, sql::kFilterPersonsHead + clause.where + sql::kFilterPersonsOrder);
    clause.bind(q);
    while (q.executeStep()) list.push_back(readPersonaItem(q));
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return list;
}

TRead<std::vector<std::int32_t>> TRecordsStore::filterPersonIds(const TPersonaFilter& filter) {
  std::vector<std::int32_t> ids;
  if (!db_) return notOpenError();
  const TFilterClause clause(filter);
  try {
    // Uses the same clause and the same order as filterPersons but reads only the id column.
    SQLite::Statement q(*db_, sql::kFilterPersonIdsHead + clause.where + sql::kFilterPersonsOrder);
    clause.bind(q);
    while (q.executeStep()) ids.push_back(q.getColumn(0).getInt());
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return ids;
}

// Reads the list items for the given ids with one cached statement; isMain and sexo come straight
// from their columns.
TRead<std::vector<TPersonaItem>> TRecordsStore::personItems(const std::vector<std::int32_t>& ids) {
  std::vector<TPersonaItem> list;
  if (!db_) return notOpenError();
  // An empty id list gives an empty list without running any statement.
  if (ids.empty()) return list;
  try {
    SQLite::Statement& q = prepared(sql::kSelectPersonItems);
    TResetOnExit done{q};
    // All ids are bound together as a single JSON list.
    q.bind(1, idListJson(ids));
    // ids.size() is only a reservation; the list gets one entry for each row the statement
    // returns.
    list.reserve(ids.size());
    while (q.executeStep()) {
      TPersonaItem p;
      p.id = q.getColumn(0).getInt();
      p.nombre = q.getColumn(1).getString();
      p.apellido = q.getColumn(2).getString();
      p.displayName = displayNameOf(p.nombre, p.apellido);
      p.isMain = q.getColumn(3).getInt();
      p.sexo = q.getColumn(4).getInt();
      list.push_back(std::move(p));
    }
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return list;
}

TRead<TPersonaRow> TRecordsStore::personaRow(std::int32_t id) {
  if (!db_) return notOpenError();
  try {
    SQLite::Statement& q = prepared(sql::kSelectPersonRow);
    TResetOnExit qDone{q};
    q.bind(1, id);
    // When no row has the id, the result is the kNoRecord error, not an empty row.
    if (!q.executeStep()) return noRecordError(id);
    TPersonaRow r;
    r.id = intOf(q, "IdPersona");
    r.nombre = textOf(q, "Nombre");
    r.apellido = textOf(q, "Apellido");
    r.isMain = intOf(q, "IsMain");
    // The natal event id and the sex pass -1 to intOf as their fallback, unlike the other integer
    // fields.
    r.idEventoNatal = intOf(q, "Id_EventoNatal", -1);
    r.sexo = intOf(q, "Sexo", -1);
    r.observacion = textOf(q, "Observacion");
    return r;
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
}

TRead<int> TRecordsStore::eventCount(std::int32_t personId) {
  if (!db_) return notOpenError();
  try {
    SQLite::Statement& q = prepared(sql::kCountEventsOfPerson);
    TResetOnExit qDone{q};
    q.bind(1, personId);
    // No events gives no group and so no row at all.
    return q.executeStep() ? intOf(q, "cantidad") : 0;
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
}

TRead<int> TRecordsStore::personCount() { return countOf(sql::kCountPersons); }

// Runs a statement that yields one count. If it yields no row at all, the result is kFailed with
// the file's path rather than 0.
TRead<int> TRecordsStore::countOf(const char* statement) {
  if (!db_) return notOpenError();
  try {
    SQLite::Statement q(*db_, statement);
    if (q.executeStep()) return q.getColumn(0).getInt();
    return TRecordsError{TRecordsErrorKind::kFailed,
                         "No se pudo contar las filas del archivo de datos " + path_ + ".",
                         {}};
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
}

TRead<std::int32_t> TRecordsStore::nextId(const char* statement) {
  if (!db_) return notOpenError();
  try {
    SQLite::Statement q(*db_, statement);
    // No row, or a null maximum as an empty table gives, both yield 1.
    if (!q.executeStep() || q.getColumn(0).isNull()) return 1;  // an empty table
    // Read as 64 bits, so the comparison with kLargestId and the +1 cannot overflow 32 bits.
    // Example: a last id of 41 gives 42.
    const std::int64_t last = q.getColumn(0).getInt64();
    // 0 when the last is the largest id a record can hold: the insert then refuses the row.
    return last < kLargestId ? static_cast<std::int32_t>(last + 1) : 0;
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
}

TRead<std::int32_t> TRecordsStore::nextPersonaId() { return nextId(sql::kLastPersonId); }

TRead<std::int32_t> TRecordsStore::nextEventoId() { return nextId(sql::kLastEventId); }

// The error names IdPersona as its field.
TRecordsError TRecordsStore::noRecordError(std::int32_t id) const {
  return {TRecordsErrorKind::kNoRecord,
          "El archivo de datos " + path_ + " no tiene ningún registro con el id " +
              std::to_string(id) + ".",
          "IdPersona"};
}

// --- a person as a chart subject -------------------------------------------------------------

namespace {

// A birth as the file stores it, before anything is charted from it.
struct TBirthTexts {
  std::int32_t personId = 0;
  std::string name;
  // Id_EventoNatal: an integer that fits a record's 32 bits, or the text that was found.
  std::optional<std::int32_t> natalId;
  // natalText keeps whatever was stored, so the messages can quote it even when it is not an id.
  std::string natalText;
  bool eventFound = false;
  std::string date;
  std::string dst;
  bool isDst = false;
  // Stays -1 until an event row supplies its place id.
  std::int32_t placeId = -1;
  bool placeFound = false;
  std::string placeName;
  std::string tz, lat, lon;
};

// Id_EventoNatal as stored: only an integer of 32 bits names an event.
void readNatalId(const SQLite::Column& c, TBirthTexts& b) {
  // Only a value stored with SQLite's integer type and inside the 32-bit range sets natalId. The
  // text "12" or a larger integer leaves it empty, and birthProblem reports that.
  b.natalText = c.isNull() ? std::string() : c.getString();
  if (c.isInteger() && c.getInt64() >= -kLargestId - 1 && c.getInt64() <= kLargestId)
    b.natalId = static_cast<std::int32_t>(c.getInt64());
}

TRecordsError unusableBirth(const TBirthTexts& b, const std::string& field,
                            const std::string& why) {
  // The message names the person by display name and id, followed by the reason; field carries the
  // column.
  return {TRecordsErrorKind::kUnusableBirth,
          "No se puede cargar el registro \"" + b.name + "\" (id " + std::to_string(b.personId) +
              "): " + why,
          field};
}

// The first stored value of a birth that cannot be charted, named for the user; nothing when
// the birth is usable. The subject reads of one person and of a whole list both ask here.
std::optional<TRecordsError> birthProblem(const TBirthTexts& b) {
  // The checks follow the order in which a birth is resolved: natal id, event row, date, DST,
  // place row, place fields, then the combined zone. The first failure is returned. Later steps
  // rely on earlier ones; for example, b.tz is dereferenced at the end only after
  // placeFieldProblem has accepted it.
  const std::string event = "del evento " + b.natalText;
  if (!b.natalId)
    return unusableBirth(b, "Id_EventoNatal",
                         b.natalText.empty()
                             ? "no tiene evento de nacimiento (Id_EventoNatal está vacío)."
                             : "su evento de nacimiento (Id_EventoNatal \"" + b.natalText +
                                   "\") no es un identificador de evento.");
  if (!b.eventFound)
    return unusableBirth(
        b, "Id_EventoNatal",
        "su evento de nacimiento (Id_EventoNatal " + b.natalText + ") no existe en el archivo.");
  switch (eventDateStateOf(b.date)) {
    case TEventDate::kMissing:
      return unusableBirth(b, "DateEvento",
                           "su fecha de nacimiento (DateEvento " + event + ") está vacía.");
    case TEventDate::kUnreadable:
      return unusableBirth(b, "DateEvento",
                           "su fecha de nacimiento (DateEvento " + event + ") \"" + b.date +
                               "\" no es una fecha que se pueda leer.");
    case TEventDate::kStored:
      break;
  }
  double dst = 0.0;
  // An empty DST counts as 0 hours. A non-empty one must parse to a finite number whose size is at
  // most kZoneLimitHours.
  if (!b.dst.empty()) {
    const auto v = parseDecimalText(b.dst);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > kZoneLimitHours)
      return unusableBirth(b, "DST",
                           "su horario de verano (DST " + event + ") \"" + b.dst +
                               "\" no es un número de horas entre -15 y 15.");
    dst = *v;
  }
  if (!b.placeFound)
    return unusableBirth(b, "Id_LugarGeo",
                         "su lugar de nacimiento (Id_LugarGeo " + std::to_string(b.placeId) + " " +
                             event + ") no existe en el archivo.");
  std::string column;
  // placeFieldProblem writes the name of the failing column into column, which becomes the error's
  // field.
  if (const std::string p = placeFieldProblem(b.tz, b.lat, b.lon, &column); !p.empty())
    return unusableBirth(b, column,
                         "su lugar de nacimiento \"" + b.placeName + "\" (id " +
                             std::to_string(b.placeId) + ") tiene " + p +
                             ", que no se puede usar.");
  // DST is added only when Is_DST is set. Example: TZ -5 with DST 1 gives -4 when the flag is set
  // and -5 when it is not; the sum must then stay within kZoneLimitHours.
  const double total = *parseDecimalText(b.tz) + (b.isDst ? dst : 0.0);
  if (std::fabs(total) > kZoneLimitHours)
    return unusableBirth(b, "DST",
                         "la zona horaria de su nacimiento (TZ del lugar más DST " + event +
                             ") da " + formatDecimalText(total) + " horas, fuera de -15 a 15.");
  return std::nullopt;
}

}  // namespace

// Fills row as the chart of the moment. It returns an error only when reading the default place
// fails for a reason other than that place being gone.
std::optional<TRecordsError> TRecordsStore::fillNowSubject(TSubjectRow& row,
                                                           const TNewEventDefaults& defaults) {
  // Every part of the row is rebuilt, so a reused row keeps nothing from a person.
  row.data = TData{};
  row.data.id = 0;
  row.data.displayName = kNowDisplayName;
  row.data.nombre = kNowDisplayName;
  row.data.apellido.clear();
  row.data.sexo = "-";
  // The moment's event is built from the defaults: place, zone and current time.
  row.evento = newEvento(0, defaults.lugarGeoId, defaults.tz, defaults.now);
  row.lugar = TLugarGeo{};
  row.found = false;
  // No default place, or no open file, leaves the moment without a place and without an error;
  // found stays false for the moment.
  if (defaults.lugarGeoId < 0 || !db_) return std::nullopt;
  // A default place that is gone leaves the moment without a place, as with none chosen; a
  // file that cannot be read is said.
  auto l = lugar(defaults.lugarGeoId);
  if (l) {
    row.lugar = *l;
    return std::nullopt;
  }
  // A default place with no row is dropped silently; any other failure is returned.
  if (l.error().kind == TRecordsErrorKind::kNoRecord) return std::nullopt;
  return l.error();
}

// Reads one person as a chart subject: the header row, then the natal event, then its place. Each
// step runs only when the previous one found its row, so birthProblem can name the first link that
// is missing.
TRead<TSubjectRow> TRecordsStore::readSubject(std::int32_t personId, bool anonymous,
                                              const TNewEventDefaults& defaults) {
  TSubjectRow row;
  // An id of 0 or less is the moment's chart and needs an open file only when a default place must
  // be read.
  if (personId <= 0) {
    if (auto problem = fillNowSubject(row, defaults)) return *problem;
    return row;
  }
  if (!db_) return notOpenError();
  try {
    SQLite::Statement& h = prepared(sql::kSelectPersonHeader);
    TResetOnExit hDone{h};
    h.bind(1, personId);
    if (!h.executeStep()) return noRecordError(personId);
    TData& data = row.data;
    data.id = personId;
    // With anonymous set, both names are replaced, so displayName and every error text use the
    // anonymous name too.
    data.nombre = anonymous ? kAnonymousName : textOf(h, "nombre");
    data.apellido = anonymous ? kAnonymousName : textOf(h, "apellido");
    // A stored sex of 1 gives "m"; every other value, including 0, gives "f".
    data.sexo = intOf(h, "sexo") == 1 ? "m" : "f";
    data.displayName = displayNameOf(data.nombre, data.apellido);
    TBirthTexts b;
    b.personId = personId;
    b.name = data.displayName;
    // The natal id is found by column name; it may be null or not an integer, and birthProblem
    // deals with that later.
    readNatalId(h.getColumn(columnIndex(h, "id_eventonatal")), b);

    TEvento& e = row.evento;
    // The event starts from the defaults and readEvento below overwrites it from the stored row; a
    // missing event leaves the defaults in place.
    e = newEvento(personId, defaults.lugarGeoId, defaults.tz, defaults.now);
    if (b.natalId) {
      SQLite::Statement& q = prepared(sql::kSelectEvent);
      TResetOnExit qDone{q};
      q.bind(1, *b.natalId);
      // A missing event row leaves eventFound false, which birthProblem reports.
      if (q.executeStep()) {
        b.eventFound = true;
        b.date = textOf(q, "DateEvento");
        b.dst = textOf(q, "DST");
        e = readEvento(q, e);
        b.isDst = e.isDST == 1;
        b.placeId = e.idLugarGeo;
      }
    }
    // The place is looked up only after the event has supplied its place id.
    if (b.eventFound) {
      SQLite::Statement& p = prepared(sql::kSelectPlace);
      TResetOnExit pDone{p};
      p.bind(1, e.idLugarGeo);
      if (p.executeStep()) {
        b.placeFound = true;
        b.placeName = textOf(p, "Nombre");
        b.tz = textOf(p, "TZ");
        b.lat = textOf(p, "Lat");
        b.lon = textOf(p, "Lon");
        row.lugar = readLugar(p);
      }
    }
    // Nothing after this runs for an unusable birth; the country name and the offset are filled
    // only for a usable one.
    if (auto problem = birthProblem(b)) return *problem;
    row.lugar.pais = nameOf(TNameTable::kPaises, row.lugar.idPais);
    // With Is_DST set, DST holds what the clock differed from the place's standard zone on
    // that date (summer time, war time, local mean time); other rows read as they always did.
    e.tz = eventOffsetHours(e, row.lugar);
    row.found = true;
    return row;
  } catch (const SQLite::Exception& ex) {
    return readError(ex, path_);
  }
}

// Reads many subjects with one joined statement and returns a row for each requested id, either
// filled or carrying its own problem. Only a closed file, a failing default place or an SQLite
// error fails the whole read.
TRead<std::vector<TSubjectRow>> TRecordsStore::loadSubjects(const std::vector<std::int32_t>& ids,
                                                            bool anonymous,
                                                            const TNewEventDefaults& defaults) {
  if (!db_) return notOpenError();
  // Rows are sized to the id list so that each answer lands at its list position; a repeated id
  // gets a row of its own.
  std::vector<TSubjectRow> rows(ids.size());
  TSubjectRow now;
  // The moment row is built once, up front, and a failure there fails the whole list even when no
  // id is 0 or less.
  if (auto problem = fillNowSubject(now, defaults)) return *problem;
  // An id of 0 or less is the chart of the moment; an id no row answers is named.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Every positive id starts as a kNoRecord row and is replaced only when the query returns a
    // row at its position.
    if (ids[i] <= 0)
      rows[i] = now;
    else
      rows[i].problem = noRecordError(ids[i]);
  }
  try {
    SQLite::Statement q(*db_, sql::kSelectSubjectsOfList);
    // One statement answers for all the ids and reports each row's place in the list as ListPos.
    q.bind(1, idListJson(ids));
    while (q.executeStep()) {
      const int pos = intOf(q, "ListPos", -1);
      const std::int32_t id = intOf(q, "P_Id", -1);
      // Rows whose position falls outside the list, or whose person id is not positive, are
      // ignored.
      if (pos < 0 || pos >= static_cast<int>(rows.size()) || id <= 0) continue;
      TSubjectRow& r = rows[static_cast<std::size_t>(pos)];
      // Clears the kNoRecord placeholder before the row is filled.
      r.problem.reset();
      r.data = TData{};
      r.data.id = id;
      r.data.nombre = anonymous ? kAnonymousName : textOf(q, "P_Nombre");
      r.data.apellido = anonymous ? kAnonymousName : textOf(q, "P_Apellido");
      r.data.sexo = intOf(q, "P_Sexo") == 1 ? "m" : "f";
      r.data.displayName = displayNameOf(r.data.nombre, r.data.apellido);
      TBirthTexts b;
      b.personId = id;
      b.name = r.data.displayName;
      readNatalId(q.getColumn(columnIndex(q, "P_Natal")), b);
      r.evento = newEvento(id, defaults.lugarGeoId, defaults.tz, defaults.now);
      // The event counts as found only when the natal id was usable and the joined IdEvento came
      // back non-empty.
      b.eventFound = b.natalId && !textOf(q, "IdEvento").empty();
      if (b.eventFound) {
        b.date = textOf(q, "DateEvento");
        b.dst = textOf(q, "DST");
        r.evento = readEvento(q, r.evento);
        b.isDst = r.evento.isDST == 1;
        b.placeId = r.evento.idLugarGeo;
      }
      // Likewise, the place needs a found event and a non-empty joined L_Id.
      b.placeFound = b.eventFound && !textOf(q, "L_Id").empty();
      r.lugar = TLugarGeo{};
      if (b.placeFound) {
        b.placeName = textOf(q, "L_Nombre");
        b.tz = textOf(q, "L_TZ");
        b.lat = textOf(q, "L_Lat");
        b.lon = textOf(q, "L_Lon");
        r.lugar.id = intOf(q, "L_Id", -1);
        r.lugar.idPais = intOf(q, "L_Pais", -1);
        r.lugar.nombre = b.placeName;
        r.lugar.descripcion = textOf(q, "L_Desc");
      }
      // A birth problem stays on its own row instead of failing the read, and the loop goes on to
      // the other rows.
      r.problem = birthProblem(b);
      if (r.problem) continue;
      // These texts are parsed only after birthProblem has passed them through placeFieldProblem.
      r.lugar.tz = *parseDecimalText(b.tz);
      r.lugar.lat = *parseDecimalText(b.lat);
      r.lugar.lon = *parseDecimalText(b.lon);
      // The event's offset comes from the event together with its place, as in readSubject.
      r.evento.tz = eventOffsetHours(r.evento, r.lugar);
      r.found = true;
    }
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return rows;
}

std::string TRecordsStore::nameById(TNameTable table, std::int32_t id) {
  // A failed read throws (SQLite::Exception): an empty name means only that there is no row.
  return nameOf(table, id);
}

}  // namespace morvelt
