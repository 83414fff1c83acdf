// The AAF reader on the exchange format's own examples and on a file of odd lines (mixed line
// ends, comments, continuation lines, too few fields, unreadable values, unknown chunks), and a
// write-then-read round trip that keeps every field and every chunk it does not use.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "records/AafFormat.h"

namespace morvelt {
namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(MORVELT_SOURCE_DIR) + "/tests/records/fixtures/" + name,
                   std::ios::binary);
  // The file is opened in binary mode and read whole, so CR LF line ends reach readAaf unchanged.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the odd-lines fixture once per test. The three problem lines are reported in `problems`
// rather than in `records`.
class OddAaf : public ::testing::Test {
 protected:
  void SetUp() override {
    file = readAaf(fixture("odd_births.aaf"));
    ASSERT_EQ(file.records.size(), 5u);
  }
  // Finds a record by surname. If none matches, it records a non-fatal failure and returns the
  // first record, so the test goes on with a wrong record instead of crashing.
  const TAafRecord& named(const std::string& name) const {
    for (const TAafRecord& r : file.records)
      if (r.name == name) return r;
    ADD_FAILURE() << name;
    return file.records.front();
  }
  TAafFile file;
};

TEST_F(OddAaf, ReadsTheDocumentedExamples) {
  const TAafRecord& f = named("Ferber");
  EXPECT_EQ(f.line, 2);
  EXPECT_EQ(f.firstName, "Tobias");
  EXPECT_EQ(f.type, "m");
  // Packs the date into one number so a single comparison checks all three fields: 1970 * 10000 +
  // 9 * 100 + 27 = 19700927.
  EXPECT_EQ(f.year * 10000 + f.month * 100 + f.day, 19700927);
  EXPECT_TRUE(f.timeKnown);
  // 11 h 04 min packs as 11 * 100 + 4 = 1104.
  EXPECT_EQ(f.hour * 100 + f.minute, 1104);
  EXPECT_EQ(f.place, "Kandel/Pfalz");
  EXPECT_EQ(f.country, "D");
  EXPECT_FALSE(f.jdUt);
  // The latitude "49n05" is 49 degrees 5 minutes north, which reads as 49 + 5/60.
  EXPECT_NEAR(*f.lat, 49.0 + 5.0 / 60.0, 1e-12);
  EXPECT_NEAR(*f.lonEast, 8.0 + 11.0 / 60.0, 1e-12);
  EXPECT_DOUBLE_EQ(*f.zone, 1.0);
  EXPECT_DOUBLE_EQ(*f.dst, 0.0);
  // A chunk the reader does not use is kept verbatim, tag included.
  EXPECT_EQ(f.otherChunks, std::vector<std::string>{"#ZNAM:CET"});

  const TAafRecord& c = named("Cezanne");
  EXPECT_DOUBLE_EQ(*c.jdUt, 2392758.526528);
  EXPECT_NEAR(*c.zone, (21.0 * 60 + 48) / 3600.0, 1e-12);  // 0e21:48, local mean time
  EXPECT_TRUE(c.localMeanTime);
  EXPECT_EQ(c.otherChunks.size(), 3u);
  EXPECT_EQ(c.otherChunks[1], "#SRC:1*,Standesamt");

  const TAafRecord& n = named("Niehenke");
  EXPECT_EQ(n.hour * 100 + n.minute, 2230);  // "22h30"
  EXPECT_DOUBLE_EQ(*n.dst, 1.0);
  // The sub-record, its own #B93 and a comment continued over a line are kept as written.
  ASSERT_EQ(n.otherChunks.size(), 3u);
  EXPECT_EQ(n.otherChunks[0], "#SUB1_ALT:^,^,^,^,22:22,^,^");
  EXPECT_EQ(n.otherChunks[1], "#B93:2433046.348611,51n41,7e49,1he,1");
  // The continuation keeps its CR LF and leading spaces inside the chunk text. A '#' that is not
  // at a line start stays part of the comment.
  EXPECT_EQ(n.otherChunks[2],
            "#COM:Un comentario, con comas,\r\n  que sigue en otra l\xED"
            "nea #no es un bloque");
}

TEST_F(OddAaf, TrimsFieldsAndReadsUnknownsAsUnknown) {
  const TAafRecord& e = named("Ereignis");
  EXPECT_EQ(e.firstName, "");
  EXPECT_EQ(e.type, "E");
  EXPECT_FALSE(e.timeKnown);
  EXPECT_FALSE(e.lat);
  const TAafRecord& s = named("Espacios");
  EXPECT_EQ(s.firstName, "Ana");
  EXPECT_EQ(s.place, "Sevilla");
  // The hour and minute separated by a dot pack as 1 * 100 + 10 = 110.
  EXPECT_EQ(s.hour * 100 + s.minute, 110);  // "1.10"
  // A western longitude reads as a negative lonEast.
  EXPECT_NEAR(*s.lonEast, -(5.0 + 59.0 / 60.0), 1e-12);
  EXPECT_EQ(s.otherChunks, std::vector<std::string>{"#XYZ:bloque,desconocido"});
}

TEST_F(OddAaf, ListsTheRecordsItCannotReadWithWhy) {
  // Problems come in file order, and each reason is matched by a substring of its Spanish text.
  ASSERT_EQ(file.problems.size(), 3u);
  EXPECT_EQ(file.problems[0].line, 18);
  EXPECT_NE(file.problems[0].reason.find("6 campos"), std::string::npos);
  EXPECT_NE(file.problems[1].reason.find("fecha"), std::string::npos);
  EXPECT_NE(file.problems[2].reason.find("juliano"), std::string::npos);
}

TEST_F(OddAaf, WritingAndReadingBackKeepsEverything) {
  const std::string text = writeAaf(file.records);
  // Every line the writer emits ends in CR LF.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_EQ(text[i - 1], '\r');
    }
  }
  const TAafFile again = readAaf(text);
  EXPECT_TRUE(again.problems.empty());
  ASSERT_EQ(again.records.size(), file.records.size());
  for (std::size_t i = 0; i < file.records.size(); ++i) {
    const TAafRecord& a = file.records[i];
    const TAafRecord& b = again.records[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.firstName, b.firstName);
    EXPECT_EQ(a.type, b.type);
    // std::tie compares the whole date and time in one assertion.
    EXPECT_EQ(std::tie(a.year, a.month, a.day, a.timeKnown, a.hour, a.minute, a.second),
              std::tie(b.year, b.month, b.day, b.timeKnown, b.hour, b.minute, b.second));
    EXPECT_EQ(a.place, b.place);
    EXPECT_EQ(a.country, b.country);
    EXPECT_EQ(a.jdUt, b.jdUt);
    EXPECT_EQ(a.lat.has_value(), b.lat.has_value());
    if (a.lat && b.lat) {
      // Coordinates and zones are written to whole seconds at most, so a value read back may
      // differ by up to half a second of arc or time.
      EXPECT_NEAR(*a.lat, *b.lat, 0.5 / 3600);
    }
    if (a.lonEast && b.lonEast) {
      EXPECT_NEAR(*a.lonEast, *b.lonEast, 0.5 / 3600);
    }
    EXPECT_EQ(a.zone.has_value(), b.zone.has_value());
    if (a.zone && b.zone) {
      EXPECT_NEAR(*a.zone, *b.zone, 0.5 / 3600);
    }
    EXPECT_EQ(a.dst, b.dst);
    EXPECT_EQ(a.localMeanTime, b.localMeanTime);
    EXPECT_EQ(a.otherChunks, b.otherChunks);
  }
}

struct CoordinateCase {
  const char* text;
  double value;
};

TEST(AafValues, CoordinatesAndZonesBothWays) {
  // "0w07:30" gives -(7/60 + 30/3600) = -0.125. In "151e12:**" the unknown seconds count as zero,
  // giving 151.2.
  const CoordinateCase coords[] = {{"49n05", 49 + 5 / 60.0},
                                   {"33s27", -(33 + 27 / 60.0)},
                                   {"0w07:30", -(7 / 60.0 + 30 / 3600.0)},
                                   {"151e12:**", 151 + 12 / 60.0}};
  for (const CoordinateCase& c : coords) EXPECT_NEAR(*aafCoordinateValue(c.text), c.value, 1e-12);
  // The caller passes the letters for the positive and the negative side.
  EXPECT_EQ(aafCoordinate(-(33 + 27 / 60.0), 'n', 's'), "33s27");
  EXPECT_EQ(aafCoordinate(-(7 / 60.0 + 30 / 3600.0), 'e', 'w'), "0w07:30");
  // Each bad input is rejected: the empty string, a missing degree part, 91 degrees of latitude,
  // an unknown letter and 61 minutes.
  for (const char* bad : {"", "n05", "91n00", "49x05", "49n61"})
    EXPECT_FALSE(aafCoordinateValue(bad)) << bad;
  // In "0e21:48" the part after the letter is minutes and seconds, (21 * 60 + 48) / 3600 ≈ 0.3633
  // h. "5hw30" is 5.5 hours west.
  const CoordinateCase zones[] = {{"1he", 1},      {"1he00", 1},
                                  {"1", 1},        {"0h", 0},
                                  {"5hw30", -5.5}, {"0e21:48", (21 * 60 + 48) / 3600.0}};
  for (const CoordinateCase& z : zones) EXPECT_NEAR(*aafZoneValue(z.text), z.value, 1e-12);
  EXPECT_EQ(aafZone(-5.5), "5hw30");
  // The writer always adds two minute digits, and seconds only when they are not zero, as in
  // "0he39:57".
  EXPECT_EQ(aafZone(1.0), "1he00");
  EXPECT_EQ(aafZone((39 * 60 + 57) / 3600.0), "0he39:57");
  for (const char* bad : {"", "h", "1hx", "20he"}) EXPECT_FALSE(aafZoneValue(bad)) << bad;
}

}  // namespace
}  // namespace morvelt
