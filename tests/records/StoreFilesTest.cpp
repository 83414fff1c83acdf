// Opening, refusing, creating and copying records files, and writes that keep all or nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include "RecordsFixture.h"
#include "core/AtomicFile.h"

namespace morvelt::testing_records {
namespace {

// Sorted so comparisons with fixed lists do not depend on directory order; used to show that no
// journal, temporary or -wal file is left.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The exact "not found" text for a path, with the path upper-cased by upperSpanish and \r as line
// breaks.
std::string warningFor(const std::string& path) {
  return "El archivo de datos \r\r" + upperSpanish(path) +
         "\r\r no se encuentra en la última ubicación registrada.";
}

using StoreFiles = RecordsTest;

TEST_F(StoreFiles, SqliteTwoFileIsRefusedAndLeftUntouched) {
  const std::string old = pathIn("antiguo.zkd");
  // The SQLite 2 header text padded with 0x01 bytes to one 4096-byte page.
  std::string bytes = "** This file contains an SQLite 2.1 database **";
  bytes.resize(4096, '\x01');
  writeBytes(old, bytes);
  TRecordsStore store(&messages);
  // Refused as an error (not a warning); the message names SQLite 2 and says the file was left as
  // it was.
  EXPECT_EQ(store.open(old), TRecordsOpenStatus::kSqlite2);
  EXPECT_FALSE(store.isOpen());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, TMessageKind::kError);
  EXPECT_NE(messages.shown[0].text.find("SQLite 2"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("no se ha modificado"), std::string::npos);
  EXPECT_EQ(readBytes(old), bytes);
  // Only the fixture and the old file: opening created nothing beside it.
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"antiguo.zkd", "prueba.zkd"}));
}

// One unreadable-file case: name becomes the test name, bytes builds the contents from the good
// fixture's bytes, status is the refusal expected.
struct BadFile {
  const char* name;
  std::function<std::string(const std::string& good)> bytes;
  TRecordsOpenStatus status;
};

class UnreadableFiles : public RecordsTest, public ::testing::WithParamInterface<BadFile> {};

// Each bad file gives one warning whose text is that status's own failure text, not the "not
// found" text, and the file keeps its bytes.
TEST_P(UnreadableFiles, GiveTheWarningBoxAndStayUntouched) {
  const std::string bad = pathIn("Dañado.zkd");
  const std::string bytes = GetParam().bytes(readBytes(file));
  writeBytes(bad, bytes);
  TRecordsStore store(&messages);
  EXPECT_EQ(store.open(bad), GetParam().status);
  EXPECT_FALSE(store.isOpen());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, TMessageKind::kWarning);
  // Each cause has its own words; none of them is "not found".
  EXPECT_EQ(messages.shown[0].text, TRecordsStore::openFailureText(GetParam().status, bad));
  EXPECT_NE(messages.shown[0].text, warningFor(bad));
  EXPECT_EQ(readBytes(bad), bytes);
  // No rollback journal appears, so the open attempt never began writing.
  EXPECT_FALSE(fs::exists(bad + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, UnreadableFiles,
    ::testing::Values(BadFile{"text",
                              [](const std::string&) {
                                // Plain semicolon-separated text, not a database at all.
                                return std::string("Nombre;Apellido\nAna;Zapata\n");
                              },
                              TRecordsOpenStatus::kNotRecords},
                      BadFile{"empty", [](const std::string&) { return std::string(); },
                              TRecordsOpenStatus::kNotRecords},
                      BadFile{"truncatedMidPage",
                              [](const std::string& g) { return g.substr(0, g.size() - 700); },
                              TRecordsOpenStatus::kDamaged},
                      BadFile{"truncatedWholePage",
                              [](const std::string& g) { return g.substr(0, g.size() - 4096); },
                              TRecordsOpenStatus::kDamaged},
                      BadFile{"headerOnly", [](const std::string& g) { return g.substr(0, 100); },
                              TRecordsOpenStatus::kDamaged},
                      BadFile{"scrambledPages",
                              [](const std::string& g) {
                                // The first 4096 bytes stay intact; every later byte is
                                // overwritten with i * 7 truncated to a char.
                                std::string s = g;
                                for (std::size_t i = 4096; i < s.size(); ++i)
                                  s[i] = static_cast<char>(i * 7);
                                return s;
                              },
                              TRecordsOpenStatus::kDamaged}),
    [](const auto& info) { return std::string(info.param.name); });

// A valid SQLite database without the records tables is refused as not a records file, and its
// bytes stay the same.
TEST_F(StoreFiles, DatabaseWithoutRecordTablesIsNotARecordsFile) {
  const std::string other = pathIn("otra.zkd");
  {
    SQLite::Database db(other, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("create table Efemerides (idefem integer primary key)");
  }
  const std::string before = readBytes(other);
  TRecordsStore store(&messages);
  EXPECT_EQ(store.open(other), TRecordsOpenStatus::kNotRecords);
  EXPECT_EQ(readBytes(other), before);
}

// The right table names with other columns: refused as not a records file, not listed as empty.
TEST_F(StoreFiles, TablesWithTheWrongColumnsAreNotARecordsFile) {
  // The five expected table names, each with columns x and y only; refused in read-write and
  // read-only modes alike.
  const std::string other = pathIn("columnas.zkd");
  {
    SQLite::Database db(other, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const char* t : {"Database", "Personas", "Eventos", "LugaresGeo", "Paises"})
      db.exec(std::string("create table ") + t + " (x integer, y text)");
  }
  TRecordsStore store(&messages);
  EXPECT_EQ(store.open(other), TRecordsOpenStatus::kNotRecords);
  EXPECT_EQ(store.open(other, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kNotRecords);
  EXPECT_NE(messages.shown.back().text.find("no es un archivo de datos de Morvelt"),
            std::string::npos);
}

// Ids beyond 32 bits cannot be held by the program's records: the file is refused whole, with
// a message, rather than read with ids that would turn negative.
TEST_F(StoreFiles, IdsBeyondThirtyTwoBitsAreRefused) {
  // 3000000000 lies above 2147483647 and -2147483649 below -2147483648, the int32 limits; either
  // one refuses the whole file in both modes.
  for (const char* insert :
       {"insert into Personas (IdPersona, Nombre) values (3000000000, 'Ana')",
        "insert into Paises (IdPais, Nombre) values (-2147483649, 'Lejano')"}) {
    const std::string path = pathIn("grandes.zkd");
    // Removes the previous round's file so each case starts from an empty file.
    fs::remove(path);
    ASSERT_TRUE(TRecordsStore::writeEmptyFile(path));
    {
      SQLite::Database db(path, SQLite::OPEN_READWRITE);
      db.exec(insert);
    }
    const std::string before = readBytes(path);
    TRecordsStore store(&messages);
    EXPECT_EQ(store.open(path), TRecordsOpenStatus::kIdsOutOfRange) << insert;
    EXPECT_EQ(store.open(path, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kIdsOutOfRange);
    EXPECT_NE(messages.shown.back().text.find("fuera del rango que Morvelt admite"),
              std::string::npos);
    EXPECT_EQ(readBytes(path), before);
  }
  // The largest id that fits is a record like any other, but no row can follow it: the insert is
  // refused with a message and the file keeps what it had.
  const std::string path = pathIn("justo.zkd");
  ASSERT_TRUE(TRecordsStore::writeEmptyFile(path));
  {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    db.exec("insert into Personas (IdPersona, Nombre) values (2147483647, 'Ana')");
  }
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(path), TRecordsOpenStatus::kOk);
  EXPECT_EQ(store.nextPersonaId(), 0);
  TPersonaRow row;
  row.nombre = "Berta";
  row.id = *store.nextPersonaId();
  // The insert fails with -1 and a message, the count stays at 1, and the file still opens
  // afterwards.
  EXPECT_EQ(store.insertPersona(row), -1);
  EXPECT_NE(messages.shown.back().text.find("no admite más registros"), std::string::npos)
      << messages.shown.back().text;
  EXPECT_EQ(store.personCount(), 1);
  store.close();
  EXPECT_EQ(store.open(path), TRecordsOpenStatus::kOk);
}

// A file deleted while open is not "read-only": the message says what happened.
TEST_F(StoreFiles, AFileDeletedWhileOpenIsNamedAsSuch) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  // The file disappears under the open store; the next write must report that, not call the file
  // read-only.
  fs::remove(file);
  EXPECT_EQ(store.insertPais("Perú"), -1);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.back().text.find("fue borrado, movido o reemplazado"), std::string::npos)
      << messages.shown.back().text;
  EXPECT_EQ(messages.shown.back().text.find("solo para lectura"), std::string::npos);
}

TEST_F(StoreFiles, AFolderIsNamedAsOne) {
  TRecordsStore store(&messages);
  // A directory path gets its own status and message.
  EXPECT_EQ(store.open(dir), TRecordsOpenStatus::kFolder);
  EXPECT_NE(messages.shown.back().text.find("es una carpeta"), std::string::npos);
}

// A file in WAL mode opened only to read gets no -wal or -shm file beside it.
TEST_F(StoreFiles, ReadingAWalFileCreatesNothingBesideIt) {
  {
    // Switched to WAL in a connection closed before the test goes on, so the file is in WAL mode
    // with no -wal beside it.
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    db.exec("PRAGMA journal_mode=WAL");
  }
  ASSERT_FALSE(fs::exists(file + "-wal"));
  const auto before = filesIn(dir);
  {
    TRecordsStore store(&messages);
    ASSERT_EQ(store.open(file, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
    EXPECT_FALSE(store.loadPersonList(false)->empty());
    // Neither while open for reading nor after closing does anything appear in the folder.
    EXPECT_EQ(filesIn(dir), before);
  }
  EXPECT_EQ(filesIn(dir), before);
}

TEST_F(StoreFiles, MissingFileOpensNothing) {
  TRecordsStore store(&messages);
  const std::string missing = pathIn("no_existe.zkd");
  // A missing path is not created by open; the single warning is the exact "not found" text.
  EXPECT_EQ(store.open(missing), TRecordsOpenStatus::kMissing);
  EXPECT_FALSE(store.isOpen());
  EXPECT_FALSE(fs::exists(missing));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, warningFor(missing));
}

TEST_F(StoreFiles, LockedFileGivesTheWarningBox) {
  // Holds an exclusive transaction with a pending write, so the store cannot read the file.
  SQLite::Database holder(file, SQLite::OPEN_READWRITE);
  holder.exec("BEGIN EXCLUSIVE");
  holder.exec("update Paises set Nombre='x' where IdPais=1");
  TRecordsStore store(&messages);
  // A 50 ms wait keeps the test quick before the lock is reported.
  store.setBusyTimeoutMs(50);
  EXPECT_EQ(store.open(file), TRecordsOpenStatus::kLocked);
  EXPECT_FALSE(store.isOpen());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("está bloqueado por otro programa"), std::string::npos);
  // Once the holder rolls back the same file opens normally.
  holder.exec("ROLLBACK");
  EXPECT_EQ(store.open(file), TRecordsOpenStatus::kOk);
}

TEST_F(StoreFiles, FailedOpenClosesThePreviousFile) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  // A failed open also closes the file opened before, so later reads fail with kNotOpen.
  EXPECT_EQ(store.open(pathIn("nada.zkd")), TRecordsOpenStatus::kMissing);
  EXPECT_FALSE(store.isOpen());
  const auto list = store.loadPersonList(false);
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().kind, TRecordsErrorKind::kNotOpen);
}

// Every kind of write, each refused on a file opened for reading only.
const std::vector<std::pair<const char*, std::function<bool(TRecordsStore&)>>>& allWrites() {
  // Built once; each entry returns true only when its write succeeds, and each is meant to change
  // the fixture file.
  static const std::vector<std::pair<const char*, std::function<bool(TRecordsStore&)>>> writes = {
      {"insertPais", [](TRecordsStore& s) { return s.insertPais("Perú") > 0; }},
      {"renamePais", [](TRecordsStore& s) { return s.renamePais(1, "Hispania"); }},
      {"deletePais", [](TRecordsStore& s) { return s.deletePais(3); }},
      {"insertLugarGeo",
       [](TRecordsStore& s) {
         TLugarGeo l;
         l.nombre = "Lima";
         l.idPais = 2;
         return s.insertLugarGeo(l) > 0;
       }},
      {"updateLugarGeo",
       [](TRecordsStore& s) {
         TLugarGeo l = *s.lugar(Ids::kMadrid);
         l.lat = 40.0;
         return s.updateLugarGeo(l);
       }},
      {"deleteLugarGeo", [](TRecordsStore& s) { return s.deleteLugarGeo(Ids::kValparaiso); }},
      {"insertPersona",
       [](TRecordsStore& s) {
         TPersonaRow r;
         r.nombre = "Eva";
         return s.insertPersona(r) > 0;
       }},
      {"updatePersona",
       [](TRecordsStore& s) {
         TPersonaRow r = *s.personaRow(Ids::kAna);
         r.nombre = "Anita";
         return s.updatePersona(r);
       }},
      {"insertEvento",
       [](TRecordsStore& s) {
         TEvento e;
         e.nombre = "Viaje";
         return s.insertEvento(e) > 0;
       }},
      {"updateEvento",
       [](TRecordsStore& s) {
         TEvento e = *s.evento(Ids::kAnaBoda);
         e.dateEvento = 1.0;
         return s.updateEvento(e);
       }},
      {"deletePersons",
       [](TRecordsStore& s) {
         return s.deletePersons({1, 2});
       }},
      {"deleteEventsOfPersons", [](TRecordsStore& s) { return s.deleteEventsOfPersons({1}); }},
      {"deletePersonsWithEvents", [](TRecordsStore& s) { return s.deletePersonsWithEvents({1}); }},
      {"deleteEvents", [](TRecordsStore& s) { return s.deleteEvents({101}); }},
      {"setGroupMark",
       [](TRecordsStore& s) {
         return s.setGroupMark(9, {1, 2});
       }},
      {"batch", [](TRecordsStore& s) { return s.writeBatch([&] { return s.deletePais(3); }); }},
  };
  return writes;
}

TEST_F(StoreFiles, ReadOnlyFileReadsAndRefusesEveryWrite) {
  const std::string before = readBytes(file);
  // A fresh store and message recorder per write, so each refusal is counted on its own.
  for (const auto& [name, write] : allWrites()) {
    TRecordedMessages m;
    TRecordsStore store(&m);
    ASSERT_EQ(store.open(file, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
    EXPECT_TRUE(store.isReadOnly());
    EXPECT_EQ(store.loadPersonList(false)->size(), 4u);
    EXPECT_FALSE(write(store)) << name;
    // Exactly one error message, naming read-only, and the file's bytes are the same after close.
    ASSERT_EQ(m.shown.size(), 1u) << name;
    EXPECT_EQ(m.shown[0].kind, TMessageKind::kError);
    EXPECT_NE(m.shown[0].text.find("solo para lectura"), std::string::npos) << name;
    store.close();
    EXPECT_EQ(readBytes(file), before) << name;
  }
}

TEST_F(StoreFiles, WithoutWritePermissionTheFileOpensReadOnly) {
  // As root the permission bits do not block writes, so the read-only result could not be shown.
  if (::geteuid() == 0)
    GTEST_SKIP() << "running as root: file permissions do not stop writes, the read-only "
                    "refusal is covered by ReadOnlyFileReadsAndRefusesEveryWrite";
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::string before = readBytes(file);
  TRecordsStore store(&messages);
  // Without write permission open still succeeds, but the store is read-only and refuses the
  // insert.
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  EXPECT_TRUE(store.isReadOnly());
  EXPECT_EQ(store.insertPais("Perú"), -1);
  EXPECT_EQ(readBytes(file), before);
}

TEST_F(StoreFiles, EveryWriteChangesTheFileWhenWritable) {
  for (const auto& [name, write] : allWrites()) {
    // Each write starts from a freshly made fixture so one write's changes do not hide another's.
    makeFixture(file);
    const std::string before = readBytes(file);
    TRecordsStore store(&messages);
    ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
    EXPECT_TRUE(write(store)) << name;
    store.close();
    EXPECT_NE(readBytes(file), before) << name;
  }
  // No write anywhere in the loop produced a message.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreFiles, WritesStoreWhatReadsGetBack) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  const auto pais = store.insertPais("Perú");
  // New ids continue after the fixture's highest ones: country 4 after 3, person 5 after 4, event
  // 105 after 104.
  EXPECT_EQ(pais, 4);
  TLugarGeo lima;
  lima.idPais = pais;
  lima.nombre = "Lima";
  lima.tz = -5;
  lima.lat = -12.0464;
  lima.lon = 77.0428;
  lima.descripcion = "capital";
  const auto lugarId = store.insertLugarGeo(lima);
  ASSERT_GT(lugarId, 0);
  TPersonaRow row;
  row.nombre = "César";
  row.apellido = "Vallejo";
  row.sexo = 1;
  row.isMain = 4;
  const auto personId = store.insertPersona(row);
  EXPECT_EQ(personId, 5);
  TEvento e = newEvento(personId, lugarId, 0.0, 0.0);
  e.dateEvento = -2500.3125;
  e.isNatal = 1;
  e.isGMT = 1;
  e.nombre = "Nacimiento";
  const auto eventId = store.insertEvento(e);
  EXPECT_EQ(eventId, 105);
  row = *store.personaRow(personId);
  row.idEventoNatal = eventId;
  // The natal event can only be linked once it exists, so the person row is updated after the
  // event insert.
  ASSERT_TRUE(store.updatePersona(row));

  TDataRegistro s;
  ASSERT_TRUE(readInto(store, s, personId, false, {}));
  EXPECT_EQ(s.data.displayName, "César Vallejo");
  // Sex code 1 reads back as "m"; the place's zone -5 reaches the subject's evento.tz.
  EXPECT_EQ(s.data.sexo, "m");
  EXPECT_DOUBLE_EQ(s.evento.dateEvento, -2500.3125);
  EXPECT_EQ(s.evento.isGMT, 1);
  EXPECT_EQ(s.lugar.pais, "Perú");
  EXPECT_DOUBLE_EQ(s.lugar.lat, -12.0464);
  EXPECT_DOUBLE_EQ(s.lugar.lon, 77.0428);
  EXPECT_DOUBLE_EQ(s.evento.tz, -5.0);
  EXPECT_EQ(store.personaRow(personId)->isMain, 4);

  ASSERT_TRUE(store.renamePais(pais, "República del Perú"));
  EXPECT_EQ(store.nameById(TNameTable::kPaises, pais), "República del Perú");
  lima.id = lugarId;
  lima.nombre = "Lima Metropolitana";
  ASSERT_TRUE(store.updateLugarGeo(lima));
  EXPECT_EQ(store.lugar(lugarId)->nombre, "Lima Metropolitana");
  e.id = eventId;
  e.nombre = "Bautizo";
  ASSERT_TRUE(store.updateEvento(e));
  EXPECT_EQ(store.evento(eventId)->nombre, "Bautizo");
}

TEST_F(StoreFiles, DeletionsAndGroupMarkTouchOnlyTheListedIds) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  // "[ Ahora ]" (id 0) and the -1 that heads id lists match no row.
  ASSERT_TRUE(store.setGroupMark(9, {-1, 0, 2, 3}));
  std::map<std::int32_t, std::int32_t> marks;
  for (const auto& p : *store.loadPersonList(false)) marks[p.id] = p.isMain;
  EXPECT_EQ(marks, (std::map<std::int32_t, std::int32_t>{{1, 3}, {2, 9}, {3, 9}, {4, 3}}));

  ASSERT_TRUE(store.deleteEvents({Ids::kAnaBoda}));
  EXPECT_EQ(store.eventCount(Ids::kAna), 1);
  ASSERT_TRUE(store.deletePersonsWithEvents({-1, 0, Ids::kAna, Ids::kLuis}));
  EXPECT_EQ(store.loadPersonList(false)->size(), 2u);
  EXPECT_EQ(store.eventCount(Ids::kAna), 0);
  EXPECT_EQ(store.eventCount(Ids::kLuis), 0);
  EXPECT_EQ(store.eventCount(Ids::kMaria), 1);
  // deletePersons removes only the person row; María's event stays until deleteEventsOfPersons.
  ASSERT_TRUE(store.deletePersons({Ids::kMaria}));
  EXPECT_EQ(store.eventCount(Ids::kMaria), 1);  // only the person row went
  ASSERT_TRUE(store.deleteEventsOfPersons({Ids::kMaria}));
  EXPECT_EQ(store.eventCount(Ids::kMaria), 0);
  ASSERT_TRUE(store.deleteLugarGeo(Ids::kValparaiso));
  EXPECT_FALSE(store.lugar(Ids::kValparaiso));
  ASSERT_TRUE(store.deletePais(Ids::kCosta));
  EXPECT_EQ(store.countryCount(), 2);
}

TEST_F(StoreFiles, FailedWriteInABatchKeepsNothing) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  // Three writes in one batch; the duplicate country id makes the last fail, and the earlier
  // insert and deletion are undone with it.
  const bool ok = store.writeBatch([&] {
    store.insertPais("Perú");
    store.deletePersonsWithEvents({Ids::kAna});
    // The id is taken: the insert fails and takes the whole batch with it.
    store.insertPais("Duplicado", Ids::kChile);
    return true;
  });
  EXPECT_FALSE(ok);
  // Counts as in the fixture: 3 countries, 4 people, Ana's 2 events.
  EXPECT_EQ(store.countryCount(), 3);
  EXPECT_EQ(store.loadPersonList(false)->size(), 4u);
  EXPECT_EQ(store.eventCount(Ids::kAna), 2);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown[0].text.find("No se pudo guardar"), std::string::npos);

  // A batch whose writes succeed and that returns true keeps them.
  EXPECT_TRUE(store.writeBatch([&] { return store.insertPais("Perú") > 0; }));
  EXPECT_EQ(store.countryCount(), 4);
  // A batch that returns false keeps nothing even though its insert worked.
  EXPECT_FALSE(store.writeBatch([&] {
    store.insertPais("Bolivia");
    return false;  // the caller gives up
  }));
  EXPECT_EQ(store.countryCount(), 4);
}

// Every row of the records tables, as text: what a copy must hold.
std::string rowsOf(const std::string& path) {
  // Every row of the five tables in first-column order, values joined with "|", so copies are
  // compared by content and not by bytes.
  SQLite::Database db(path, SQLite::OPEN_READONLY);
  std::string all;
  for (const char* table : {"Database", "Personas", "Eventos", "LugaresGeo", "Paises"}) {
    SQLite::Statement q(db, std::string("select * from ") + table + " order by 1");
    while (q.executeStep()) {
      for (int i = 0; i < q.getColumnCount(); ++i) all += q.getColumn(i).getString() + "|";
      all += "\n";
    }
  }
  return all;
}

TEST_F(StoreFiles, CopyReplacesAnExistingFileAndBecomesTheOpenFile) {
  const std::string target = pathIn("Copia_prueba.zkd");
  // Old contents at the target, to show the copy replaces them.
  writeBytes(target, "contenido anterior que debe desaparecer");
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  ASSERT_TRUE(store.copyTo(target));
  EXPECT_EQ(rowsOf(target), rowsOf(file));
  // After the copy the store works on the target, writable.
  EXPECT_EQ(store.path(), target);
  EXPECT_FALSE(store.isReadOnly());
  // Only the two files: no temporary file left behind.
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"Copia_prueba.zkd", "prueba.zkd"}));
  // Writes now go to the copy, the original stays as it was.
  const std::string original = readBytes(file);
  // Ana's rows go from the copy only; the original's bytes stay the same.
  ASSERT_TRUE(store.deletePersonsWithEvents({Ids::kAna}));
  EXPECT_EQ(readBytes(file), original);
  EXPECT_EQ(store.loadPersonList(false)->size(), 3u);
}

// A file in WAL mode keeps its latest changes in the -wal file until they are folded back: a
// copy of the main file's bytes would lose them. The copy holds what the open file shows.
TEST_F(StoreFiles, CopyHoldsTheChangesStillInTheWalFile) {
  {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    // Switched to WAL before the store opens it.
    db.exec("PRAGMA journal_mode=WAL");
  }
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  // Another program keeps the file open, so nothing is folded back into it on closing.
  SQLite::Database other(file, SQLite::OPEN_READWRITE);
  ASSERT_TRUE(store.deletePersonsWithEvents({Ids::kLuis}));
  // The second connection's insert also lands in the -wal only.
  other.exec("insert into Personas values (50, 'Nueva', 'Persona', 0, 0, 0, -1, 0, '')");
  ASSERT_TRUE(fs::exists(file + "-wal"));
  ASSERT_EQ(readBytes(file).find("Nueva"), std::string::npos);  // only in the -wal file

  const std::string target = pathIn("Copia_prueba.zkd");
  ASSERT_TRUE(store.copyTo(target));
  EXPECT_EQ(store.path(), target);
  store.close();
  SQLite::Database copy(target, SQLite::OPEN_READONLY);
  const auto count = [&](const char* where) {
    SQLite::Statement q(copy, std::string("select count(*) from Personas where ") + where);
    q.executeStep();
    return q.getColumn(0).getInt();
  };
  EXPECT_EQ(count("IdPersona=50 and Nombre='Nueva'"), 1);
  EXPECT_EQ(count("IdPersona=2"), 0);  // Luis, deleted
  // 4 persons: the fixture's 4, minus Luis, plus the new one.
  EXPECT_EQ(count("1"), 4);
  // The copy is a file of its own, whole without a -wal file beside it.
  EXPECT_FALSE(fs::exists(target + "-wal"));
  // The copy's journal mode is "delete", not WAL.
  SQLite::Statement mode(copy, "PRAGMA journal_mode");
  ASSERT_TRUE(mode.executeStep());
  EXPECT_EQ(mode.getColumn(0).getString(), "delete");
}

TEST_F(StoreFiles, CopyOfAReadOnlyFileIsWritable) {
  const std::string target = pathIn("mia.zkd");
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file, TRecordsOpenMode::kReadOnly), TRecordsOpenStatus::kOk);
  // Copying a file opened read-only gives a writable store on the copy.
  ASSERT_TRUE(store.copyTo(target));
  EXPECT_FALSE(store.isReadOnly());
  EXPECT_GT(store.insertPais("Perú"), 0);
}

TEST_F(StoreFiles, CopyIntoAMissingFolderFailsWithAMessageAndKeepsTheFileOpen) {
  TRecordsStore store(&messages);
  ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
  // The target's folder does not exist: copyTo fails, the store stays on the original, and one
  // message says so.
  EXPECT_FALSE(store.copyTo(pathIn("no/hay/carpeta.zkd")));
  EXPECT_EQ(store.path(), file);
  EXPECT_TRUE(store.isOpen());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("No se pudo copiar"), std::string::npos);
}

TEST_F(StoreFiles, NewFileFromTemplateKeepsPlacesAndCountriesWithoutPeople) {
  // A template as the build makes it: the fixture without its people and events.
  const std::string templ = pathIn("plantilla.zkd");
  {
    // The template is the fixture with its people and events removed: after copyTo t works on the
    // template file, so the deletion changes the template only.
    TRecordsStore t;
    ASSERT_EQ(t.open(file), TRecordsOpenStatus::kOk);
    ASSERT_TRUE(t.copyTo(templ));
    ASSERT_TRUE(t.deletePersonsWithEvents({1, 2, 3, 4}));
  }
  const std::string target = pathIn("nuevo.zkd");
  writeBytes(target, "un archivo viejo");
  TRecordsStore store(&messages);
  // createNew replaces the old target file with the template's countries and places and no people.
  ASSERT_TRUE(store.createNew(target, templ));
  EXPECT_EQ(store.path(), target);
  EXPECT_TRUE(store.loadPersonList(false)->empty());
  EXPECT_EQ(store.countryCount(), 3);
  EXPECT_EQ(store.placeCount(), 5);
  EXPECT_EQ(store.schemaVersion(), "002000");
  EXPECT_GT(store.insertPais("Perú"), 0);
}

TEST_F(StoreFiles, NewFileWithoutTemplateHoldsTheBareSchema) {
  const std::string target = pathIn("vacio.zkd");
  TRecordsStore store(&messages);
  // Without a template the new file gets the bare schema and no countries; only the target appears
  // in the folder.
  ASSERT_TRUE(store.createNew(target, pathIn("no_hay_plantilla.zkd")));
  EXPECT_EQ(store.countryCount(), 0);
  EXPECT_EQ(store.schemaVersion(), "002000");
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"prueba.zkd", "vacio.zkd"}));
}

TEST(AtomicFile, CopyFromAMissingFileLeavesTheTargetAlone) {
  // A fixed folder, removed at the end of the test.
  const std::string dir = fs::temp_directory_path() / "morvelt-rec-atomic";
  fs::create_directories(dir);
  const std::string target = dir + "/destino.zkd";
  writeBytes(target, "intacto");
  std::string error;
  // Copying from a missing source fails with error text and leaves the target's bytes and the
  // folder as they were, with no temporary file.
  EXPECT_FALSE(copyFileAtomic(dir + "/no_existe.zkd", target, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readBytes(target), "intacto");
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"destino.zkd"}));
  fs::remove_all(dir);
}

TEST(UpperSpanish, CapitalisesAccentedLetters) {
  // Accented letters and ñ are upper-cased.
  EXPECT_EQ(upperSpanish("/home/josé/Años/ñandú.zkd"), "/HOME/JOSÉ/AÑOS/ÑANDÚ.ZKD");
  // ÷ stays as it is while ü becomes Ü.
  EXPECT_EQ(upperSpanish("÷ü"), "÷Ü");
}

}  // namespace
}  // namespace morvelt::testing_records
