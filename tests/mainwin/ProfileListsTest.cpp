/*
 * Exercises TProfileLists on its own, with no file or window: adding lists, the five-list limit,
 * calculating with a per-record loader and a progress callback, renaming, deleting the loaded
 * list, and the fixed texts it builds. calculate calls the loader once per id in list order, then
 * reports a percent that may stop the run. Only a run that finishes marks the list calculated, and
 * that mark decides whether its text starts with "*".
 */
#include <gtest/gtest.h>

#include "mainwin/ProfileLists.h"

namespace morvelt {
namespace {

TEST(ProfileLists, AddKeepsOnlyRealRecordsAndRefusesASixth) {
  TProfileLists p;
  // Ids 0 and -1 are dropped, leaving 2 records. add returns the index, while number counts from
  // 1.
  EXPECT_EQ(p.add("Familia", {0, 4, 7, -1}), 0);
  EXPECT_EQ(p.at(0).count(), 2);
  EXPECT_EQ(p.at(0).number, 1);
  EXPECT_EQ(p.at(0).text, "  Familia. [2]");
  for (int i = 1; i < 5; ++i) EXPECT_EQ(p.add("L" + std::to_string(i), {1}), i);
  EXPECT_TRUE(p.full());
  // A sixth add returns -1 and leaves the size at 5.
  EXPECT_EQ(p.add("Sexta", {1}), -1);
  EXPECT_EQ(p.size(), 5);
  EXPECT_EQ(TProfileLists::fullText(), "Las 5 listas han sido asignadas");
}

TEST(ProfileLists, CalculateRunsEveryRecordInOrderWithTheBar) {
  TProfileLists p;
  p.add("Amigos", {5, 9, 2});
  std::vector<std::int32_t> seen;
  std::vector<int> bar;
  p.calculate(
      0,
      [&](TDataRegistro& s, std::int32_t id) {
        seen.push_back(id);
        // The loader overwrites the id, yet records[1] still reads 9 below, so the list restores
        // each record's id after loading it.
        s.data.id = -1;  // a load replaces the whole subject
        s.data.displayName = "n" + std::to_string(id);
      },
      [&](int percent) {
        bar.push_back(percent);
        return true;
      });
  EXPECT_EQ(seen, (std::vector<std::int32_t>{5, 9, 2}));
  // Percents are index × 100 / count in integers: 0, 100/3 = 33, 200/3 = 66.
  EXPECT_EQ(bar, (std::vector<int>{0, 33, 66}));
  EXPECT_TRUE(p.at(0).calculated);
  EXPECT_EQ(p.at(0).text, "* Amigos. [3]");
  EXPECT_EQ(p.at(0).records[1]->data.id, 9);
  p.rename(0, "Colegas");
  EXPECT_EQ(p.at(0).text, "* Colegas. [3]");
  EXPECT_EQ(TProfileLists::captionText(p.at(0)), "Colegas. 3 registros");
}

TEST(ProfileLists, StoppedCalculationStaysUncalculated) {
  TProfileLists p;
  p.add("A", {1, 2, 3});
  int calls = 0;
  p.calculate(
      0, [&](TDataRegistro&, std::int32_t) { ++calls; }, [](int) { return false; });
  // The loader ran once, so the percent is reported after each load, and false stops the run
  // before the next record.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(p.at(0).calculated);
  p.rename(0, "B");
  // The uncalculated text after a rename starts with a single space.
  EXPECT_EQ(p.at(0).text, " B. [3]");
}

TEST(ProfileLists, DeletingTheLoadedListUnloadsIt) {
  TProfileLists p;
  p.add("A", {1});
  p.add("B", {2});
  p.add("C", {3});
  p.setLoaded(2);
  p.remove(0);
  // Removing an earlier list shifts the loaded index from 2 to 1, and it still points at C.
  EXPECT_EQ(p.loaded(), 1);
  EXPECT_EQ(p.loadedIds(), (std::vector<std::int32_t>{3}));
  p.remove(1);
  // Removing the loaded list itself leaves no list loaded.
  EXPECT_EQ(p.loaded(), -1);
  EXPECT_TRUE(p.loadedIds().empty());
}

TEST(ProfileLists, Texts) {
  EXPECT_EQ(TProfileLists::calcTitle(12), "Calculando parámetros astrológicos de 12 registros.");
  // 125042 ms = 2 min (120000 ms) + 5 s + 42 ms.
  EXPECT_EQ(TProfileLists::timingText(3, std::chrono::milliseconds(125'042)),
            "Parámetros astrológicos para 3 registros calculados 2 minutos 5 segundos 42 "
            "milisegundos !");
  TProfileObject l;
  l.text = "  Familia. [2]";
  EXPECT_EQ(TProfileLists::deleteQuestion(l),
            "¿Deseas eliminar la lista de parámetros \"  Familia. [2]\" ?");
}

}  // namespace
}  // namespace morvelt
