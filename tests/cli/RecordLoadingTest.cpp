// Every command that charts a record loads it the one way: a record whose birth cannot be
// charted is refused with exit status 2 and a message naming the stored field, and nothing is
// written. And the tool reads a file the way SQLite means it to be read: a change a killed
// writer left unfinished is never printed as if it were the file's content.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/draw/ReportCommand.h"
#include "cli/draw/WheelCommand.h"
#include "records/RecordsStore.h"
#include "tests/core/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace morvelt;
using morvelt::testing::TTempFolder;

struct CliRun {
  int status;
  std::string out, err;
};

using TRunner = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

CliRun runWith(TRunner runner, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runner(args, out, err);
  return {status, out.str(), err.str()};
}

int runText(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return cli::runCli(args, out, err);
}

// Ana (1) is a usable birth; each other person has one stored value no chart can come from.
void makeRecords(const std::string& path) {
  ASSERT_TRUE(TRecordsStore::writeEmptyFile(path));
  SQLite::Database db(path, SQLite::OPEN_READWRITE);
  db.exec(
      "BEGIN;"
      "insert into Paises values (1, 'España');"
      "insert into LugaresGeo values (10, 1, 'Madrid', 0, '1', '40.4', '3.7', '');"
      "insert into LugaresGeo values (11, 1, 'Lejos', 0, 'NaN', '40', '3', '');"
      "insert into Personas values (1, 'Ana', 'Bien', 0, 0, 0, 100, 0, '');"
      "insert into Eventos values (100, 10, 1, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, '36526.5', "
      "'0', '');"
      "insert into Personas values (2, 'Dst', 'Nan', 0, 0, 0, 102, 0, '');"
      "insert into Eventos values (102, 10, 2, 1, 'Nacimiento', 0, 1, 1, 0, 1, 1, '36526.5', "
      "'nan', '');"
      "insert into Personas values (3, 'Dst', 'Cien', 0, 0, 0, 103, 0, '');"
      "insert into Eventos values (103, 10, 3, 1, 'Nacimiento', 0, 1, 1, 0, 1, 1, '36526.5', "
      "'100', '');"
      "insert into Personas values (4, 'Fecha', 'Abc', 0, 0, 0, 104, 0, '');"
      "insert into Eventos values (104, 10, 4, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, 'abc', '0', "
      "'');"
      "insert into Personas values (5, 'Sin', 'Evento', 0, 0, 0, 999, 0, '');"
      "insert into Personas values (6, 'Zona', 'Nan', 0, 0, 0, 106, 0, '');"
      "insert into Eventos values (106, 11, 6, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, '36526.5', "
      "'0', '');"
      "COMMIT;");
}

struct TCommandCase {
  const char* name;
  TRunner runner;
  // The command line for a records file, a record id and a folder for what it writes.
  std::vector<std::string> (*args)(const std::string& file, const std::string& id,
                                   const std::string& folder);
};

const TCommandCase kCommands[] = {
    {"chart", runText,
     [](const std::string& f, const std::string& id, const std::string&) {
       return std::vector<std::string>{"chart", "--file", f, "--record", id};
     }},
    {"contacts", runText,
     [](const std::string& f, const std::string& id, const std::string&) {
       return std::vector<std::string>{
           "contacts", "--transit",          "Sol", "--file", f, "--record", id, "--target", "Lun",
           "--next",   "2024-01-01T00:00:00"};
     }},
    {"daily-contacts", runText,
     [](const std::string& f, const std::string& id, const std::string& dir) {
       return std::vector<std::string>{
           "daily-contacts", "--file",     f,       "--record",        id, "--from", "2024-01-01",
           "--to",           "2024-01-02", "--out", dir + "diario.txt"};
     }},
    {"prompt", runText,
     [](const std::string& f, const std::string& id, const std::string& dir) {
       return std::vector<std::string>{
           "prompt", "--template", dir + "plantilla.txt", "--file", f, "--record", id};
     }},
    {"profile", runText,
     [](const std::string& f, const std::string& id, const std::string&) {
       return std::vector<std::string>{"profile", "--file", f, "--ids", "1," + id};
     }},
    {"report", cli::runReportCommand,
     [](const std::string& f, const std::string& id, const std::string& dir) {
       return std::vector<std::string>{
           "--kind",  "1",          "--file",          f,       "--record",
           "1," + id, "--settings", dir + "vacio.ini", "--out", dir + "informe.rtf"};
     }},
    {"wheel", cli::runWheelCommand,
     [](const std::string& f, const std::string& id, const std::string& dir) {
       return std::vector<std::string>{
           "--file",          f,       "--record",       id, "--settings",
           dir + "vacio.ini", "--out", dir + "rueda.png"};
     }},
};

struct TBadBirth {
  int id;
  const char* field;
};

// The stored value each bad record carries, named in the message.
const TBadBirth kBadBirths[] = {
    {2, "DST"},             // "nan"
    {3, "DST"},             // 100 hours
    {4, "DateEvento"},      // "abc"
    {5, "Id_EventoNatal"},  // no event 999
    {6, "TZ"},              // the place's zone "NaN"
};

class RecordLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    makeRecords(file);
    morvelt::testing::writeBytes(dir.file("plantilla.txt"), "[nombre] [Sol_pos]\n");
    morvelt::testing::writeBytes(dir.file("vacio.ini"), "");
  }
  TTempFolder dir;
  std::string file = dir.file("registros.zkd");
};

TEST_F(RecordLoading, EveryCommandRefusesAnUnusableBirthNamingTheField) {
  for (const TCommandCase& c : kCommands) {
    // The same command line charts the usable record (so each refusal below is the birth's).
    const CliRun good = runWith(c.runner, c.args(file, "1", dir.path()));
    EXPECT_NE(good.status, 2) << c.name << ": " << good.err;
    for (const fs::path written : {"diario.txt", "informe.rtf", "rueda.png"})
      fs::remove(dir.file(written.string()));
    for (const TBadBirth& b : kBadBirths) {
      SCOPED_TRACE(std::string(c.name) + " record " + std::to_string(b.id));
      const CliRun r = runWith(c.runner, c.args(file, std::to_string(b.id), dir.path()));
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(b.field), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("(id " + std::to_string(b.id) + ")"), std::string::npos) << r.err;
      for (const char* written : {"diario.txt", "informe.rtf", "rueda.png"})
        EXPECT_FALSE(fs::exists(dir.file(written))) << written;
    }
  }
}

// A writer killed in the middle of a change leaves the file's pages holding part of it and the
// rollback journal holding the pages as they were. Made here as it happens: a transaction big
// enough to spill into the file, and the file and journal copied while it is still open.
void makeHotJournal(const std::string& from, const std::string& to) {
  SQLite::Database writer(from, SQLite::OPEN_READWRITE);
  writer.exec("PRAGMA cache_size=4");
  writer.exec("BEGIN");
  writer.exec("update Personas set Nombre='NoConfirmado' where IdPersona=1");
  for (int i = 0; i < 200; ++i)
    writer.exec(
        "insert into Personas (Nombre, Apellido, Observacion) values "
        "('NoConfirmado', 'x', hex(randomblob(2000)))");
  ASSERT_TRUE(fs::exists(from + "-journal"));
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  fs::copy_file(from + "-journal", to + "-journal", fs::copy_options::overwrite_existing);
  writer.exec("ROLLBACK");
  // The copy's own pages hold the unfinished change: read without its journal it would show.
  ASSERT_NE(morvelt::testing::readBytes(to).find("NoConfirmado"), std::string::npos);
}

TEST_F(RecordLoading, AChangeLeftUnfinishedIsUndoneBeforeAnythingIsPrinted) {
  const std::string killed = dir.file("cortado.zkd");
  makeHotJournal(file, killed);
  const CliRun list = runWith(runText, {"records", "--file", killed});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out.find("NoConfirmado"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\"Ana\""), std::string::npos) << list.out;
  EXPECT_FALSE(fs::exists(killed + "-journal"));
  const CliRun chart = runWith(runText, {"chart", "--file", killed, "--record", "1"});
  EXPECT_EQ(chart.status, 0) << chart.err;
}

TEST_F(RecordLoading, AChangeThatCannotBeUndoneHereIsNamedWithTheWayToRecover) {
  const std::string killed = dir.file("cortado.zkd");
  makeHotJournal(file, killed);
  const std::string journal = morvelt::testing::readBytes(killed + "-journal");
  const bool refused = morvelt::testing::runWithoutWriteAccess(dir.path(), [&] {
    const CliRun r = runWith(runText, {"records", "--file", killed});
    return r.status == 2 && r.out.empty() &&
           r.err.find("tiene un cambio sin terminar") != std::string::npos &&
           r.err.find("con permiso de escritura") != std::string::npos;
  });
  EXPECT_TRUE(refused);
  // Nothing was touched: the journal is still there for the program that may write.
  EXPECT_EQ(morvelt::testing::readBytes(killed + "-journal"), journal);
}

}  // namespace
