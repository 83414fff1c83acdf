// The analysis window's CSV exports and clipboard records, from hand-made aspect lines and the
// known Madrid chart.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analysis/CsvExports.h"
#include "tests/analysis/KestraneCharts.h"
#include "tests/core/TempFolder.h"

namespace morvelt::testing {
namespace {

// Builds one page of numbered aspect lines. Each line is Sol 120° Lun with a single 3.5° column,
// and its text repeats those parts in the "n) first angle second   orb" form. The exports can
// therefore be checked against both the parts and the text.
TAspectPageList pageOf(int page, int lines) {
  TAspectPageList p;
  p.page = page;
  for (int n = 1; n <= lines; ++n) {
    TAspectListLine l;
    l.number = n;
    l.first = "Sol";
    l.angle = "120°";
    l.second = "Lun";
    l.columns = {"3.5°"};
    l.text = std::to_string(n) + ") Sol 120° Lun   3.5°";
    p.lines.push_back(l);
  }
  return p;
}

TEST(AspectCsv, ListLinesLoseTheirDegreeSigns) {
  const auto lines = aspectListCsv(pageOf(kPageRx1, 2));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "2) Sol 120 Lun   3.5");
}

TEST(AspectCsv, InventoryNumbersEveryLineWithThreeDigitsAndAddsItsParts) {
  const auto lines = aspectInventoryCsv(pageOf(kPageRx2, 12));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], "id:001 Sol 120 Lun   3.5");
  EXPECT_EQ(lines[1], "id:001 Lun 120 Sol  3.5 001:Sol(120°)Lun");
  EXPECT_EQ(lines[16], "id:009 Sol 120 Lun   3.5");  // line 9
  EXPECT_EQ(lines[18], "id:010 Sol 120 Lun   3.5");  // line 10

  TAspectPageList cross = pageOf(kPageRx1Rx2, 1);
  // On the cross-chart page the chart marks "(1)" and "(2)" and the degree signs are stripped. The
  // record keeps the line's own "1)" number, and only one record is written rather than two.
  cross.lines[0].text = "1) Sol(1) 120° Lun(2)   3.5°";
  EXPECT_EQ(aspectInventoryCsv(cross), std::vector<std::string>{"1) Sol 120 Lun   3.5"});
}

TEST(NatalCsv, ShownItemsThenTheCuspsWithTheirHouses) {
  TKnownCharts k;
  TViewList list = makeViewList(0);
  list[kSol].shown = list[kMarte].shown = true;
  auto lines = natalPositionsCsv(k.app.rx1, list, true);
  // Two shown items and the cusp flag give the two item lines followed by twelve cusp lines.
  ASSERT_EQ(lines.size(), 2u + 12u);
  EXPECT_EQ(lines[0], "Sol 84.5393 84° 32' 22\" 24° 32' 22\" Gém,Acu,Pis 11 10 9");
  EXPECT_EQ(lines[1].substr(0, 6), "Marte ");
  EXPECT_NE(lines[1].find(" 3 7 8 12"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("C1 ", 0), 0u);
  // A cusp line ends in six blanks where an item line carries its house numbers.
  EXPECT_EQ(lines[2].substr(lines[2].size() - 6), "      ");
  // An item without a position is left out rather than written at 0°.
  k.app.rx1.astro().planetas[kMarte].available = false;
  // With Marte's position unavailable only Sol remains, and passing false drops the twelve cusp
  // lines, so one line is left.
  EXPECT_EQ(natalPositionsCsv(k.app.rx1, list, false).size(), 1u);
}

TEST(ClipboardRecords, NatalDataAndCusps) {
  TKnownCharts k;
  const std::string line = natalDataClipboard(k.app.rx1);
  // The record opens with date, time, zone and place separated by "!". One "*pN!" group per item
  // follows, holding the longitude and then the house fields.
  EXPECT_EQ(line.rfind("1980-06-15!14h:30m!TZ:2.00*Madrid.!España*p1!84.5393!10,9!11!1*p2!", 0), 0u)
      << line;
  // Sixteen items; one that rules no house writes "0".
  std::size_t items = 0;
  // Counts "*p" markers, resuming one character past each hit so no marker is counted twice.
  for (auto at = line.find("*p"); at != std::string::npos; at = line.find("*p", at + 1)) ++items;
  EXPECT_EQ(items, 16u);
  // Emptying Sol's ruled houses turns that field of its group from 11 into 0.
  k.app.rx1.astro().planetas[kSol].ruled.clear();
  EXPECT_NE(natalDataClipboard(k.app.rx1).find("*p1!84.5393!10,9!0!1*"), std::string::npos);
  k.app.rx1.evento.isGMT = 1;
  // With isGMT set, the zone and place give way to "UTC".
  EXPECT_EQ(natalDataClipboard(k.app.rx1).rfind("1980-06-15!14h:30m!UTC*", 0), 0u);

  const std::string cusps = houseCuspsClipboard(k.app.rx1);
  // The cusp record starts directly at "*c1!", with no date header, and runs to "*c12!".
  EXPECT_EQ(cusps.rfind("*c1!", 0), 0u);
  EXPECT_NE(cusps.find("*c12!"), std::string::npos);
  EXPECT_EQ(natalDataCopiedText("Ana"), "Datos nacimiento y planetas de Ana copiados en memoria");
}

TEST(CsvFile, LatinOneWithLineFeedsAndTheMessageNamesTheFileInCapitals) {
  TTempFolder dir;
  const std::string path = dir.file("lista.csv");
  std::string error;
  ASSERT_TRUE(writeCsvLines(path, {"Sol 120 Júp", "x"}, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The file holds "Júp" with the ú as a single Latin-1 byte, and each line ends in a bare line
  // feed.
  EXPECT_EQ(bytes.str(), std::string("Sol 120 J\xFAp\nx\n"));
  // The whole path is upper-cased, folders included.
  EXPECT_EQ(csvWrittenText("/tmp/a/lista.csv"), "Archivo /TMP/A/LISTA.CSV creado!");
  // A path through folders that don't exist makes the write fail and fill the error text.
  EXPECT_FALSE(writeCsvLines(dir.file("no/such/folder/x.csv"), {"x"}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace morvelt::testing
