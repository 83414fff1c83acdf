// Synastry of a main record with a list: which records are taken, the search over the contacts,
// the tallies, the orders and the cell texts.

#include <gtest/gtest.h>

#include <algorithm>

#include "ProfileCharts.h"
#include "profiles/Brisolde.h"
#include "profiles/Synastry.h"

namespace morvelt::testing_profiles {
namespace {

// Every main item and cusp, record item and cusp, and aspect kind switched on; tests narrow it
// from here.
TContactFilter everything() {
  TContactFilter f;
  f.main.items.fill(true);
  f.main.cusps.fill(true);
  f.records.items.fill(true);
  f.records.cusps.fill(true);
  f.kinds.fill(true);
  return f;
}

class Synastry : public ::testing::Test {
 protected:
  // The list holds a copy of the main chart with the same id 7 at position 1, between records 1
  // and 3, so the Excluir, Unicamente and Incluir rules have something to act on.
  void SetUp() override {
    main = chartOf(7, "Main", {0, 90, 120, 200, 300, 15, 45});
    list.push_back(chartOf(1, "Uno", {0, 60, 180, 240, 10}));
    list.push_back(chartOf(7, "Main", {0, 90, 120, 200, 300, 15, 45}));
    list.push_back(chartOf(3, "Tres", {30, 150, 210, 270, 330}));
  }
  // Every cross and natal aspect kind gets an orb of 3°, and a single thread unless told
  // otherwise.
  TSynastryInput input(TSynastryMode mode, TMainRule rule, int threads = 1) {
    TSynastryInput in;
    in.mode = mode;
    in.rule = rule;
    in.mainId = 7;
    in.main = &main->astro();
    in.records = pointers(list);
    for (auto& k : in.crossSet) k.orb = 3.0;
    for (auto& k : in.natalSet) k.orb = 3.0;
    in.threads = threads;
    return in;
  }
  std::unique_ptr<TDataRegistro> main;
  std::vector<std::unique_ptr<TDataRegistro>> list;
};

TEST_F(Synastry, ExcluirLeavesTheMainRecordOutOfContactsAndTallyRows) {
  // With kExcluir every contact runs from the main record (idA 7) to a list record other than id
  // 7, as a kNatalDin combination, with contacts in list-position order.
  const TSynastryResult r = computeSynastry(input(kMainToList, kExcluir));
  EXPECT_TRUE(r.complete);
  EXPECT_TRUE(r.mainInList);
  ASSERT_FALSE(r.contacts.empty());
  for (const TContact& c : r.contacts) {
    EXPECT_NE(c.idB, 7);
    EXPECT_EQ(c.idA, 7);
    EXPECT_EQ(c.aspect.combination, kNatalDin);
  }
  EXPECT_TRUE(
      std::is_sorted(r.contacts.begin(), r.contacts.end(),
                     [](const TContact& a, const TContact& b) { return a.position < b.position; }));
  // The model's tally rows follow the mode: main-to-list drops position 1, the main record's copy,
  // while each-of-list keeps all three positions.
  TBrisolde b;
  TSettings settings;
  b.loadList("L", pointers(list), settings);
  b.setMainRecord(*main);
  b.mode = kMainToList;
  EXPECT_EQ(b.tallyPositions(), (std::vector<int>{0, 2}));
  b.mode = kEachOfList;
  EXPECT_EQ(b.tallyPositions(), (std::vector<int>{0, 1, 2}));
  // A rename in the main window changes the caption, not the records.
  b.renameList("Otra");
  EXPECT_EQ(b.caption(), listCaption("Otra", b.count()));
  EXPECT_EQ(b.count(), static_cast<int>(list.size()));
  // Once the list is cleared, a rename leaves the no-list caption in place.
  b.clearList();
  b.renameList("X");
  EXPECT_EQ(b.caption(), kNoListCaption);
}

TEST_F(Synastry, UnicamenteTakesOnlyTheMainRecordItself) {
  // kUnicamente keeps only the main record's own copy (position 1, id 7); kIncluir adds records 1
  // and 3 and so gives more contacts.
  const TSynastryResult r = computeSynastry(input(kMainToList, kUnicamente));
  ASSERT_FALSE(r.contacts.empty());
  for (const TContact& c : r.contacts) {
    EXPECT_EQ(c.idB, 7);
    EXPECT_EQ(c.position, 1);
  }
  const TSynastryResult all = computeSynastry(input(kMainToList, kIncluir));
  EXPECT_GT(all.contacts.size(), r.contacts.size());
}

TEST_F(Synastry, NatalModeGivesEachRecordItsOwnAspects) {
  // Each-of-list mode pairs every record with itself, so idA equals idB and every aspect is
  // kNatalNatal.
  const TSynastryResult r = computeSynastry(input(kEachOfList, kUnicamente));
  ASSERT_FALSE(r.contacts.empty());
  for (const TContact& c : r.contacts) {
    EXPECT_EQ(c.idA, c.idB);
    EXPECT_EQ(c.aspect.combination, kNatalNatal);
  }
}

TEST_F(Synastry, ThreadsGiveTheSameContactsInTheSameOrder) {
  // Enough records that both workers take part.
  for (int i = 0; i < 60; ++i)
    list.push_back(chartOf(100 + i, "x", {i * 7.0, i * 13.0, i * 29.0, i * 3.0, i * 41.0}));
  const TSynastryResult one = computeSynastry(input(kMainToList, kIncluir, 1));
  const TSynastryResult two = computeSynastry(input(kMainToList, kIncluir, 2));
  ASSERT_EQ(one.contacts.size(), two.contacts.size());
  for (std::size_t i = 0; i < one.contacts.size(); ++i) {
    EXPECT_EQ(one.contacts[i].position, two.contacts[i].position);
    EXPECT_EQ(one.contacts[i].aspect.keyText(), two.contacts[i].aspect.keyText());
    EXPECT_EQ(one.contacts[i].aspect.strength, two.contacts[i].aspect.strength);
  }
}

TEST_F(Synastry, StoppingBetweenRecords) {
  // Two hundred records, and progress always says stop, so the result must not claim to be
  // complete.
  for (int i = 0; i < 200; ++i) list.push_back(chartOf(100 + i, "x", {i * 7.0}));
  const TSynastryResult r =
      computeSynastry(input(kMainToList, kIncluir, 2), [](int, int) { return false; });
  EXPECT_FALSE(r.complete);
}

TEST_F(Synastry, SearchSelectsBySidesAndKindsAndTallies) {
  // With everything selected the search shows every contact; it is then narrowed to the main
  // record's Sun and conjunctions only.
  const TSynastryResult r = computeSynastry(input(kMainToList, kExcluir));
  TContactFilter f = everything();
  TSearchResult all = searchContacts(r.contacts, f, 3);
  EXPECT_EQ(all.shown.size(), r.contacts.size());
  // Only the main record's Sun and conjunctions.
  f.main.items.fill(false);
  f.main.cusps.fill(false);
  f.main.items[kSol] = true;
  f.kinds.fill(false);
  f.kinds[kConjuncion] = true;
  const TSearchResult s = searchContacts(r.contacts, f, 3);
  ASSERT_FALSE(s.shown.empty());
  // The count and pp of the shown contacts at position 0 are summed by hand to check tally row 0
  // of the conjunction column.
  int counted = 0;
  double pp = 0;
  for (const TContact& c : s.shown) {
    EXPECT_EQ(c.aspect.kind, kConjuncion);
    const TContactSides sides = contactSides(c.aspect);
    EXPECT_FALSE(sides.mainCusp);
    EXPECT_EQ(sides.mainIndex, kSol);
    if (c.position == 0) {
      ++counted;
      pp += c.aspect.pp;
    }
  }
  EXPECT_EQ(s.tallies[0][kConjuncion].count, counted);
  EXPECT_DOUBLE_EQ(s.tallies[0][kConjuncion].pp, pp);
  EXPECT_EQ(s.tallies[1][kConjuncion].count, 0);  // the main record was excluded
}

TEST(ContactSides, ByPairType) {
  // With kItemItem, first is the main chart's item and second the record's item.
  TDataAspecto a;
  a.first = 3;
  a.second = 9;
  a.pairType = kItemItem;
  EXPECT_EQ(contactSides(a).mainIndex, 3);
  EXPECT_EQ(contactSides(a).recordIndex, 9);
  a.pairType = kItemCusp;  // a cusp of the main chart against an item of the record
  EXPECT_TRUE(contactSides(a).mainCusp);
  EXPECT_EQ(contactSides(a).mainIndex, 9);
  EXPECT_FALSE(contactSides(a).recordCusp);
  EXPECT_EQ(contactSides(a).recordIndex, 3);
  a.pairType = kItemCuspOther;
  EXPECT_FALSE(contactSides(a).mainCusp);
  EXPECT_TRUE(contactSides(a).recordCusp);
  EXPECT_EQ(contactSides(a).recordIndex, 9);
}

TEST(ContactOrder, EveryOrderWithItsTies) {
  // Builds a contact from position, kind, separation, deviation, strength and pp; the four
  // strengths 50, 80, 20, 90 are all different, so a row's strength tells which base entry it is.
  auto make = [](int pos, int kind, float sep, float dev, float str, float pp) {
    TContact c;
    c.position = pos;
    c.aspect.kind = kind;
    c.aspect.separation = sep;
    c.aspect.deviation = dev;
    c.aspect.strength = str;
    c.aspect.pp = pp;
    return c;
  };
  // Worked case: kOrderOrbeAsc sorts by deviation 0.5, 1, 1.5, 2, giving entries {1, 0, 3, 2};
  // kOrderPesoDesc sorts by pp 3, 2, 1, 0.5, giving {2, 0, 1, 3}.
  const std::vector<TContact> base{make(1, 4, 90, 1, 50, 2), make(0, 4, 120, 0.5, 80, 1),
                                   make(1, 0, 0, 2, 20, 3), make(0, 0, 120, 1.5, 90, 0.5)};
  // Expected order by the index into base.
  const std::vector<std::pair<TContactOrder, std::vector<int>>> cases{
      {kOrderRegistros, {3, 1, 0, 2}},  {kOrderAspectoAsc, {3, 2, 1, 0}},
      {kOrderAnguloDesc, {3, 1, 0, 2}}, {kOrderOrbeAsc, {1, 0, 3, 2}},
      {kOrderFuerzaDesc, {3, 1, 0, 2}}, {kOrderFuerzaAsc, {2, 0, 1, 3}},
      {kOrderPesoDesc, {2, 0, 1, 3}},   {kOrderPesoAsc, {3, 1, 0, 2}},
  };
  for (const auto& [order, expected] : cases) {
    std::vector<TContact> v = base;
    sortContacts(v, order);
    // Each row is checked by its strength, which is unique to one base entry.
    for (std::size_t i = 0; i < v.size(); ++i)
      EXPECT_EQ(v[i].aspect.strength, base[static_cast<std::size_t>(expected[i])].aspect.strength)
          << contactOrderNames()[order] << " row " << i;
  }
}

TEST(ContactRow, Texts) {
  // Record cusp 9 against the Moon; 91.5° separation prints as 91° 30' and 1.5° deviation as 1°
  // 30'.
  TContact c;
  c.idB = 42;
  c.aspect.pairType = kItemCuspOther;
  c.aspect.first = kLuna;
  c.aspect.second = 9;
  c.aspect.kind = 4;  // 90
  c.aspect.separation = 91.5f;
  c.aspect.deviation = 1.5f;
  c.aspect.orb = 3;
  c.aspect.strength = 50;
  c.aspect.pp = 0.5f;
  // With flags {false, true} the row shows the name with a leading space and "X" in column 4; with
  // {true, false} the name becomes asterisks and column 4 names the cusp as C10.
  auto row = contactRow(c, 3, "Ana Zapata", {false, true});
  EXPECT_EQ(row[0], "3");
  EXPECT_EQ(row[1], " Ana Zapata");
  EXPECT_EQ(row[2], "Luna");
  EXPECT_EQ(row[4], "X");
  EXPECT_EQ(row[5], "91° 30'");
  EXPECT_EQ(row[6], "1° 30'");
  EXPECT_EQ(row[7], "3.00");
  EXPECT_EQ(row[8], "50.00%");
  EXPECT_EQ(row[9], "0.50");
  EXPECT_EQ(row[10], "42");
  row = contactRow(c, 3, "Ana Zapata", {true, false});
  EXPECT_EQ(row[1], " * * * * * *");
  EXPECT_EQ(row[4], "C10");
  // The tally shows its pp in parentheses only when asked; a zero count gives empty text.
  EXPECT_EQ(tallyText({2, 1.5}, true), "2 (1.50)");
  EXPECT_EQ(tallyText({2, 1.5}, false), "2");
  EXPECT_EQ(tallyText({0, 0}, true), "");
}

}  // namespace
}  // namespace morvelt::testing_profiles
