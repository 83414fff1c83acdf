// morvelt-cli records, and morvelt-cli chart --file F --record ID, run in-process.

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/Commands.h"
#include "core/Latin1.h"
#include "records/ExampleFiles.h"
#include "records/RecordsStore.h"

namespace {

namespace fs = std::filesystem;
using namespace morvelt;

// Result of one in-process run: the exit status plus everything written to each stream, so a test
// can check that a refusal printed nothing on standard output.
struct CliRun {
  int status;
  std::string out, err;
};

// Calls cli::runCli with fresh string streams in place of the terminal, so one run's output never
// mixes with another's.
CliRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Reads the whole file in binary mode so that byte-for-byte comparisons can show a file was left
// untouched. A missing file yields an empty string.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// trunc makes the file hold exactly these bytes, with no tail left over from longer earlier
// content.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test gets its own new folder and records file: an empty store filled with three people, two
// of them with a birth.
class RecordsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so concurrent runs
    // never share a file.
    std::string pattern = (fs::temp_directory_path() / "morvelt-cli-rec-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir + "/registros.zkd";
    // The inserts below give values by position, so they rely on the column order of the tables
    // this creates.
    ASSERT_TRUE(TRecordsStore::writeEmptyFile(file));
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    // Madrid's latitude is stored with a decimal comma ('40,4') and listed as 40.4. Person 3
    // points at birth event -1. Dates are day numbers counted from 30 Dec 1899: for example, the
    // fraction .2708333 × 24 = 6.5 hours gives 06:30.
    db.exec(
        "BEGIN;"
        "insert into Paises values (1, 'España'), (2, 'Chile');"
        "insert into LugaresGeo values (10, 1, 'Madrid', 0, '1', '40,4', '3.7', '');"
        "insert into LugaresGeo values (11, 2, 'Santiago', 0, '-4', '-33.45', '70.66', '');"
        "insert into Personas values (1, 'Ana', 'Zapata', 3, 0, 0, 100, 0, '');"
        "insert into Personas values (2, 'Luis', 'O''Neill, hijo', 0, 0, 0, 101, 1, '');"
        "insert into Personas values (3, 'Eva', 'Sin Nacimiento', 0, 0, 0, -1, 2, '');"
        // 1 Jan 2000 12:00 local time at Madrid (zone +1).
        "insert into Eventos values (100, 10, 1, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, '36526.5', "
        "'0', '');"
        // 15 Mar 1950 06:30 Greenwich time at Santiago.
        "insert into Eventos values (101, 11, 2, 1, 'Nacimiento', 1, 1, 1, 0, 1, 0, "
        "'18337.2708333333333', '0', '');"
        "COMMIT;");
  }
  // Deletes the folder along with the records file and anything a test wrote into it.
  void TearDown() override { fs::remove_all(dir); }

  std::string dir, file;
};

// The JSON list holds every person, sorted by name and not by id.
TEST_F(RecordsCli, ListsPeopleAsJson) {
  const CliRun r = run({"records", "--file", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Name order: Ana, Eva, Luis.
  const auto ana = r.out.find("\"nombre\": \"Ana\"");
  const auto eva = r.out.find("\"nombre\": \"Eva\"");
  const auto luis = r.out.find("\"nombre\": \"Luis\"");
  ASSERT_NE(ana, std::string::npos) << r.out;
  EXPECT_LT(ana, eva);
  EXPECT_LT(eva, luis);
  // Ana's whole entry. The stored '3.7' comes out as -3.7, so the stored longitude sign is
  // reversed. The sixth event column (0 here, 1 for Luis) selects "local" or "GMT".
  EXPECT_NE(r.out.find("\"id\": 1, \"nombre\": \"Ana\", \"apellido\": \"Zapata\", \"sexo\": \"f\", "
                       "\"grupo\": 3, \"fecha\": \"2000-01-01 12:00:00\", \"escala\": \"local\", "
                       "\"lugar\": \"Madrid\", \"pais\": \"España\", \"lat\": 40.4, \"lon\": -3.7, "
                       "\"tz\": 1"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"sexo\": \"m\", \"grupo\": 0, \"fecha\": \"1950-03-15 06:30:00\", "
                       "\"escala\": \"GMT\", \"lugar\": \"Santiago\", \"pais\": \"Chile\", "
                       "\"lat\": -33.45, \"lon\": -70.66, \"tz\": -4"),
            std::string::npos)
      << r.out;
  // Eva has no birth but still gets an entry, with date, scale and place empty rather than some
  // default moment.
  EXPECT_NE(r.out.find("\"fecha\": \"\", \"escala\": \"\", \"lugar\": \"\""), std::string::npos);
}

// The CSV has a header plus one line per person, in the same name order as the JSON.
TEST_F(RecordsCli, ListsPeopleAsCsv) {
  const CliRun r = run({"records", "--file", file, "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], "id,nombre,apellido,sexo,grupo,fecha,escala,lugar,pais,lat,lon,tz");
  EXPECT_EQ(lines[1], "1,Ana,Zapata,f,3,2000-01-01 12:00:00,local,Madrid,España,40.4,-3.7,1");
  // Empty trailing fields keep twelve columns even for a person with no birth.
  EXPECT_EQ(lines[2], "3,Eva,Sin Nacimiento,f,0,,,,,,,");
  // The surname holds a comma, so it is quoted. The quote doubled inside the SQL literal is a
  // single quote in the file.
  EXPECT_EQ(lines[3],
            "2,Luis,\"O'Neill, hijo\",m,0,1950-03-15 06:30:00,GMT,Santiago,Chile,-33.45,-70.66,-4");
}

// A record's chart must equal, byte for byte in both formats, the chart of the options its stored
// birth stands for: zone 1 local time for Ana, --gmt for Luis, and the longitude with its sign
// reversed.
TEST_F(RecordsCli, RecordChartEqualsTheChartOfItsMomentAndPlace) {
  struct Case {
    const char* id;
    std::vector<std::string> moment;
  };
  for (const Case& c : {Case{"1",
                             {"--date", "2000-01-01", "--time", "12:00", "--tz", "1", "--lat",
                              "40.4", "--lon", "-3.7"}},
                        Case{"2",
                             {"--date", "1950-03-15", "--time", "06:30", "--gmt", "--lat", "-33.45",
                              "--lon", "-70.66"}}}) {
    for (const char* format : {"json", "csv"}) {
      // Koch houses are given on both sides so the comparison does not depend on the default house
      // system.
      const CliRun fromFile =
          run({"chart", "--file", file, "--record", c.id, "--houses", "Koch", "--format", format});
      std::vector<std::string> args{"chart"};
      args.insert(args.end(), c.moment.begin(), c.moment.end());
      args.insert(args.end(), {"--houses", "Koch", "--format", format});
      const CliRun direct = run(args);
      ASSERT_EQ(fromFile.status, 0) << fromFile.err;
      ASSERT_EQ(direct.status, 0) << direct.err;
      EXPECT_EQ(fromFile.out, direct.out) << "record " << c.id << " " << format;
    }
  }
}

TEST_F(RecordsCli, RecordWithoutABirthIsNoChart) {
  // Eva has no stored birth: not the present moment, not the day numbers' zero (30 Dec 1899),
  // but a refusal naming the field.
  const CliRun r = run({"chart", "--file", file, "--record", "3", "--format", "csv"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // The message quotes the stored field together with its value.
  EXPECT_NE(r.err.find("Id_EventoNatal -1"), std::string::npos) << r.err;
}

// Each line is a usage error: --file or --record alone, a record mixed with --date, a non-numeric
// id, an id not in the file, records without --file, or an unknown format.
TEST_F(RecordsCli, RecordChartRefusesMixedOrMissingOptions) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"chart", "--file", file},
        std::vector<std::string>{"chart", "--record", "1"},
        std::vector<std::string>{"chart", "--file", file, "--record", "1", "--date", "2000-01-01"},
        std::vector<std::string>{"chart", "--file", file, "--record", "cero"},
        std::vector<std::string>{"chart", "--file", file, "--record", "99"},
        std::vector<std::string>{"records"},
        std::vector<std::string>{"records", "--file", file, "--format", "xml"}}) {
    const CliRun r = run(args);
    // args.back() identifies which of the lines failed.
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_NE(r.err, "") << args.back();
  }
}

struct BadFile {
  const char* name;
  std::string bytes;  // empty: no file at all
  const char* message;
};

// For each unusable file, both commands must exit 2, print only the program's message on stderr,
// and leave the file as it was, or still absent.
TEST_F(RecordsCli, UnusableFilesGiveTheProgramsMessageAndStayUntouched) {
  // The readable header line is padded with filler bytes up to 2048 bytes.
  std::string sqlite2 = "** This file contains an SQLite 2.1 database **";
  sqlite2.resize(2048, '\x02');
  for (const BadFile& b :
       {BadFile{"falta.zkd", "", "no se encuentra en la última ubicación registrada"},
        BadFile{"viejo.zkd", sqlite2, "formato antiguo SQLite 2"},
        // Each cause has its own words: a text file is not "missing".
        BadFile{"texto.zkd", "esto no es una base de datos\n",
                "no es un archivo de datos de Morvelt"}}) {
    const std::string path = dir + "/" + b.name;
    // An empty bytes value writes nothing: this is the missing-file case.
    if (!b.bytes.empty()) writeBytes(path, b.bytes);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"records", "--file", path},
          std::vector<std::string>{"chart", "--file", path, "--record", "1"}}) {
      const CliRun r = run(args);
      EXPECT_EQ(r.status, 2) << b.name;
      EXPECT_EQ(r.out, "") << b.name;
      EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
      // The program's carriage returns become line breaks on a terminal.
      EXPECT_EQ(r.err.find('\r'), std::string::npos);
      // Opening must neither create the missing file nor alter an existing one.
      if (b.bytes.empty())
        EXPECT_FALSE(fs::exists(path));
      else
        EXPECT_EQ(readBytes(path), b.bytes) << b.name;
    }
  }
}

// Sexo as the file means it: -1 is "sin género", not female. And whatever bytes an old program
// left in a name, the JSON is valid UTF-8 and messages carry no raw carriage return.
// Control characters of a name or a place never reach the CSV raw (a line break would split the
// row, an escape sequence would drive the terminal): they are escaped as the JSON output escapes
// them, and so is the backslash, so the escapes read back unambiguously.
TEST_F(RecordsCli, CsvEscapesControlCharactersAsJsonDoes) {
  struct TCase {
    const char* name;
    std::string nombre;
    std::string csvField;  // expected in the CSV row
  };
  const TCase cases[] = {
      {"line feed", "Ana\nMaría", "Ana\\nMaría"},
      {"carriage return", "Ana\rX", "Ana\\rX"},
      {"tab", "Ana\tB", "Ana\\tB"},
      {"bell", "Ana\x07", "Ana\\u0007"},
      {"escape sequence", "\x1b[31mRoja", "\\u001b[31mRoja"},
      {"form feed", "A\fB", "A\\u000cB"},
      {"backslash", "C:\\ruta", "C:\\\\ruta"},
      {"quote and comma", "O\"Neill, \x01", "\"O\"\"Neill, \\u0001\""},
  };
  // Each case rewrites Ana's name and surname. The inner block closes the connection before the
  // CLI opens the file.
  for (const TCase& c : cases) {
    {
      SQLite::Database db(file, SQLite::OPEN_READWRITE);
      SQLite::Statement q(db, "update Personas set Nombre = ?, Apellido = ? where IdPersona = 1");
      q.bind(1, c.nombre);
      q.bind(2, c.nombre);
      q.exec();
    }
    const CliRun r = run({"records", "--file", file, "--format", "csv"});
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    // Apart from line ends, no byte below 0x20 may appear anywhere in the CSV output.
    for (char ch : r.out)
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n') << c.name << ": " << r.out;
    // Anchoring on "\n1," picks Ana's row, where name and surname carry the same text, followed by
    // her sex and group.
    EXPECT_NE(r.out.find("\n1," + c.csvField + "," + c.csvField + ",f,3,"), std::string::npos)
        << c.name << ": " << r.out;
    // The same text in the JSON output, escaped the same way (inside the quotes).
    const CliRun json = run({"records", "--file", file});
    // A field that CSV had to quote has doubled quotes, which JSON does not use, so that case
    // skips the JSON check.
    const std::string inJson = c.csvField.front() == '"' ? std::string() : c.csvField;
    if (!inJson.empty()) {
      EXPECT_NE(json.out.find("\"nombre\": \"" + inJson + "\""), std::string::npos)
          << c.name << ": " << json.out;
    }
  }
}

TEST_F(RecordsCli, SexWithoutGenderAndLatin1NamesArePrintedAsTheFileMeansThem) {
  {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    // Person 4 stores -1 in the column Ana has 0 and Luis 1; it must print as "-".
    db.exec("insert into Personas values (4, 'Sin', 'Genero', 0, 0, 0, -1, -1, '');");
    // The name is bound as raw bytes, so they reach the file unconverted.
    SQLite::Statement q(db, "insert into Personas values (5, ?, 'Latin', 0, 0, 0, -1, 0, '')");
    q.bind(1, std::string("Mar\xed"
                          "a"));  // Latin-1 bytes, as a SQLite 2 converter may leave
    q.exec();
  }
  const CliRun r = run({"records", "--file", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"nombre\": \"Sin\", \"apellido\": \"Genero\", \"sexo\": \"-\""),
            std::string::npos)
      << r.out;
  // The Latin-1 byte is re-encoded, so the name appears in UTF-8.
  EXPECT_NE(r.out.find("\"nombre\": \"María\""), std::string::npos) << r.out;
  EXPECT_TRUE(isValidUtf8(r.out));
  const CliRun csv = run({"records", "--file", file, "--format", "csv"});
  EXPECT_NE(csv.out.find("4,Sin,Genero,-,"), std::string::npos) << csv.out;
  EXPECT_TRUE(isValidUtf8(csv.out));

  // A missing file fails with a message free of carriage returns, as in the unusable-files test.
  const CliRun missing = run({"records", "--file", dir + "/no-hay.zkd"});
  EXPECT_NE(missing.status, 0);
  EXPECT_EQ(missing.err.find('\r'), std::string::npos) << missing.err;
}

// A birth whose date cannot be read is not the chart of 30 December 1899: the list shows no date
// and the chart names the record and the field. A missing date is no chart either. A place
// with an impossible coordinate is named, not blamed on the ephemeris.
TEST_F(RecordsCli, UnreadableDatesAndPlacesAreNamed) {
  {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    // Place 12 has zone 'NaN', latitude 999 and longitude -1e309, which is beyond the range of a
    // double. Events 106 to 108 have dates 'abc', '1e309' and empty.
    db.exec(
        "insert into LugaresGeo values (12, 2, 'Lejos', 0, 'NaN', '999', '-1e309', '');"
        "insert into Personas values (6, 'Abc', 'Fecha', 0, 0, 0, 106, 0, '');"
        "insert into Personas values (7, 'Inf', 'Fecha', 0, 0, 0, 107, 0, '');"
        "insert into Personas values (8, 'Sin', 'Fecha', 0, 0, 0, 108, 0, '');"
        "insert into Personas values (9, 'Mal', 'Lugar', 0, 0, 0, 109, 0, '');"
        "insert into Eventos values (106, 10, 6, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, 'abc', '', '');"
        "insert into Eventos values (107, 10, 7, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, '1e309', '', "
        "'');"
        "insert into Eventos values (108, 10, 8, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, '', '', '');"
        "insert into Eventos values (109, 12, 9, 1, 'Nacimiento', 0, 1, 1, 0, 1, 0, '36526.5', '', "
        "'');");
  }
  const CliRun list = run({"records", "--file", file});
  ASSERT_EQ(list.status, 0) << list.err;
  // No entry may fall back to day zero, whose year is 1899.
  EXPECT_EQ(list.out.find("1899"), std::string::npos) << list.out;
  for (const int id : {6, 7, 8}) {
    const CliRun r = run({"chart", "--file", file, "--record", std::to_string(id)});
    EXPECT_EQ(r.status, 2) << id;
    // The message names the person's id, the DateEvento field and the event id: 106, 107 and 108
    // for persons 6, 7 and 8.
    EXPECT_NE(r.err.find("(id " + std::to_string(id) + "): su fecha de nacimiento (DateEvento " +
                         "del evento " + std::to_string(100 + id) + ")"),
              std::string::npos)
        << r.err;
  }
  // Person 9's date reads fine. The refusal names the place, its id and the stored zone value.
  const CliRun place = run({"chart", "--file", file, "--record", "9"});
  EXPECT_EQ(place.status, 2);
  EXPECT_NE(place.err.find("su lugar de nacimiento \"Lejos\" (id 12) tiene zona horaria (TZ) "
                           "\"NaN\""),
            std::string::npos)
      << place.err;
}

// Lists the example file shipped in the data folder and checks the read leaves its bytes
// unchanged.
TEST(RecordsCliExample, ListsTheShippedExampleFile) {
  const std::string example = exampleRecordsPath(MORVELT_DATA_DIR);
  const std::string before = readBytes(example);
  const CliRun r = run({"records", "--file", example, "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  // At least 41 line breaks: the header plus at least 40 people.
  EXPECT_GE(std::count(r.out.begin(), r.out.end(), '\n'), 41);
  // One known row with its date, scale, place, country and coordinates, in the same column order
  // as above.
  EXPECT_NE(
      r.out.find(",Albert,Einstein,m,1,1879-03-14 11:30:00,local,Ulm,Alemania,48.39841,9.99155,1"),
      std::string::npos)
      << r.out.substr(0, 400);
  EXPECT_EQ(readBytes(example), before);
}

}  // namespace
