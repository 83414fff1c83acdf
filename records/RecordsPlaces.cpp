// The store's events, places and countries: what the record, place and country windows and the
// time module list and edit.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "records/RecordsRows.h"
#include "records/RecordsSql.h"
#include "records/RecordsStore.h"

namespace morvelt {

using namespace records_rows;
namespace sql = records_sql;

namespace {

// Picks the name-by-id statement from a fixed set, so the table never comes from outside text; a
// value outside the enum falls through to null, which nameOf answers with an empty string.
const char* nameStatement(TNameTable table) {
  switch (table) {
    case TNameTable::kPersonas:
      return sql::kNameOfPerson;
    case TNameTable::kEventos:
      return sql::kNameOfEvent;
    case TNameTable::kPaises:
      return sql::kNameOfCountry;
    case TNameTable::kGruposPersonas:
      return sql::kNameOfPersonGroup;
    case TNameTable::kGruposEventos:
      return sql::kNameOfEventGroup;
  }
  return nullptr;
}

// Builds the kNoRecord error for an id lookup that matched no row; `what` is the Spanish noun for
// the record, so ("evento", 7) ends the message with "ningún evento con el id 7.".
TRecordsError noRowError(const char* what, std::int32_t id) {
  return {TRecordsErrorKind::kNoRecord,
          std::string("El archivo de datos no tiene ningún ") + what + " con el id " +
              std::to_string(id) + ".",
          {}};
}

}  // namespace

// Answers empty when no file is open, the table has no statement, no row has the id, or the row's
// Nombre is missing or NULL. It has no try block, so a failing read throws to the caller; lugar
// catches it.
std::string TRecordsStore::nameOf(TNameTable table, std::int32_t id) {
  const char* statement = nameStatement(table);
  if (!db_ || !statement) return {};
  SQLite::Statement& q = prepared(statement);
  // Resets the cached statement on every way out, a throw included, so it holds no read lock
  // between calls.
  TResetOnExit qDone{q};
  q.bind(1, id);
  return q.executeStep() ? textOf(q, "Nombre") : std::string();
}

// --- events ----------------------------------------------------------------------------------

TRead<TEvento> TRecordsStore::evento(std::int32_t id) {
  if (!db_) return notOpenError();
  try {
    SQLite::Statement& q = prepared(sql::kSelectEvent);
    TResetOnExit qDone{q};
    q.bind(1, id);
    // An unknown id is an error, never a default event.
    if (!q.executeStep()) return noRowError("evento", id);
    // Reads over a default-built TEvento, so an empty or unreadable date or DST keeps TEvento's
    // own default.
    return readEvento(q, TEvento{});
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
}

TRead<std::vector<TEvento>> TRecordsStore::eventsOfPerson(std::int32_t personId) {
  return eventsWhere(sql::kSelectEventsOfPerson, personId);
}

TRead<std::vector<TEvento>> TRecordsStore::eventsAtPlace(std::int32_t placeId) {
  return eventsWhere(sql::kSelectEventsAtPlace, placeId);
}

// Shared by eventsOfPerson and eventsAtPlace: runs a one-parameter statement and reads every row.
// A throw part-way drops the rows already read and returns the error, never a partial list.
TRead<std::vector<TEvento>> TRecordsStore::eventsWhere(const char* statement, std::int32_t id) {
  std::vector<TEvento> list;
  if (!db_) return notOpenError();
  try {
    SQLite::Statement& q = prepared(statement);
    TResetOnExit qDone{q};
    q.bind(1, id);
    while (q.executeStep()) list.push_back(readEvento(q, TEvento{}));
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return list;
}

// --- places and countries --------------------------------------------------------------------

TRead<TLugarGeo> TRecordsStore::lugar(std::int32_t id) {
  if (!db_) return notOpenError();
  try {
    SQLite::Statement& q = prepared(sql::kSelectPlace);
    TResetOnExit qDone{q};
    q.bind(1, id);
    if (!q.executeStep()) return noRowError("lugar", id);
    TLugarGeo l = readLugar(q);
    // The place row holds only the country id; the name is looked up separately and stays empty
    // for an unknown id.
    l.pais = nameOf(TNameTable::kPaises, l.idPais);
    return l;
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
}

// Builds the statement from constant fragments: head, optional name clause, optional country
// clause, then the order by name. The head joins paises, so a place whose Id_Pais has no country
// row is left out. A countryId of 0 or less means any country.
TRead<std::vector<TLugarItem>> TRecordsStore::placesWithCountry(const std::string& nameFilter,
                                                                std::int32_t countryId) {
  std::vector<TLugarItem> list;
  if (!db_) return notOpenError();
  std::string statement = sql::kPlacesWithCountryHead;
  if (!nameFilter.empty()) statement += sql::kPlaceNameLike;
  if (countryId > 0) statement += sql::kPlaceCountryIs;
  statement += sql::kPlacesWithCountryTail;
  try {
    SQLite::Statement q(*db_, statement);
    int index = 1;
    if (!nameFilter.empty()) q.bind(index++, containsPattern(nameFilter));
    if (countryId > 0) q.bind(index, countryId);
    // Column positions are found once before the loop; paisT is the country name the head
    // statement aliases.
    const TLugarColumns columns(q);
    const int pais = columnIndex(q, "paisT");
    while (q.executeStep()) {
      TLugarItem item;
      item.lugar = readLugar(q, columns);
      item.lugar.pais = textAt(q, pais);
      list.push_back(std::move(item));
    }
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return list;
}

// Either step's error replaces the list. The counts map only holds places that have events, so the
// rest get 0.
TRead<std::vector<TLugarItem>> TRecordsStore::placesWithEventCounts(const std::string& nameFilter,
                                                                    std::int32_t countryId) {
  auto list = placesWithCountry(nameFilter, countryId);
  if (!list) return list;
  const auto counts = placeEventCounts();
  if (!counts) return counts.error();
  for (TLugarItem& item : *list) {
    const auto it = (*counts)->find(item.lugar.id);
    item.cantidad = it == (*counts)->end() ? 0 : it->second;
  }
  return list;
}

// Returns a pointer to the member map; it stays valid until the next call that rereads it.
TRead<const TRecordsStore::TPlaceCounts*> TRecordsStore::placeEventCounts() {
  // The counts only change with the file's rows: every key typed in the place filter reuses
  // them until something is written.
  const std::uint64_t stamp = dataStamp();
  // A stamp of 0 never counts as a match. placeCountsStamp_ is zeroed before the reread, so a read
  // that throws leaves nothing cached.
  if (placeCountsStamp_ == stamp && stamp != 0) return &placeCounts_;
  placeCounts_.clear();
  placeCountsStamp_ = 0;
  if (!db_) return notOpenError();
  try {
    SQLite::Statement& q = prepared(sql::kPlaceEventCounts);
    TResetOnExit done{q};
    while (q.executeStep()) placeCounts_[q.getColumn(0).getInt()] = q.getColumn(1).getInt();
    placeCountsStamp_ = stamp;
  } catch (const SQLite::Exception& e) {
    placeCounts_.clear();
    return readError(e, path_);
  }
  return &placeCounts_;
}

// Rows come in the file's order, and pais is not filled in.
TRead<std::vector<TLugarGeo>> TRecordsStore::placesOfCountry(std::int32_t countryId) {
  std::vector<TLugarGeo> list;
  if (!db_) return notOpenError();
  try {
    SQLite::Statement q(*db_, sql::kSelectPlacesOfCountry);
    q.bind(1, countryId);
    while (q.executeStep()) list.push_back(readLugar(q));
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return list;
}

TRead<std::vector<TPaisItem>> TRecordsStore::countries(const std::string& nameFilter) {
  std::vector<TPaisItem> list;
  if (!db_) return notOpenError();
  try {
    // An empty filter lists every country, and any other text filters by contains-pattern; both
    // are ordered by name.
    SQLite::Statement q(*db_, nameFilter.empty() ? sql::kCountriesAll : sql::kCountriesLike);
    if (!nameFilter.empty()) q.bind(1, containsPattern(nameFilter));
    while (q.executeStep()) list.push_back({intOf(q, "IdPais"), textOf(q, "Nombre")});
  } catch (const SQLite::Exception& e) {
    return readError(e, path_);
  }
  return list;
}

TRead<int> TRecordsStore::placeCount() { return countOf(sql::kCountPlaces); }

TRead<int> TRecordsStore::countryCount() { return countOf(sql::kCountCountries); }

}  // namespace morvelt
