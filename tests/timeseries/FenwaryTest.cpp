// The trend agenda's loading, filters and aggregates on small hand-made contact files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "tests/core/TempFolder.h"
#include "timeseries/ContactFile.h"
#include "timeseries/ContactFileReader.h"
#include "timeseries/Fenwary.h"

namespace morvelt {
namespace {

using testing::TTempFolder;

// One data line: date, natal-aspect label, Nat, Trá, strength, PP, angle, PosT.
std::string line(const char* date, const char* label, const char* nat, const char* tra, double fue,
                 double pp, int ang, double posT) {
  char buf[256];
  // Only the date, label, Nat, Trá, strength, PP, angle and PosT vary. The other fields are fixed
  // text already in the file's Latin-1 bytes, while the label is given in UTF-8 and converted.
  std::snprintf(buf, sizeof buf,
                "2024 1 1 %s %s %s %s %.2f%%  80%%-100%% %.2f %d 90.0000 1.00 10\xB0 5' Ari "
                "10.0833 1\xB0 2' Ari %.4f\r\n",
                date, utf8ToLatin1(label).c_str(), nat, tra, fue, pp, ang, posT);
  return buf;
}

// The header in the same Latin-1 bytes and CRLF ending as a contact file written by the search.
std::string header() { return utf8ToLatin1(std::string(kContactosHeader)) + "\r\n"; }

std::int32_t day(int y, int m, int d) { return std::int32_t(encodeDate(y, m, d)); }

// data gathers the contacts of every load in a test behind one token table, and overall is passed
// to each aggregate and label call.
class Fenwary : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.file(name), std::ios::binary) << bytes;
    return dir.file(name);
  }
  // Loading through the shared token table keeps token ids equal across files. A failed load
  // clears everything loaded before and keeps the bad line for the test to check.
  bool load(const std::string& path) {
    TContactFileLoad l = loadContactFile(path, data.tokens(), {});
    if (!l.ok) {
      data.clear();
      bad = l.badLine;
      return false;
    }
    data.add(std::move(l.contacts), path);
    return true;
  }
  // A filter over the whole loaded span, with every other field left at its default.
  TFenwaryFilter all() const {
    TFenwaryFilter f;
    f.first = data.firstDay();
    f.last = data.lastDay();
    return f;
  }
  // A mask indexed by token id, set for each given name, used for the filter's item lists.
  std::vector<bool> tokens(std::initializer_list<const char*> names) const {
    std::vector<bool> v(data.tokens().size());
    for (const char* n : names) v[std::size_t(data.tokens().find(n))] = true;
    return v;
  }

  TTempFolder dir;
  TFenwaryData data;
  std::string bad;
  TOverallMax overall;
};

TEST_F(Fenwary, TwoFilesWithSharedDaysAddUp) {
  ASSERT_TRUE(load(write(
      "a.csv", header() + line("2024-01-01", "012:Sol(90°)Mar", "Sol", "Mar", 90, 2, 90, 100) +
                   line("2024-01-02", "012:Sol(90°)Mar", "Sol", "Mar", 90, 3, 90, 100))));
  ASSERT_TRUE(load(
      write("b.csv", header() + line("2024-01-02", "201:Lun(1°)Sat", "Lun", "Sat", 50, 4, 0, 300) +
                         line("2024-01-03", "201:Lun(1°)Sat", "Lun", "Sat", 50, 1, 0, 300))));
  // Day 2 is in both files: its PP is 3 + 4 = 7 over two contacts, and all four lines sum to 2 + 3
  // + 4 + 1 = 10.
  const TFenwaryAggregates a = aggregate(data, all(), 60, true, overall);
  ASSERT_EQ(a.days.size(), 3u);
  EXPECT_DOUBLE_EQ(a.days[1].pp, 7.0);
  EXPECT_EQ(a.days[1].count, 2);
  EXPECT_DOUBLE_EQ(a.dayTotal, 10.0);
  EXPECT_EQ(data.summaries().size(), 2u);
  EXPECT_EQ(data.years(), std::vector<int>{2024});
}

TEST_F(Fenwary, FiltersAgainstHandComputedTotals) {
  ASSERT_TRUE(load(write(
      "a.csv", header() + line("2024-01-01", "001:Sol(90°)Mar", "Sol", "Mar", 90, 2, 90, 100) +
                   line("2024-01-01", "002:Lun(0°)C7", "C07", "Júp", 80, 5, 0, 200) +
                   line("2024-01-02", "001:Sol(90°)Mar", "Sol", "Mar", 70, 1.5, 120, 100) +
                   line("2024-01-05", "003:Cer(60°)Sol", "Cer", "Sat", 60, 4, 60, 330))));
  TFenwaryFilter f = all();
  // The total is 2 + 5 + 1.5 + 4 = 12.5; by natal item, C07 has 5, Cer 4 and Sol 2 + 1.5 = 3.5,
  // listed from the largest.
  TFenwaryAggregates a = aggregate(data, f, 60, true, overall);
  EXPECT_DOUBLE_EQ(a.dayTotal, 12.5);
  ASSERT_EQ(a.natal.size(), 3u);
  EXPECT_EQ(a.natal[0].name, "C07");  // 5, then Cer 4, then Sol 3.5
  EXPECT_DOUBLE_EQ(a.natal[2].total, 3.5);
  // "SP" down drops the cusp, and Ceres stays.
  f.onlyItems = true;
  a = aggregate(data, f, 60, true, overall);
  // Only the cusp line of 5 goes: 12.5 - 5 = 7.5.
  EXPECT_DOUBLE_EQ(a.dayTotal, 7.5);
  f.onlyItems = false;
  f.transit = tokens({"Mar"});
  a = aggregate(data, f, 60, true, overall);
  // Choosing the transit item Mar keeps the two Sol–Mar lines, 2 + 1.5.
  EXPECT_DOUBLE_EQ(a.dayTotal, 3.5);
  f.angles.assign(361, false);
  // A 361-entry mask indexed by angle in degrees; with Mar still chosen, only the 120° line of 1.5
  // is left.
  f.angles[120] = true;
  a = aggregate(data, f, 60, true, overall);
  EXPECT_DOUBLE_EQ(a.dayTotal, 1.5);
  ASSERT_EQ(a.angles.size(), 1u);
  EXPECT_EQ(a.angles[0].name, "120");
  // The visible window.
  f = all();
  // first and last are inclusive, so the window is the single day of the Ceres line, with PP 4.
  f.first = f.last = day(2024, 1, 5);
  a = aggregate(data, f, 60, true, overall);
  EXPECT_DOUBLE_EQ(a.dayTotal, 4.0);
  // The label's cusp item is padded; natal aspects sharing a number collect.
  const auto& c = data.contacts();
  EXPECT_EQ(data.tokens().text(c[1].itemB), "C07");
  a = aggregate(data, all(), 60, true, overall);
  // Lines sharing label number 1 collect into one natal aspect: two contacts with PP 2 + 1.5 =
  // 3.5.
  ASSERT_EQ(a.natalAspects.size(), 3u);
  EXPECT_EQ(a.natalAspects[0].number, 1);
  EXPECT_EQ(a.natalAspects[0].count, 2);
  EXPECT_DOUBLE_EQ(a.natalAspects[0].pp, 3.5);
}

TEST_F(Fenwary, PeaksFollowTheThresholdAndTheSwitch) {
  ASSERT_TRUE(load(write(
      "a.csv", header() + line("2024-01-01", "001:Sol(90°)Mar", "Sol", "Mar", 90, 2, 90, 100) +
                   line("2024-01-02", "001:Sol(90°)Mar", "Sol", "Mar", 90, 10, 90, 100) +
                   line("2024-01-03", "001:Sol(90°)Mar", "Sol", "Mar", 90, 7, 90, 100) +
                   line("2024-01-04", "001:Sol(90°)Mar", "Sol", "Mar", 90, 10, 90, 100))));
  // The third argument is a percent of the largest day: with PP 2, 10, 7, 10 the threshold is 60%
  // of 10 = 6, and three days reach it.
  TFenwaryAggregates a = aggregate(data, all(), 60, true, overall);
  EXPECT_EQ(a.peaks.size(), 3u);  // 10, 7 and 10 reach 6
  EXPECT_DOUBLE_EQ(a.threshold, 6.0);
  // At 100% only the two days of 10 remain, and the earlier of them is the current maximum.
  a = aggregate(data, all(), 100, true, overall);
  ASSERT_EQ(a.peaks.size(), 2u);
  EXPECT_EQ(a.currentMaxDay, day(2024, 1, 2));
  // With the switch off no peaks are kept, so the list limited to peaks is empty.
  a = aggregate(data, all(), 60, false, overall);
  EXPECT_TRUE(a.peaks.empty());
  EXPECT_TRUE(dayListLines(a, TDayOrder::kFecha, true, nullptr).empty());
  a = aggregate(data, all(), 100, true, overall);
  double sum = 0;
  // All four days are ordered by PP, with the tie at 10 putting 2 January first. Peak days are
  // marked with asterisks, and the sum is 2 + 10 + 7 + 10 = 29.
  const auto lines = dayListLines(a, TDayOrder::kPeso, false, &sum);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "1.** 2024 ene 2 (c:1) (pp:10.00) **");
  EXPECT_EQ(lines[3], "4.2024 ene 1 (c:1) (pp:2.00)");
  EXPECT_DOUBLE_EQ(sum, 29.0);
  const TFenwaryLabels l = fenwaryLabels(data, all(), a, overall);
  EXPECT_EQ(l.data, "2024-ene-1 y 2024-ene-4");
  EXPECT_EQ(l.peaks, "2  fechas pico en el rango\rMáx.PP: 10.00, 100.00%\r2024 ene 2");
  EXPECT_EQ(l.overall, "Máx.PP:10.00, 2024 ene 2");
  // With a comma for the user: every number of the labels carries it.
  const TFenwaryLabels c = fenwaryLabels(data, all(), a, overall, ',');
  EXPECT_EQ(c.sum, "29,00");
  EXPECT_EQ(c.peaks, "2  fechas pico en el rango\rMáx.PP: 10,00, 100,00%\r2024 ene 2");
  EXPECT_EQ(c.overall, "Máx.PP:10,00, 2024 ene 2");
}

TEST_F(Fenwary, GroupButtons) {
  std::vector<bool> angles(kFenwaryAngles.size(), false);
  angles[4] = true;  // 72
  const std::vector<bool> before = angles;
  // A group button toggles: applying the same group twice restores the mask.
  applyAngleGroup(angles, "Mul.30");
  EXPECT_TRUE(angles[0]);
  EXPECT_TRUE(angles[14]);  // 40
  applyAngleGroup(angles, "Mul.30");
  EXPECT_EQ(angles, before);
  // Entry 4 is set before and unset after, and entry 5 goes the other way: the group flips its
  // entries rather than setting them.
  applyAngleGroup(angles, "NO May.");
  EXPECT_FALSE(angles[3]);
  EXPECT_FALSE(angles[4]);  // toggled off again
  EXPECT_TRUE(angles[5]);
  const std::vector<std::string> natal{"Sol", "C07", "Cer", "Lun"};
  std::vector<bool> sel(4, false);
  // Name groups act on the entries of sel at the same positions as the names: SC picks the cusp
  // C07, SL adds Sol and Lun, AM adds Cer, and N clears every entry.
  applyNameGroup(natal, sel, "SC", true);
  EXPECT_EQ(sel, (std::vector<bool>{false, true, false, false}));
  applyNameGroup(natal, sel, "SL", true);
  EXPECT_EQ(sel, (std::vector<bool>{true, true, false, true}));
  applyNameGroup(natal, sel, "AM", true);
  EXPECT_TRUE(sel[2]);
  applyNameGroup(natal, sel, "N", true);
  EXPECT_EQ(sel, (std::vector<bool>(4, false)));
}

TEST_F(Fenwary, AMalformedLineClearsEverythingWithItsMessage) {
  ASSERT_TRUE(load(write(
      "a.csv", header() + line("2024-01-01", "001:Sol(90°)Mar", "Sol", "Mar", 90, 2, 90, 100))));
  // The bad file also clears the first file's contacts, and the bad line is kept as written,
  // without its CRLF.
  EXPECT_FALSE(load(write("b.csv", header() + "2024 1 1 2024-01-02 roto\r\n")));
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(bad, "2024 1 1 2024-01-02 roto");
  // The message joins the fixed text, the file name and the bad line with CR separators.
  EXPECT_EQ(contactLoadErrorText("b.csv", bad),
            "Se presento un error al cargar el archivo de contactos.\r\rb.csv\r\rEsto puede ser "
            "por que se abrio un archivo que no respeta el formato requerido o se cargo una "
            "linea corrupta de datos.\rEl error se produjo con la linea: \r2024 1 1 2024-01-02 "
            "roto");
}

// A file is read in blocks of a few megabytes: whatever the line ends, blank lines, a missing
// last line end or a line cut by a block's edge, every data line is read once, with its number.
TEST_F(Fenwary, EveryLineIsReadOnceWhateverItsEndsAndBlocks) {
  const std::string a = line("2024-01-01", "001:Sol(90°)Mar", "Sol", "Mar", 90, 2, 90, 100);
  const std::string b = line("2024-01-02", "002:Lun(0°)C7", "C07", "Sat", 80, 5, 0, 200);
  // Turns a CRLF line into the same line ending in LF alone.
  const auto lf = [](const std::string& l) { return l.substr(0, l.size() - 2) + "\n"; };
  std::string many;  // some 6 MB: lines cross the edges of the blocks
  // Even i writes b and odd i writes a, so with line numbers counted from the header as 0, an odd
  // number holds a, with Mar and PP 2.
  for (int i = 0; i < 50000; ++i) many += i % 2 ? a : b;
  const std::string bad = "2024 1 1 2024-01-02 roto";
  struct TCase {
    const char* name;
    std::string bytes;
    bool ok;
    std::int64_t lines;
    std::int32_t lastLine;  // file line number of the last contact
    std::string badLine;
  };
  const TCase cases[] = {
      {"crlf", header() + a + b, true, 2, 2, ""},
      {"lf", header() + lf(a) + lf(b), true, 2, 2, ""},
      {"no last line end", header() + a + b.substr(0, b.size() - 2), true, 2, 2, ""},
      {"blank lines keep their numbers", header() + "\r\n" + b + "\n\r\n" + a, true, 2, 5, ""},
      {"header only", header(), true, 0, 0, ""},
      {"empty", "", false, 0, 0,
       "1: el archivo está vacío, sin la cabecera de un archivo de contactos"},
      {"across blocks", header() + many + a.substr(0, a.size() - 2), true, 50001, 50001, ""},
      {"bad line past the first block", header() + many + bad + "\r\n" + a, false, 0, 0, bad},
      {"bad last line without its end", header() + many + bad, false, 0, 0, bad},
  };
  for (const TCase& c : cases) {
    std::vector<std::int64_t> seen;
    // Each case writes the same file name over the last one and records every progress call.
    const TContactFileLoad l = loadContactFile(write("f.csv", c.bytes), data.tokens(),
                                               [&](std::int64_t done, std::int64_t total) {
                                                 seen.push_back(done);
                                                 EXPECT_LE(done, total) << c.name;
                                                 return true;
                                               });
    EXPECT_EQ(l.ok, c.ok) << c.name;
    EXPECT_EQ(l.dataLines, c.lines) << c.name;
    EXPECT_EQ(std::int64_t(l.contacts.size()), c.lines) << c.name;
    EXPECT_EQ(l.badLine, c.badLine) << c.name;
    if (!l.contacts.empty()) {
      EXPECT_EQ(l.contacts.back().line, c.lastLine) << c.name;
      EXPECT_EQ(data.tokens().text(l.contacts.back().tra), c.lastLine % 2 ? "Mar" : "Sat")
          << c.name;
      EXPECT_EQ(l.contacts.back().pp, c.lastLine % 2 ? 2.0f : 5.0f) << c.name;
    }
    // The bar moves every 250 lines, not on every line.
    if (c.ok) {
      // Progress is reported once per 250 lines: 50001 lines give (50001 + 1) / 250 = 200 calls,
      // and two lines give none.
      EXPECT_EQ(std::int64_t(seen.size()), (c.lines + 1) / 250) << c.name;
    }
  }
}

// Files that are no contact files are refused before they are read through: the header is
// checked first, and a line longer than any contact line stops the load at once, with its
// number. A file of 64 MB of zero bytes (sparse: it takes no disk) was read whole and loaded as
// a file of no contacts.
TEST_F(Fenwary, OtherFilesAreRefusedAtTheirFirstWrongLine) {
  const std::string a = line("2024-01-01", "001:Sol(90°)Mar", "Sol", "Mar", 90, 2, 90, 100);
  // Writes the given start and extends the file with zero bytes up to the given size.
  const auto sparse = [&](const std::string& name, const std::string& head, std::size_t size) {
    const std::string path = write(name, head);
    std::filesystem::resize_file(path, size);
    return path;
  };
  const std::size_t big = std::size_t(64) << 20;
  struct TCase {
    const char* name;
    std::string path;
    std::int64_t lineNo;
    std::string badLineStart;
  };
  const TCase cases[] = {
      {"zero bytes", sparse("ceros.csv", "", big), 1, "1: más de 512 caracteres"},
      {"header, then zero bytes", sparse("cabecera.csv", header() + a, big), 3,
       "3: más de 512 caracteres"},
      {"one long line", write("larga.csv", header() + a + std::string(600, 'x') + "\r\n" + a), 3,
       "3: más de 512 caracteres"},
      {"long header", write("cabecera larga.csv", std::string(513, ' ') + header() + a), 1,
       "1: más de 512 caracteres"},
      {"monthly sums", write("tendencia.csv", "A\xF1o Mes AspNatal Nat Tra Asp PP\r\n"), 1,
       "1: es la cabecera de un archivo de tendencias"},
      {"another table", write("otra.csv", "id,idtra,asp\r\n" + a), 1,
       "1: \"id,idtra,asp\" no es la cabecera de un archivo de contactos"},
      {"binary header",
       write("binario.csv", std::string("\x7F"
                                        "ELF\x02\x01\n",
                                        7) +
                                a),
       1, "1: \"\\x7FELF\\x02\\x01\" no es la cabecera"},
  };
  for (const TCase& c : cases) {
    const TContactFileLoad l = loadContactFile(c.path, data.tokens(), {});
    EXPECT_FALSE(l.ok) << c.name;
    EXPECT_TRUE(l.contacts.empty()) << c.name;
    EXPECT_EQ(l.badLineNumber, c.lineNo) << c.name;
    EXPECT_EQ(l.badLine.substr(0, c.badLineStart.size()), c.badLineStart) << c.name;
  }
  // The header as an editor saves it again, in UTF-8 with its mark, is still the header.
  const TContactFileLoad l =
      loadContactFile(write("utf8.csv", "\xEF\xBB\xBF" + std::string(kContactosHeader) + "\n" + a),
                      data.tokens(), {});
  EXPECT_TRUE(l.ok) << l.badLine;
  EXPECT_EQ(l.dataLines, 1);
}

// Files join the loaded contacts in day order; on a shared day the file loaded first comes first,
// and a file written out of order is put in order.
TEST_F(Fenwary, LoadedFilesMergeInDayOrder) {
  ASSERT_TRUE(load(write(
      "a.csv", header() + line("2024-01-03", "001:Sol(90°)Mar", "Sol", "Mar", 90, 1, 90, 100) +
                   line("2024-01-05", "001:Sol(90°)Mar", "Sol", "Mar", 90, 2, 90, 100))));
  ASSERT_TRUE(load(
      write("b.csv", header() + line("2024-01-05", "002:Lun(0°)Sat", "Lun", "Sat", 50, 3, 0, 300) +
                         line("2024-01-01", "002:Lun(0°)Sat", "Lun", "Sat", 50, 4, 0, 300) +
                         line("2024-01-04", "002:Lun(0°)Sat", "Lun", "Sat", 50, 5, 0, 300))));
  std::vector<float> pp;
  for (const TTendencia& c : data.contacts()) pp.push_back(c.pp);
  // a.csv gives days 3 and 5, and b.csv gives days 5, 1 and 4. The merge is day 1, 3, 4, then day
  // 5 from a.csv before day 5 from b.csv, so the PP values read 4, 1, 5, 2, 3.
  EXPECT_EQ(pp, (std::vector<float>{4, 1, 5, 2, 3}));
  EXPECT_EQ(data.firstDay(), day(2024, 1, 1));
  EXPECT_EQ(data.lastDay(), day(2024, 1, 5));
  const auto sat = std::uint16_t(data.tokens().find("Sat"));
  const auto lun = std::uint16_t(data.tokens().find("Lun"));
  // pair lists the positions of the Lun–Sat contacts in merged order: 0, 2 and 4.
  EXPECT_EQ(data.pair(lun, sat), (std::vector<std::uint32_t>{0, 2, 4}));
}

TEST_F(Fenwary, PairSeriesRangesAndDayContacts) {
  std::string bytes = header();
  for (int d = 1; d <= 5; ++d) {
    char date[16];
    // The fourth pass writes 6 January, so the Sol–Sat days are 1, 2, 3, 5 and 6, with strength 51
    // to 55 and PP 5 only on day 2.
    std::snprintf(date, sizeof date, "2024-01-%02d", d == 4 ? 6 : d);
    bytes += line(date, "001:Sol(90°)Sat", "Sol", "Sat", 50 + d, d == 2 ? 5 : 1, 90, 305);
    bytes += line(date, "002:Lun(0°)Mar", "Lun", "Mar", 40, 2, 0, 10);
  }
  ASSERT_TRUE(load(write("a.csv", bytes)));
  const auto nat = std::uint16_t(data.tokens().find("Sol"));
  const auto tra = std::uint16_t(data.tokens().find("Sat"));
  const std::vector<TDayTotal> series = pairSeries(data, all(), nat, tra);
  ASSERT_EQ(series.size(), 5u);
  // Consecutive days form one range: 1 to 3 with its peak on day 2, then 5 to 6.
  const auto ranges = buildRanges(series, "Sol", "Sat", [&](std::int64_t d) {
    return pairAspectText(data, nat, tra, std::int32_t(d));
  });
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(rangeCsvLine(1, ranges[0]), "1,7,90,11,1,01/01/2024,03/01/2024,3");
  EXPECT_EQ(ranges[0].peak, day(2024, 1, 2));
  EXPECT_EQ(rangeCsvLine(2, ranges[1]), "2,7,90,11,1,05/01/2024,06/01/2024,2");
  double sum = 0;
  // 2 January has two contacts with PP 5 + 2 = 7, and the Sol–Sat line of strength 52 comes first.
  const auto rows = dayContacts(data, all(), day(2024, 1, 2), "T", true, &sum);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "1. 2024 ene 2: Sat (T) 90° Sol (N). 52.00% (pp:5.00)");
  EXPECT_DOUBLE_EQ(sum, 7.0);
  // A strength filter: above 50 keeps only the 52% line, and 0 to 40 keeps only the 40% line.
  EXPECT_EQ(dayContacts(data, all(), day(2024, 1, 2), ">50", true, nullptr).size(), 1u);
  EXPECT_EQ(dayContacts(data, all(), day(2024, 1, 2), "0-40", true, nullptr).size(), 1u);
  std::int32_t a = 0, b = 0;
  // Period code 3 is the second quarter, 1 April to 30 June; code 9 is February, which ends on the
  // 29th in 2024.
  periodWindow(2024, 3, a, b);  // "2T"
  EXPECT_EQ(a, day(2024, 4, 1));
  EXPECT_EQ(b, day(2024, 6, 30));
  periodWindow(2024, 9, a, b);  // "Feb"
  EXPECT_EQ(b, day(2024, 2, 29));
}

}  // namespace
}  // namespace morvelt
