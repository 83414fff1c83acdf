/*
 * Checks the chart data model. It covers the defaults of a fresh TDataRegistro, the name tables
 * for items, signs and house systems, and the casasArmc pointers that alias casas. It also covers
 * assign, which copies values while every object keeps its address, and the day-number calendar,
 * in which negative numbers still count the time of day forward.
 */
#include <gtest/gtest.h>

#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/HouseSystems.h"
#include "core/Items.h"
#include "core/Signs.h"

using namespace morvelt;

TEST(Model, FreshSubjectIsEmptyWithAllItemsAtZero) {
  TDataRegistro r;
  // A fresh record has id -1 and the placeholder name, its event takes kNewEventId, and each item
  // slot knows its own index and abbreviation.
  EXPECT_EQ(r.data.id, -1);
  EXPECT_EQ(r.data.displayName, "[ - ]");
  EXPECT_EQ(r.evento.id, kNewEventId);
  for (int i = 0; i < kItemCount; ++i) {
    EXPECT_EQ(r.astro().planetas[i].index, i);
    EXPECT_EQ(r.astro().planetas[i].lon, 0.0);
    EXPECT_EQ(r.astro().planetas[i].abbr, itemAbbr(i));
  }
}

TEST(Model, NamesThatAreEasyToGetWrong) {
  EXPECT_EQ(itemAbbr(5), "Júp");
  EXPECT_EQ(itemName(21), "Nodo Sur");
  EXPECT_EQ(itemName(22), "Nod Sur V");
  // The second argument picks another table of names, as the German and French results show.
  // houseSystemByName returns the index into kHouseSystems.
  EXPECT_EQ(itemName(22, 5), "W Südknoten");
  EXPECT_EQ(signName(10, 2), "Verseau");
  EXPECT_EQ(signAbbr(2), "Gém");
  EXPECT_EQ(kHouseSystems[6].name, "Vehlow(Asc.Med)");
  EXPECT_EQ(houseSystemByName("Krusinski-Pisa"), 13);
  EXPECT_EQ(dynamicMethodByName("Divisional"), kDivisionalMethod);
}

TEST(Model, ArmcHouseListSeesTheSameCusps) {
  TDataRegistro r;
  // casasArmc holds pointers into casas, so a cusp written through one list is seen in the other.
  r.astro().casasArmc[4]->lon = 123.5;
  EXPECT_EQ(r.astro().casas[4].lon, 123.5);
}

TEST(Model, AssignCopiesValuesButKeepsIdentities) {
  TDataRegistro a, b;
  a.data.id = 7;
  a.data.displayName = "Ada Lovelace";
  a.evento.dateEvento = -1.25;
  a.astro().planetas[3].lon = 77.0;
  a.astro().casas[9].lon = 270.0;
  const TPlaneta* itemBefore = &b.astro().planetas[3];
  const TDataAstro* chartBefore = &b.astro();
  // assign copies the values, but b's chart and items stay at their addresses, and b's casasArmc
  // still points into b's own casas.
  b.assign(a);
  EXPECT_EQ(b.data.displayName, "Ada Lovelace");
  EXPECT_EQ(b.evento.dateEvento, -1.25);
  EXPECT_EQ(&b.astro(), chartBefore);
  EXPECT_EQ(&b.astro().planetas[3], itemBefore);
  EXPECT_EQ(b.astro().planetas[3].lon, 77.0);
  EXPECT_EQ(b.astro().casasArmc[9]->lon, 270.0);
  EXPECT_EQ(b.astro().casasArmc[9], &b.astro().casas[9]);
}

TEST(DayNumber, NegativeDatesCountTheTimeForward) {
  struct Case {
    double value;
    TCivilDateTime civil;
  };
  // Day 0 is 30 Dec 1899 at midnight. In -1.25 the whole part counts one day back, but the .25 is
  // time forward from that midnight, so it means 29 Dec 06:00 and not 18:00.
  const Case cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0, 0}},     {-1.25, {1899, 12, 29, 6, 0, 0, 0}},
      {-700.75, {1898, 1, 29, 18, 0, 0, 0}}, {2.5, {1900, 1, 1, 12, 0, 0, 0}},
      {45658.5, {2025, 1, 1, 12, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TCivilDateTime d = decodeDayNumber(c.value);
    EXPECT_EQ(d.year, c.civil.year) << c.value;
    EXPECT_EQ(d.month, c.civil.month) << c.value;
    EXPECT_EQ(d.day, c.civil.day) << c.value;
    EXPECT_EQ(d.hour, c.civil.hour) << c.value;
    EXPECT_DOUBLE_EQ(encodeDayNumber(c.civil), c.value);
  }
}

TEST(DayNumber, AddingDaysCrossesTheDayZeroBoundary) {
  // 29 Dec 18:00 encodes as -1.75. A plain sum with 0.5 would give -1.25, which is 29 Dec 06:00.
  // addDays must reach 30 Dec 06:00 and come back again.
  const double before = encodeDayNumber({1899, 12, 29, 18, 0, 0, 0});
  const double after = addDays(before, 0.5);
  TCivilDateTime d = decodeDayNumber(after);
  EXPECT_EQ(d.day, 30);
  EXPECT_EQ(d.hour, 6);
  EXPECT_DOUBLE_EQ(addDays(after, -0.5), before);
}

TEST(Model, NewEventTakesTheDefaultsAndDropsMilliseconds) {
  const double now = encodeDayNumber({2026, 12, 13, 18, 30, 15, 640});
  // The arguments are person 12, place 44 and zone -3. The id -100 marks the event as new. The 640
  // ms are dropped rather than rounded, so the seconds stay at 15.
  TEvento e = newEvento(12, 44, -3.0, now);
  EXPECT_EQ(e.id, -100);
  EXPECT_EQ(e.idLugarGeo, 44);
  EXPECT_EQ(e.idPersona, 12);
  EXPECT_EQ(e.tz, -3.0);
  EXPECT_EQ(decodeDayNumber(e.dateEvento).msec, 0);
  EXPECT_EQ(decodeDayNumber(e.dateEvento).second, 15);
  EXPECT_EQ(e.isNatal, 0);
  EXPECT_EQ(e.isUT, 1);
  EXPECT_EQ(e.isAC, 1);
}
