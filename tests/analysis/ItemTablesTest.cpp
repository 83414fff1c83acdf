// "Detalles" and "Speculum" rows of a known chart.

#include <gtest/gtest.h>

#include "analysis/ItemTables.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

TEST(Detalles, OneRowPerShownItemThenTheCusps) {
  TKnownCharts k;
  TViewList list = makeViewList(0);
  list[kSol].shown = list[kMarte].shown = true;
  TDetallesOptions o;
  o.cusps = true;
  // Two shown items with cusps on give two item rows, then one row per house.
  const auto rows = detallesRows(k.app.rx1, list, o);
  ASSERT_EQ(rows.size(), 2u + 12u);
  // The item column puts the name between Roman house lists, "X, IX" before it and "XI" after. The
  // same lists appear in Arabic as "10,9" and "11" in the CSV.
  EXPECT_EQ(rows[0].item, "X, IX Sol XI");
  EXPECT_EQ(rows[0].pos, "84° 32' 22\"");
  EXPECT_EQ(rows[0].sigDecDod, "Gém,Acu,Pis");
  // The split reads 57.02% to Géminis and 7.55% to Cáncer.
  EXPECT_EQ(rows[0].dist, "57.02% Gém- : 7.55% Cán+");
  EXPECT_EQ(rows[1].item, "XII Marte III, VII, VIII");
  EXPECT_EQ(rows[2].item, "Casa I. Virgo, Libra");
  EXPECT_EQ(rows[3].item, "Casa II. Libra");
  // Cusp rows name the house and its signs, and leave the split empty.
  EXPECT_TRUE(rows[2].dist.empty());
}

TEST(Detalles, PositionFormatsAndModes) {
  TKnownCharts k;
  TViewList list = makeViewList(1);
  TDetallesOptions o;
  o.circle = false;
  o.format = 2;
  o.roman = false;
  // Format 2 gives the degree and minute within the sign, and Arabic house numbers when roman is
  // false. Format 1 gives the in-sign degree as a decimal.
  EXPECT_EQ(detallesRows(k.app.rx1, list, o)[0].pos, "24° 32'");
  EXPECT_EQ(detallesRows(k.app.rx1, list, o)[0].item, "10, 9 Sol 11");
  o.format = 1;
  EXPECT_EQ(detallesRows(k.app.rx1, list, o)[0].pos, "24.5393");
  EXPECT_EQ(positionFormatCaption(3), "° ' \" ,##");
}

TEST(Speculum, CoordinatesOfTheShownItems) {
  TKnownCharts k;
  TViewList list = makeViewList(1);
  // One shown item gives one row of speculum columns.
  const auto rows = speculumRows(k.app.rx1, list);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Sol");
  EXPECT_EQ(rows[0][1], "84° 32' 22\"");
  // DMO, PHI and AO/DO belong to the sky: a Placidus chart shows them too.
  EXPECT_FALSE(rows[0][5].empty() || rows[0][6].empty() || rows[0][7].empty());
  // Column 7 ends in "(AO)" or "(DO)", four characters long.
  const std::string half = rows[0][7].substr(rows[0][7].size() - 4);
  EXPECT_TRUE(half == "(AO)" || half == "(DO)") << rows[0][7];
  EXPECT_EQ(speculumCaption(k.app.rx1), "junio 15 de 1980, domingo, 14:30:00");
}

TEST(HouseLists, RomanOnRequest) {
  EXPECT_EQ(houseListText("1, 10, 4", true), "I, X, IV");
  EXPECT_EQ(houseListText("1, 10, 4", false), "1, 10, 4");
  // Each number in the list becomes its Roman form when requested, and an empty list stays empty.
  EXPECT_EQ(houseListText("", true), "");
}

}  // namespace
}  // namespace morvelt::testing
