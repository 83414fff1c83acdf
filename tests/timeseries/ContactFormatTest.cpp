// Lines of the daily contact file, its labels and week numbers, against lines written by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "core/AspectKinds.h"
#include "core/Items.h"
#include "core/Latin1.h"
#include "timeseries/ContactFile.h"
#include "timeseries/ContactFileReader.h"
#include "timeseries/NatalAspectLabels.h"

namespace morvelt {
namespace {

struct TWeekCase {
  int y, m, d, week;
};

// 1 Jan 2024 was a Monday (J = 2), 1 Jan 2023 a Sunday (J = 1), 1 Jan 2022 a Saturday (J = 7).
TEST(ContactFile, WeekOfYear) {
  // Weeks start on Sunday, and week 1 is the partial week holding 1 January. So in 2022, Saturday
  // 1 January is week 1 and Sunday 2 January week 2. Counted on from 7 January, Tuesday 31
  // December 2024 lands in week 53.
  const TWeekCase cases[] = {
      {2024, 1, 1, 1}, {2024, 1, 6, 1}, {2024, 1, 7, 2}, {2024, 12, 31, 53}, {2023, 1, 1, 1},
      {2023, 1, 7, 1}, {2023, 1, 8, 2}, {2022, 1, 1, 1}, {2022, 1, 2, 2},    {2022, 12, 31, 53},
  };
  for (const TWeekCase& c : cases)
    EXPECT_EQ(weekOfYear(c.y, c.m, c.d), c.week) << c.y << "-" << c.m << "-" << c.d;
}

TEST(ContactFile, StrengthBandsHaveInclusiveUpperBounds) {
  // Upper bounds belong to the lower band: 20.0 gives "0%-20%" and 20.01 gives "20%-40%".
  const std::pair<double, const char*> cases[] = {
      {0.0, "0%-20%"},   {20.0, "0%-20%"},    {20.01, "20%-40%"},
      {40.0, "20%-40%"}, {60.0, "40%-60%"},   {60.5, "60%-80%"},
      {80.0, "60%-80%"}, {80.01, "80%-100%"}, {100.0, "80%-100%"},
  };
  for (const auto& [fue, band] : cases) EXPECT_EQ(strengthBand(fue), band) << fue;
  EXPECT_EQ(strengthBandNumber("0%-20%"), 1);
  EXPECT_EQ(strengthBandNumber("80%-100%"), 5);
  // Band texts map to 1 to 5 in order; an unknown text falls back to 1.
  EXPECT_EQ(strengthBandNumber("otro"), 1);
}

TEST(ContactFile, InventoryLabelsArePaddedToThreeDigits) {
  // Cusp kCuspPointBase + 6 is written without padding as "C7" here, while pseudo labels pad cusps
  // to two digits, as in "C10".
  EXPECT_EQ(inventoryLabel(12, {kSol, 90, kMarte}), "012:Sol(90°)Mar");
  EXPECT_EQ(inventoryLabel(9, {kLuna, 0, kCuspPointBase + 6}), "009:Lun(0°)C7");
  EXPECT_EQ(inventoryLabel(100, {kJupiter, 120, kSaturno}), "100:Júp(120°)Sat");
  EXPECT_EQ(pseudoLabel(201, kCuspPointBase + 9, kPluton), "201:C10(1°)Plu");
}

TEST(ContactFile, LabelsComeFromTheInventoryInEitherOrderOrArePseudo) {
  const TNatalInventory inventory{{kSol, 90, kMarte}, {kVenus, 60, kLuna}};
  // Inventory rows are numbered from 1 and found with the pair in either order. Pairs not in the
  // inventory get pseudo labels counted from the given base, so 200 gives 201, 202 and so on.
  TNatalAspectLabels labels(inventory, 200);
  EXPECT_EQ(latin1ToUtf8(labels.label(kSol, kMarte)), "001:Sol(90°)Mar");
  EXPECT_EQ(latin1ToUtf8(labels.label(kMarte, kSol)), "001:Sol(90°)Mar");
  EXPECT_EQ(latin1ToUtf8(labels.label(kLuna, kVenus)), "002:Ven(60°)Lun");
  // Pseudo labels count from the base and are reused within a run.
  EXPECT_EQ(latin1ToUtf8(labels.label(kSol, kSaturno)), "201:Sol(1°)Sat");
  EXPECT_EQ(latin1ToUtf8(labels.label(kCuspPointBase, kJupiter)), "202:C01(1°)Júp");
  // Asking again for a pair that already has a pseudo label gives the same number, so the run does
  // not use a new one.
  EXPECT_EQ(latin1ToUtf8(labels.label(kSol, kSaturno)), "201:Sol(1°)Sat");
  EXPECT_FALSE(labels.hasReal(kSol, kSaturno));
  // After a reset, pseudo numbering starts again from base + 1, whichever pair asks first.
  labels.resetPseudo();
  EXPECT_EQ(latin1ToUtf8(labels.label(kCuspPointBase, kJupiter)), "201:C01(1°)Júp");
}

TEST(ContactFile, InventoryOfANatalListKeepsItsOrder) {
  // Entries are built by hand. Kind 6 is written as 90° and kind 0 as 0°, and the 0-based cusp
  // index 6 is shown as "C7".
  TAspectList list(3);
  list[0] = {};
  list[0].pairType = kItemItem;
  list[0].first = kSol;
  list[0].second = kMarte;
  list[0].kind = 6;  // square
  list[1].pairType = kItemCusp;
  list[1].first = kLuna;
  list[1].second = 6;  // cusp 7
  list[1].kind = 0;
  list[2].pairType = kItemCuspOther;  // never part of a natal inventory
  // Item-item and item-cusp entries are kept in list order, and the kItemCuspOther entry is
  // dropped.
  const TNatalInventory rows = natalInventory(list);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(inventoryLabel(1, rows[0]), "001:Sol(90°)Mar");
  EXPECT_EQ(inventoryLabel(2, rows[1]), "002:Lun(0°)C7");
}

struct TLineCase {
  const char* what;
  TContactValues values;
  char mark;
  const char* tail;
};

TEST(ContactFile, ContactLineTails) {
  // Worked examples: strength 87.354 gives "87.35%" in band 80%-100%, and 10.5 gives 10° 30' Ari.
  // The orb takes two decimals for item-item pairs and four for item-cusp ones, and the mark
  // replaces every decimal point.
  const TLineCase cases[] = {
      {"item-item, two decimals for the orb",
       {kSol, kMarte, 87.354, 4.3671, 90, 91.2345, 1.2345, 10.5, 101.7345},
       '.',
       "Sol Mar 87.35%  80%-100% 4.37 90 91.2345 1.23 10° 30' Ari 10.5000 11° 44' Cán "
       "101.7345\r\n"},
      {"item-cusp, four decimals for the orb, comma mark",
       {kCuspPointBase + 6, kJupiter, 20.0, 1.0, 120, 119.5, 0.5, 185.0, 304.5},
       ',',
       "C07 Júp 20,00%  0%-20% 1,00 120 119,5000 0,5000 5° 0' Lib 185,0000 4° 30' Acu "
       "304,5000\r\n"},
      {"seconds over 30 carry into the minutes",
       {kLuna, kSaturno, 50.0, 2.0, 0, 0.1, 0.1, 29.0 + 59.0 / 60 + 31.0 / 3600, 0.0},
       '.',
       "Lun Sat 50.00%  40%-60% 2.00 0 0.1000 0.10 30° 0' Ari 29.9919 0° 0' Ari 0.0000\r\n"},
  };
  for (const TLineCase& c : cases) {
    std::string out;
    appendContactTail(out, c.values, c.mark);
    EXPECT_EQ(latin1ToUtf8(out), c.tail) << c.what;
  }
}

// The fast way of writing numbers must give the general conversion's text byte for byte:
// random values of every size and sign, exact halfway values and values just beside them.
TEST(ContactFile, NumbersAsTheGeneralConversionWritesThem) {
  auto reference = [](double v, int decimals, char mark) {
    // Values that round to zero at the given decimals become +0, so the reference never writes
    // "-0.00".
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0.0;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    for (char& c : s)
      if (c == '.') c = mark;
    return s;
  };
  // A fixed seed keeps the 200,000 random values the same on every run.
  std::mt19937_64 random(20241214);
  std::vector<double> values{0.0,       -0.0,  0.125,    2.5, -2.5,  0.00005, -0.00004,
                             359.99995, 1e-12, 123456.5, 1e9, -1e12, 1e300,   7.0E-1};
  for (int i = 0; i < 200000; ++i) {
    // Magnitudes are spread evenly in log scale from 1e-6 to 1e10, and the sign is drawn
    // separately.
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 10)(random));
    values.push_back((random() & 1 ? -1 : 1) * magnitude);
  }
  for (int n = 0; n < 2000; ++n) {
    // Multiples of 1/8 are exact in binary, so rounding ties really are ties; the neighbours one
    // ulp away check the rounding direction on both sides of each tie.
    const double tie = n / 8.0;  // exact binary halves, quarters and eighths
    values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9)});
  }
  for (double v : values)
    for (int decimals : {0, 1, 2, 4, 6, 9}) {
      std::string out = "x";
      // The comma is used only for 4 decimals, so the mark substitution is checked as well.
      appendFixed(out, v, decimals, decimals == 4 ? ',' : '.');
      ASSERT_EQ(out, "x" + reference(v, decimals, decimals == 4 ? ',' : '.'))
          << v << " " << decimals;
    }
  // The lowest 64-bit value is written as -max - 1, because its magnitude has no literal of its
  // own.
  for (long long v : {0LL, 7LL, -7LL, 2024LL, -9223372036854775807LL - 1, 9223372036854775807LL}) {
    std::string out;
    appendInt(out, v);
    EXPECT_EQ(out, std::to_string(v));
  }
}

TEST(ContactFile, DayPrefixAndTendenciaLine) {
  std::string out;
  appendDayPrefix(out, 2024, 3, 4);
  // Worked example: 4 March 2024 is written as year, month, week 10 and the ISO date, then a
  // trailing space.
  EXPECT_EQ(out, "2024 3 10 2024-03-04 ");
  out.clear();
  appendTendenciaLine(out, 2024, 2, "-", kCuspPointBase + 11, kPluton, 90, 12.345, '.');
  // Cusp kCuspPointBase + 11 is written "C12". The value 12.345 is rounded to two decimals, and
  // the line ends in "\r\n".
  EXPECT_EQ(out, "2024 2024-02 - C12 Plu 90 12.35\r\n");
}

// A line written by the writer parses back into the same fields.
TEST(ContactFile, WrittenLineReadsBack) {
  std::string line;
  appendDayPrefix(line, 2024, 1, 3);
  line += utf8ToLatin1("012:Sol(90°)C7");
  line += ' ';
  appendContactTail(
      line, {kCuspPointBase + 6, kJupiter, 87.35, 4.37, 90, 91.2345, 1.2345, 185.0, 304.5}, ',');
  TTokenTable tokens;
  TTendencia t;
  // The trailing "\r\n" is cut off before parsing, and the comma-marked numbers must still be
  // read.
  ASSERT_TRUE(parseContactLine(line.substr(0, line.size() - 2), t, tokens));
  EXPECT_EQ(t.aspectNumber, 12);
  EXPECT_EQ(t.aspectAngle, 90);
  EXPECT_EQ(tokens.text(t.itemA), "Sol");
  EXPECT_EQ(tokens.text(t.itemB), "C07");
  // nat and tra come from the item fields of the tail, while itemA and itemB come from the label.
  EXPECT_EQ(tokens.text(t.nat), "C07");
  EXPECT_EQ(tokens.text(t.tra), "Júp");
  EXPECT_EQ(t.band, 5);
  EXPECT_EQ(t.transitAngle, 90);
  EXPECT_FLOAT_EQ(t.strength, 87.35f);
  EXPECT_FLOAT_EQ(t.pp, 4.37f);
  EXPECT_FLOAT_EQ(t.val, 91.2345f);
  EXPECT_FLOAT_EQ(t.posN, 185.0f);
  EXPECT_FLOAT_EQ(t.posT, 304.5f);
  EXPECT_EQ(t.day, 45294);  // 2024-01-03
}

// The reals of a line read exactly as the C library reads them, with either decimal mark,
// whether they take the short road (a few digits) or the general one.
TEST(ContactFile, RealsReadAsTheCLibraryReadsThem) {
  const char* cases[] = {"87.35",     "87,35",     "0.00",     "359.9999", "16777216",
                         "16777217",  "99999999",  "0.1",      "0,3",      "1.123456789",
                         "123456789", "0000001.5", "3.4e38",   "5.",       ".5",
                         "1e3",       "-0.5",      "280.5192", "0.0001",   "12345.678"};
  for (const char* pp : cases) {
    const std::string line = "2024 1 1 2024-01-01 012:Sol(90\xB0)Mar Sol Mar 87.35%  80%-100% " +
                             std::string(pp) + " 90 91.2 1.23 10\xB0 30' Ari 10.5 11\xB0 44' Ari " +
                             pp;
    std::string dotted(pp);
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    // The expected value is strtof's result on the same text with any comma turned into a dot.
    const float expected = std::strtof(dotted.c_str(), nullptr);
    TTokenTable tokens;
    TTendencia t;
    ASSERT_TRUE(parseContactLine(line, t, tokens)) << pp;
    EXPECT_EQ(t.pp, expected) << pp;
    EXPECT_EQ(t.posT, expected) << pp;
  }
  // Texts the reader refuses however short they are.
  for (const char* pp : {"+1.5", "1.5.5", "1,234,5", ".", ",", "1.5x", ""}) {
    const std::string line = "2024 1 1 2024-01-01 012:Sol(90\xB0)Mar Sol Mar 87.35%  80%-100% " +
                             std::string(pp) + " 90 91.2 1.23 10\xB0 30' Ari 10.5 11\xB0 44' Ari 1";
    TTokenTable tokens;
    TTendencia t;
    EXPECT_FALSE(parseContactLine(line, t, tokens)) << pp;
  }
}

TEST(ContactFile, LinesThatBreakTheTokenOrderAreRefused) {
  // In order, these have month 13 in the date, a label without its number, one space instead of
  // two before the band, a non-numeric orb and a line cut short after the first position.
  const char* bad[] = {
      "2024 1 1 2024-13-01 012:Sol(90\xB0)Mar Sol Mar 87.35%  80%-100% 4.37 90 91.2 1.23 10\xB0 "
      "30' Ari 10.5 11\xB0 44' C\xE1n 101.7",
      "2024 1 1 2024-01-01 Sol(90\xB0)Mar Sol Mar 87.35%  80%-100% 4.37 90 91.2 1.23 10\xB0 30' "
      "Ari 10.5 11\xB0 44' C\xE1n 101.7",
      "2024 1 1 2024-01-01 012:Sol(90\xB0)Mar Sol Mar 87.35% 80%-100% 4.37 90 91.2 1.23 10\xB0 "
      "30' Ari 10.5 11\xB0 44' C\xE1n 101.7",
      "2024 1 1 2024-01-01 012:Sol(90\xB0)Mar Sol Mar 87.35%  80%-100% x 90 91.2 1.23 10\xB0 30' "
      "Ari 10.5 11\xB0 44' C\xE1n 101.7",
      "2024 1 1 2024-01-01 012:Sol(90\xB0)Mar Sol Mar 87.35%  80%-100% 4.37 90 91.2 1.23 10\xB0",
  };
  for (const char* line : bad) {
    TTokenTable tokens;
    TTendencia t;
    EXPECT_FALSE(parseContactLine(line, t, tokens)) << line;
  }
}

}  // namespace
}  // namespace morvelt
