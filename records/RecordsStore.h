#pragma once
// The records data file: people, their events, places and countries in one SQLite 3 file.
// One object holds the connection to the open file; every read and write of the program goes
// through it, so no other unit ever sees SQL.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataRegistro.h"
#include "core/NameLookup.h"
#include "records/RecordsError.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace morvelt {

class IMessages;
class TAtlas;
class TPlaceZones;
class TTimeZoneDb;

// Name of the example records file shipped with the program.
inline constexpr const char* kExampleRecordsFileName = "Ejemplos_Tundrel_v.02.zkd";
// The records file a new one ("Nuevo") is made from: countries and places, no people.
inline constexpr const char* kTemplateRecordsFileName = "Plantilla_Tundrel_v.02.zkd";
inline constexpr const char* kNowDisplayName = "[ Ahora ]";
inline constexpr const char* kAnonymousName = "* * *";

enum class TRecordsOpenStatus {
  kOk,
  kMissing,        // no file at the path
  kSqlite2,        // the old SQLite 2 format: refused, never touched
  kNotRecords,     // not a database, or a database without the records tables and columns
  kLocked,         // another program holds the file (after the wait)
  kDamaged,        // a SQLite 3 file that is cut short or fails its integrity check
  kFolder,         // the path names a folder
  kUnreadable,     // no permission to read it
  kIdsOutOfRange,  // ids beyond the 32 bits the program's records hold
  // a change left unfinished by a killed writer (a hot rollback journal) that could not be
  // undone here: the folder or the file cannot be written
  kUnfinishedChange,
};

enum class TRecordsOpenMode { kReadWrite, kReadOnly };

// How a stored event gives its DateEvento: a day number, nothing (the moment the event was
// created with stands in, the present for a loaded record), or a text that is no date ("abc",
// "1e309": the same stand-in is used, and whoever shows the date must say it cannot be read).
enum class TEventDate { kStored, kMissing, kUnreadable };

// One entry of the person list.
struct TPersonaItem {
  std::int32_t id = 0;
  std::int32_t sexo = 0;  // as stored: 1 male, anything else female
  std::string nombre;
  std::string apellido;
  std::string displayName;
  std::int32_t isMain = 0;  // group mark; -1 for "[ Ahora ]"
  // "m" when sexo is 1, otherwise "f".
  std::string sexLetter() const { return sexo == 1 ? "m" : "f"; }
};

// A person with the moment and place of the natal event, as the people lists print them.
struct TPersonBirth {
  TPersonaItem person;
  bool hasBirth = false;      // the natal event exists
  bool dateReadable = false;  // it holds a date (not empty, not damaged)
  double dateEvento = 0.0;    // its local date-time (0 when not readable)
  std::uint8_t isGMT = 0;
  bool hasPlace = false;  // its place exists
  std::string lugar;
  std::string pais;  // empty when the country is missing
  double lat = 0.0;
  double lon = 0.0;  // west positive, as stored
  double tz = 0.0;
};

// One row of personas, for editing.
struct TPersonaRow {
  std::int32_t id = -1;  // -1 or less: not stored yet
  std::string nombre;
  std::string apellido;
  std::int32_t isMain = 0;
  std::int32_t idEventoNatal = -1;
  std::int32_t sexo = -1;  // -1 none, 0 female, 1 male
  std::string observacion;
};

// A place of a list, with its country name in lugar.pais and the number of events there
// (0 when the list was asked for without counts).
struct TLugarItem {
  TLugarGeo lugar;
  std::int32_t cantidad = 0;
};

struct TPaisItem {
  std::int32_t id = 0;
  std::string nombre;
};

// The record-list filter: names take precedence over groups; an empty filter lists everyone.
struct TPersonaFilter {
  std::string nombre;    // part of the first name
  std::string apellido;  // part of the surname
  std::vector<std::int32_t> grupos;
  bool gruposNot = false;
  std::optional<std::int32_t> sexo;
};

// A person as the natal subject of a chart: header, natal event and place, read and checked.
struct TSubjectRow {
  TData data;
  TEvento evento;
  TLugarGeo lugar;
  bool found = false;  // false: the chart of the moment ("[ Ahora ]", an id of 0 or less)
  // In a list read: why this person gives no chart (no such record, an unusable birth); the
  // other fields are then not to be used.
  std::optional<TRecordsError> problem;
  // Copies the row into a subject's own objects (its chart is left as it is).
  void copyTo(TDataRegistro& subject) const {
    subject.data = data;
    subject.evento = evento;
    subject.lugar = lugar;
  }
};

// What a new event takes when none is stored: the program-wide default place and zone, now.
struct TNewEventDefaults {
  std::int32_t lugarGeoId = -1;
  double tz = 0.0;
  double now = 0.0;  // desktop day number
};

class TRecordsStore final : public INameLookup {
 public:
  // Messages go to the user through messages (may be null: then failures are only returned).
  explicit TRecordsStore(IMessages* messages = nullptr);
  ~TRecordsStore() override;
  TRecordsStore(const TRecordsStore&) = delete;
  TRecordsStore& operator=(const TRecordsStore&) = delete;

  // --- the file -----------------------------------------------------------------------------
  // Opens path, closing the file open before. A failure leaves no file open, shows its message
  // and never changes the file. A file that cannot be written opens read-only.
  TRecordsOpenStatus open(const std::string& path,
                          TRecordsOpenMode mode = TRecordsOpenMode::kReadWrite);
  void close();
  bool isOpen() const;
  bool isReadOnly() const { return readOnly_; }
  const std::string& path() const { return path_; }
  // How long a read waits for another program's lock before the file counts as locked.
  void setBusyTimeoutMs(int ms) { busyTimeoutMs_ = ms; }

  // The text shown for a failed open.
  static std::string openFailureText(TRecordsOpenStatus status, const std::string& path);
  // Looks at a file without opening it as a database (header checks only).
  static TRecordsOpenStatus inspectFile(const std::string& path);

  // Writes a new records file at target made from templatePath (or, when there is no template,
  // the bare schema), then opens it. Replaces an existing target only once the new file is
  // complete.
  bool createNew(const std::string& target, const std::string& templatePath);
  // Copies the open file byte for byte to target (replacing it), then opens the copy.
  bool copyTo(const std::string& target);
  // Writes a file holding the schema and its version row and nothing else (atomically).
  static bool writeEmptyFile(const std::string& target, std::string* error = nullptr);

  // --- persons ------------------------------------------------------------------------------
  // Every read gives its value or the error that stopped it (TRecordsError): never an empty
  // list or a 0 in place of a failure.
  // Everyone in name order; withNow puts "[ Ahora ]" (id 0, mark -1) first.
  TRead<std::vector<TPersonaItem>> loadPersonList(bool withNow);
  TRead<std::vector<TPersonaItem>> filterPersons(const TPersonaFilter& filter);
  // The ids filterPersons would list, in the same order, without reading the people's rows.
  TRead<std::vector<std::int32_t>> filterPersonIds(const TPersonaFilter& filter);
  // The list entries of the people with these ids (those in the file), in no set order.
  TRead<std::vector<TPersonaItem>> personItems(const std::vector<std::int32_t>& ids);
  TRead<int> personCount();
  // Everyone in name order with their birth moment and place, read by one statement in one read
  // transaction, each row handed to visit as it is read (a file of 100 000 people is never held
  // whole). False when the file could not be read.
  bool forEachPersonBirth(const std::function<void(const TPersonBirth&)>& visit);
  // kNoRecord when there is no such person.
  TRead<TPersonaRow> personaRow(std::int32_t id);
  // Events stored for a person (0 when none).
  TRead<int> eventCount(std::int32_t personId);
  // One more than the last stored id, as the entry windows show a new record's id.
  TRead<std::int32_t> nextPersonaId();
  TRead<std::int32_t> nextEventoId();

  // The person's header, natal event and its place (with the place's zone and country name),
  // checked: a person that is not in the file (kNoRecord) or a birth that cannot be charted
  // (kUnusableBirth, naming the stored field: a natal event id that is no event, a date that
  // is empty or unreadable, a DST or place zone that is no number of hours or puts the clock
  // more than 15 hours from Greenwich, a place that is gone or has an impossible latitude or
  // longitude) gives the error and no subject. A person id of 0 or less gives the chart of the
  // moment "[ Ahora ]". With anonymous the names become "* * *". Charts are computed from it by
  // loadAndComputeSubject (records/LoadSubject.h).
  TRead<TSubjectRow> readSubject(std::int32_t personId, bool anonymous,
                                 const TNewEventDefaults& defaults);
  // readSubject for a whole list of ids at once, one statement for all: rows in the order of
  // ids, each as readSubject would have given it (its error in the row's problem).
  TRead<std::vector<TSubjectRow>> loadSubjects(const std::vector<std::int32_t>& ids, bool anonymous,
                                               const TNewEventDefaults& defaults);
  // INameLookup: Nombre of a row of personas, eventos, paises, grupospersonas, gruposeventos;
  // empty when there is no such row. A read that fails throws SQLite::Exception.
  std::string nameById(TNameTable table, std::int32_t id) override;

  // --- events -------------------------------------------------------------------------------
  // kNoRecord when there is no such event.
  TRead<TEvento> evento(std::int32_t id);
  TRead<std::vector<TEvento>> eventsOfPerson(std::int32_t personId);
  TRead<std::vector<TEvento>> eventsAtPlace(std::int32_t placeId);

  // --- places and countries -----------------------------------------------------------------
  // kNoRecord when there is no such place.
  TRead<TLugarGeo> lugar(std::int32_t id);
  // Places with their country name in name order; an empty name or a country of 0 or less
  // does not filter.
  TRead<std::vector<TLugarItem>> placesWithCountry(const std::string& nameFilter,
                                                   std::int32_t countryId);
  TRead<std::vector<TLugarItem>> placesWithEventCounts(const std::string& nameFilter,
                                                       std::int32_t countryId);
  TRead<std::vector<TLugarGeo>> placesOfCountry(std::int32_t countryId);
  TRead<std::vector<TPaisItem>> countries(const std::string& nameFilter);
  TRead<int> placeCount();
  TRead<int> countryCount();

  // --- writes: each is all or nothing; a read-only file refuses with a message --------------
  // Ids of 0 or less let the file assign the next id. Return the stored id, or -1.
  std::int32_t insertPais(const std::string& nombre, std::int32_t id = 0);
  bool renamePais(std::int32_t id, const std::string& nombre);
  bool deletePais(std::int32_t id);
  std::int32_t insertLugarGeo(const TLugarGeo& lugar);
  bool updateLugarGeo(const TLugarGeo& lugar);
  bool deleteLugarGeo(std::int32_t id);
  std::int32_t insertPersona(const TPersonaRow& row);
  bool updatePersona(const TPersonaRow& row);
  // isHora is kept in the row; the program always writes 1.
  std::int32_t insertEvento(const TEvento& evento, int isHora = 1);
  bool updateEvento(const TEvento& evento);
  bool deletePersons(const std::vector<std::int32_t>& ids);
  bool deleteEventsOfPersons(const std::vector<std::int32_t>& ids);
  // The persons and all their events, together.
  bool deletePersonsWithEvents(const std::vector<std::int32_t>& ids);
  bool deleteEvents(const std::vector<std::int32_t>& ids);
  bool setGroupMark(std::int32_t mark, const std::vector<std::int32_t>& ids);
  // The version row of the open file ("002000" for files this program makes).
  TRead<std::string> schemaVersion();

  // Moves on whenever rows of the open file may have changed since it was last asked: a write
  // through this store, a commit by another program, another file opened or the file closed.
  // Callers that read the same rows many times a second (the refresh while animating) keep what
  // they read while it stays the same.
  std::uint64_t dataStamp();

  // The world atlas and the time-zone database the entry windows fill event zones from; the
  // atlas file is opened on first use. Without an atlas file only places chosen from it before
  // (their description names the zone) have a zone.
  // userCountry (Spanish name or ISO code) comes first among the atlas's places of one name.
  void setAtlasPath(const std::string& path, const std::string& userCountry = {});
  TPlaceZones& placeZones();

  // Runs several writes as one: either all of them are kept or none. writes returns false to
  // give up; a failed write inside gives up too.
  bool writeBatch(const std::function<bool()>& writes);

 private:
  bool write(const std::function<void()>& body);
  bool refuseReadOnly();
  void reportWriteError(const std::string& what);
  TRecordsOpenStatus openQuietly(const std::string& path, TRecordsOpenMode mode);
  TRecordsOpenStatus openDatabase(const std::string& path, TRecordsOpenMode mode, bool readOnly);
  using TPlaceCounts = std::unordered_map<std::int32_t, std::int32_t>;
  // Events per place id, read again only when the file's rows may have changed.
  TRead<const TPlaceCounts*> placeEventCounts();
  // The chart of the moment at the default place; the error when the place could not be read.
  std::optional<TRecordsError> fillNowSubject(TSubjectRow& row, const TNewEventDefaults& defaults);
  TRead<std::vector<TEvento>> eventsWhere(const char* statement, std::int32_t id);
  TRead<int> countOf(const char* statement);
  TRead<std::int32_t> nextId(const char* statement);
  TRecordsError noRecordError(std::int32_t id) const;
  // Nombre of a row, empty when there is none; throws when the read fails.
  std::string nameOf(TNameTable table, std::int32_t id);
  // The prepared statement of a fixed text, made once for the open file and reused: reset and
  // unbound, ready to bind.
  SQLite::Statement& prepared(const char* statement);

  IMessages* messages_;
  std::unique_ptr<SQLite::Database> db_;
  std::string path_;
  bool readOnly_ = false;
  int busyTimeoutMs_ = 2000;
  int batchDepth_ = 0;
  bool batchFailed_ = false;
  // After db_: destroyed before the connection they belong to.
  std::unique_ptr<SQLite::Statement> dataVersion_;
  std::vector<std::pair<const char*, std::unique_ptr<SQLite::Statement>>> prepared_;
  std::uint64_t opens_ = 0;
  std::int64_t lastVersion_ = -1;
  std::int64_t lastChanges_ = -1;
  std::uint64_t lastOpens_ = 0;
  std::uint64_t stamp_ = 0;
  TPlaceCounts placeCounts_;
  std::uint64_t placeCountsStamp_ = 0;  // 0: not read for the rows of the file as they are
  std::string atlasPath_;
  std::string userCountry_;
  std::unique_ptr<TAtlas> atlas_;
  std::unique_ptr<TTimeZoneDb> zoneDb_;
  std::unique_ptr<TPlaceZones> placeZones_;
};

// The LIKE pattern that finds text anywhere in a column, with %, _ and \ taken literally.
std::string containsPattern(const std::string& text);
// "[1,2,3]": an id list as bound to the statements that take several ids.
std::string idListJson(const std::vector<std::int32_t>& ids);
// Upper case for the Spanish letters as well as ASCII (texts are UTF-8).
std::string upperSpanish(const std::string& text);

}  // namespace morvelt
