/*
 * Checks the record list against a small records file that the fixture writes: five people with
 * one odd character each in their names, listed by name after the "[ Ahora ]" row. The tests drive
 * the name, group and sex filters and check the rows, the info line and the picker values written
 * back to the settings. Further tests cover the selection and the chart slots, group assignment
 * and deletion, with answers queued in the recorded messages, and re-read the file through a
 * second store to see the change. Free tests cover an empty file, a missing path, the examples
 * file, the cut file label and the info-line format.
 */
#include <gtest/gtest.h>

#include "common/RecordedMessages.h"
#include "core/Settings.h"
#include "mainwin/RecordList.h"
#include "tests/records_ui/RecordsFile.h"

namespace morvelt {
namespace {

using testing::TRecordsFile;

// Takes every row in grid order, so the first name is always the "[ Ahora ]" entry whenever the
// list has records.
std::vector<std::string> names(const TRecordList& l) {
  std::vector<std::string> n;
  for (const TGridRow& r : l.rows()) n.push_back(r.fullName);
  return n;
}

// The person helper's third argument is the group and the fourth is the sex code. The tests read 1
// as male, 0 as female and -1 as neither: kMale finds only Carlos, kNone only Darío.
class RecordListTest : public ::testing::Test {
 protected:
  RecordListTest() {
    // The apostrophe, the percent sign and the accents are there so that the name filter can be
    // shown to match them as plain characters.
    ana = file.person("Ana", "O'Brien", 3, 0);
    bea = file.person("Beatriz", "100% Núñez", 10, 0);
    carlos = file.person("Carlos", "Pérez", 2, 1);
    dario = file.person("Darío", "Ruiz", 0, -1);
    eva = file.person("Eva", "Ibáñez", 3, 0);
    // Ana gets two events, which the deletion question later counts as "2 eventos".
    file.event(ana);
    file.event(ana);
    // The helper's store is closed before the list opens the same path through its own store.
    file.closeStore();
    // The result is not checked here; OpenListsEveryoneAfterTheNowEntry asserts isOpen instead.
    list.openFile(file.path, TResetKind::kFull);
  }

  TRecordsFile file;
  TRecordedMessages messages;
  TSettingsData settings;
  // Members are built in declaration order, so messages and store exist before the list that takes
  // them by reference.
  TRecordsStore store{&messages};
  TRecordList list{store, messages, settings};
  // Filled in the constructor body, after the file member exists; 0 until then.
  std::int32_t ana = 0, bea = 0, carlos = 0, dario = 0, eva = 0;
};

// The "[ Ahora ]" row has id 0 and group -1. It is not counted in the info line: 5 people shown
// out of 5 gives 100.00%.
TEST_F(RecordListTest, OpenListsEveryoneAfterTheNowEntry) {
  ASSERT_TRUE(list.isOpen());
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Ana O'Brien", "Beatriz 100% Núñez",
                                                   "Carlos Pérez", "Darío Ruiz", "Eva Ibáñez"}));
  EXPECT_EQ(list.rows().front().id, 0);
  EXPECT_EQ(list.rows().front().group, -1);
  EXPECT_EQ(list.infoLine(), "5 : 5  (100.00%)");
  // Opening a file records its path in the settings.
  EXPECT_EQ(settings.FileZKD, file.path);
}

// The expected names leave out "[ Ahora ]", which the test puts in front itself.
struct TNameCase {
  const char* nombre;
  const char* apellido;
  std::vector<std::string> expected;
};

// Gives each parameter case a readable name in gtest failure output.
void PrintTo(const TNameCase& c, std::ostream* os) {
  *os << "nombre '" << c.nombre << "' apellido '" << c.apellido << "'";
}

class NameFilterTest : public RecordListTest, public ::testing::WithParamInterface<TNameCase> {};

// The surname is set too, even when empty, so each case fully replaces the filter.
TEST_P(NameFilterTest, NamesAreTakenLiterally) {
  list.filter().nombre = GetParam().nombre;
  list.filter().apellido = GetParam().apellido;
  list.runQuery();
  std::vector<std::string> expected{"[ Ahora ]"};
  expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
  EXPECT_EQ(names(list), expected);
}

// "%" finds only Beatriz, because hers is the only name with a percent sign. "_" finds nobody,
// because no name has an underscore. The quote-and-semicolon text finds nobody and leaves the
// table usable. "a" with "ez" keeps three people: Ana and Darío have no "ez" in their surnames.
INSTANTIATE_TEST_SUITE_P(
    Quotes, NameFilterTest,
    ::testing::Values(TNameCase{"", "O'B", {"Ana O'Brien"}},
                      TNameCase{"", "100%", {"Beatriz 100% Núñez"}},
                      TNameCase{"", "%", {"Beatriz 100% Núñez"}},
                      TNameCase{"", "Núñ", {"Beatriz 100% Núñez"}},
                      TNameCase{"río", "", {"Darío Ruiz"}},
                      TNameCase{"a", "ez", {"Beatriz 100% Núñez", "Carlos Pérez", "Eva Ibáñez"}},
                      TNameCase{"'; drop table personas; --", "", {}}, TNameCase{"_", "", {}}));

// With one typed character the list stays at all six rows. The second character runs the query.
// clearNames brings back everyone.
TEST_F(RecordListTest, OneCharacterDoesNotQueryTheSecondDoes) {
  list.filter().nombre = "E";
  list.nameChanged();
  EXPECT_EQ(list.rows().size(), 6u);
  list.filter().nombre = "Ev";
  list.nameChanged();
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Eva Ibáñez"}));
  list.clearNames();
  EXPECT_EQ(list.rows().size(), 6u);
}

TEST_F(RecordListTest, GroupPickersWithNegation) {
  // Pickers on 3, [*], 3, 10, [*] with "not": where ismain not in (3,3,10).
  list.filter().groupPickers = {4, 0, 4, 11, 0};
  // groups() drops the [*] pickers, subtracts one from the rest and keeps duplicates: 4, 0, 4, 11,
  // 0 gives 3, 3, 10.
  EXPECT_EQ(list.filter().groups(), (std::vector<std::int32_t>{3, 3, 10}));
  list.filter().groupNot = true;
  list.runQuery();
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Carlos Pérez", "Darío Ruiz"}));
  // Carlos (group 2) and Darío (group 0) are outside 3 and 10: 2 of 5 records is 40.00%.
  EXPECT_EQ(list.infoLine(), "2 : 5  (40.00%)");
  // The settings keep the raw picker values (4, not group 3). The fifth picker is not checked
  // here.
  EXPECT_EQ(settings.FT1, 4);
  EXPECT_EQ(settings.FT2, 0);
  EXPECT_EQ(settings.FT3, 4);
  EXPECT_EQ(settings.FT4, 11);

  // Without "not", groups 3 and 10 keep Ana, Eva and Beatriz.
  list.filter().groupNot = false;
  list.runQuery();
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Ana O'Brien", "Beatriz 100% Núñez",
                                                   "Eva Ibáñez"}));
}

// Picker 3 means group 2, which would leave Ana out. She is listed anyway because a typed name
// makes the query ignore the pickers, and FT1 stays at the 0 set just before.
TEST_F(RecordListTest, TypedNamesIgnoreGroupsAndLeaveTheirSettings) {
  settings.FT1 = 0;
  list.filter().groupPickers = {3, 0, 0, 0, 0};
  list.filter().nombre = "Ana";
  list.runQuery();
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Ana O'Brien"}));
  EXPECT_EQ(settings.FT1, 0);
}

TEST_F(RecordListTest, SexRadiosStillApplyWithNames) {
  list.filter().sex = TSexFilter::kMale;
  list.runQuery();
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Carlos Pérez"}));
  list.filter().sex = TSexFilter::kNone;
  list.runQuery();
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Darío Ruiz"}));
  // Carlos has an "a" in his name but is cut by the sex filter; Darío has no "a" in "Darío" and
  // his sex code is -1.
  list.filter().sex = TSexFilter::kFemale;
  list.filter().nombre = "a";
  list.runQuery();
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Ana O'Brien", "Beatriz 100% Núñez",
                                                   "Eva Ibáñez"}));
}

// After a narrowed query, resetFilter lists all six rows again and puts FT1 back to 0.
TEST_F(RecordListTest, ResetShowsEveryone) {
  list.filter().groupPickers = {4, 0, 0, 0, 0};
  list.filter().sex = TSexFilter::kMale;
  list.runQuery();
  list.resetFilter();
  EXPECT_EQ(list.rows().size(), 6u);
  EXPECT_EQ(settings.FT1, 0);
}

// Row 0 is "[ Ahora ]", which is never a record, so toggling it selects nothing.
TEST_F(RecordListTest, SelectionToggleSkipsTheNowEntryAndSortsByBytes) {
  list.toggleSelection(0);
  EXPECT_TRUE(list.selection().empty());
  list.toggleSelection(5);  // Eva
  list.toggleSelection(2);  // Beatriz
  ASSERT_EQ(list.selection().size(), 2u);
  // Eva was toggled first, but Beatriz comes first because the selection is kept sorted by name
  // bytes.
  EXPECT_EQ(list.selection()[0].fullName, "Beatriz 100% Núñez");
  EXPECT_TRUE(list.rows()[5].marked);
  list.toggleSelection(5);
  EXPECT_EQ(list.selection().size(), 1u);
  EXPECT_FALSE(list.rows()[5].marked);

  // The selection view has no "[ Ahora ]" row. Its info line counts 1 selected out of 5 records.
  list.setShowSelection(true);
  EXPECT_EQ(list.source(), TGridSource::kSelection);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Beatriz 100% Núñez"}));
  EXPECT_EQ(list.infoLine(), "1 : 5  (20.00%)");
  list.toggleSelection(0);  // ignored while "[ ]" is down
  EXPECT_EQ(list.selection().size(), 1u);
}

// selectAll takes only the three listed women, not the "[ Ahora ]" row.
TEST_F(RecordListTest, SelectAllAndSelectNoneKeepSlotMembers) {
  list.filter().sex = TSexFilter::kFemale;
  list.runQuery();
  list.selectAll();
  EXPECT_EQ(list.selection().size(), 3u);
  // Putting Beatriz in slot index 2 makes her a slot member. selectNone keeps her, and her mark
  // reads "[C]", while Ana's reads "[ ]".
  list.chartSlots()[2] = bea;
  list.selectNone();
  ASSERT_EQ(list.selection().size(), 1u);
  EXPECT_EQ(list.selection()[0].id, bea);
  EXPECT_EQ(list.markText(bea), "[C]");
  EXPECT_EQ(list.markText(ana), "[ ]");
}

// The empty grid still has one row, with id -1. This tells it apart from the "[ Ahora ]" row,
// whose id is 0.
TEST_F(RecordListTest, EmptySelectionShowsTheEmptyGrid) {
  list.setShowSelection(true);
  EXPECT_TRUE(list.gridIsEmpty());
  EXPECT_EQ(list.rows().front().id, -1);
}

// Row 3 is Carlos in name order. With one highlighted row no question is asked, and a second store
// reading the file sees group 7.
TEST_F(RecordListTest, GroupForOneRowAsksNothing) {
  list.highlight(3);  // Carlos
  list.assignGroup(7);
  EXPECT_TRUE(messages.asked.empty());
  EXPECT_EQ(list.findRecord(carlos)->group, 7);
  TRecordsStore check;
  check.open(file.path);
  EXPECT_EQ(check.personaRow(carlos)->isMain, 7);
}

// Acting on all listed rows asks one question; Carlos, outside the female filter, keeps group 2,
// and the record total is unchanged.
TEST_F(RecordListTest, GroupForAllListedRowsAsksOnceAndSkipsTheNowEntry) {
  list.filter().sex = TSexFilter::kFemale;
  list.runQuery();
  list.setActOnAll(true);
  messages.answers = {true};
  list.assignGroup(12);
  ASSERT_EQ(messages.asked.size(), 1u);
  // Counted by people: "[ Ahora ]" is listed but is no record.
  EXPECT_EQ(messages.asked[0], "Desea agregar el grupo 12 a los 3 registros listados?");
  for (const std::int32_t id : {ana, bea, eva}) EXPECT_EQ(list.findRecord(id)->group, 12);
  EXPECT_EQ(list.findRecord(carlos)->group, 2);
  EXPECT_EQ(list.totalCount(), 5);
}

// The first "yes" and second "no" leave the total at 5. The question shows the name in capitals
// with the event count, and the second question repeats it after "Confirma!\r".
TEST_F(RecordListTest, DeleteOneRecordAsksTwiceWithItsEvents) {
  list.highlight(1);  // Ana, two events
  messages.answers = {true, false};
  list.deleteRecords();
  ASSERT_EQ(messages.asked.size(), 2u);
  const std::string q =
      "¿Deseas eliminar el registro \"ANA O'BRIEN\"?\rEste registro tiene 2 eventos asociados.";
  EXPECT_EQ(messages.asked[0], q);
  EXPECT_EQ(messages.asked[1], "Confirma!\r" + q);
  EXPECT_EQ(list.totalCount(), 5);

  // Two "yes" answers delete Ana, and the second store finds none of her events left.
  list.highlight(1);
  messages.answers = {true, true};
  list.deleteRecords();
  EXPECT_EQ(list.totalCount(), 4);
  EXPECT_EQ(list.findRecord(ana), nullptr);
  TRecordsStore check;
  check.open(file.path);
  EXPECT_EQ(check.eventCount(ana), 0);
}

// "ez" lists Beatriz, Carlos and Eva. Row 1 is selected first, so the test can see the selection
// emptied once the listed records are gone.
TEST_F(RecordListTest, DeleteAllListedRowsAsksTwice) {
  list.filter().apellido = "ez";
  list.runQuery();
  list.toggleSelection(1);
  list.setActOnAll(true);
  messages.answers = {true, true};
  list.deleteRecords();
  ASSERT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(messages.asked[1],
            "CONFIRMA !\r¿Deseas eliminar TODOS LOS REGISTROS VISUALIZADOS?\rLos 3 registros "
            "listados y los eventos asociados a cada registro?");
  EXPECT_EQ(list.totalCount(), 2);
  EXPECT_TRUE(list.selection().empty());
  // Only "[ Ahora ]" is left listed: nothing more to delete, and nothing is asked.
  EXPECT_FALSE(list.gridHasRecords());
  // With only "[ Ahora ]" left in the list, a second delete returns before asking anything.
  messages.asked.clear();
  list.deleteRecords();
  EXPECT_TRUE(messages.asked.empty());
}

// The record is inserted through another store, so the list learns of it only through
// recordCreated.
TEST_F(RecordListTest, NewRecordIsFoundByTheFilter) {
  TRecordsStore other;
  other.open(file.path);
  TPersonaRow r;
  r.nombre = "Zoé";
  r.apellido = "D'Arc";
  r.isMain = 6;
  const std::int32_t id = other.insertPersona(r);
  other.close();
  list.filter().sex = TSexFilter::kMale;
  list.recordCreated(id);
  // recordCreated widens the sex filter to all and puts the new first name in the name filter. It
  // sets the first picker to group 6 plus one, so the list shows just Zoé.
  EXPECT_EQ(list.filter().sex, TSexFilter::kAll);
  EXPECT_EQ(list.filter().nombre, "Zoé");
  EXPECT_EQ(list.filter().groupPickers, (std::array<int, 5>{7, 0, 0, 0, 0}));
  EXPECT_EQ(names(list), (std::vector<std::string>{"[ Ahora ]", "Zoé D'Arc"}));
  EXPECT_EQ(list.totalCount(), 6);
}

// An empty file gives the short "0:0 0%" form and leaves only the id-0 "[ Ahora ]" row.
TEST(RecordListFile, EmptyFileReadsZero) {
  TRecordsFile file;
  file.closeStore();
  TRecordedMessages messages;
  TSettingsData settings;
  TRecordsStore store{&messages};
  TRecordList list{store, messages, settings};
  ASSERT_TRUE(list.openFile(file.path, TResetKind::kLight));
  EXPECT_EQ(list.infoLine(), "0:0 0%");
  EXPECT_EQ(list.rows().size(), 1u);
  EXPECT_EQ(list.rows()[0].id, 0);
}

// A path in a directory that does not exist makes openFile return false without showing a message,
// and the grid falls back to its empty state.
TEST(RecordListFile, MissingFileClosesWithoutMessage) {
  TRecordedMessages messages;
  TSettingsData settings;
  TRecordsStore store{&messages};
  TRecordList list{store, messages, settings};
  EXPECT_FALSE(list.openFile("/nonexistent/dir/x.zkd", TResetKind::kLight));
  EXPECT_FALSE(list.isOpen());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(list.gridIsEmpty());
}

// A file with the examples file's name opens, but editing records is refused, with exactly one
// question carrying kExamplesRefusal.
TEST(RecordListFile, ExamplesFileRefusesEntryWithTheLink) {
  TRecordsFile file("Ejemplos_Tundrel_v.02.zkd");
  file.closeStore();
  TRecordedMessages messages;
  TSettingsData settings;
  TRecordsStore store{&messages};
  TRecordList list{store, messages, settings};
  list.openFile(file.path, TResetKind::kLight);
  EXPECT_FALSE(list.mayEditRecords());
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(messages.asked[0], kExamplesRefusal);
}

struct TLabelCase {
  std::string name;
  std::string label;
};

void PrintTo(const TLabelCase& c, std::ostream* os) { *os << c.name; }

class FileLabelTest : public ::testing::TestWithParam<TLabelCase> {};

// Only the file name is shown. Names up to 33 characters stay whole; longer ones keep their first
// 33 characters, then "...", then ".zkd". Each "ñ" takes two bytes, yet the 33-character "ñ" name
// stays whole, so the length counts characters, not bytes.
TEST_P(FileLabelTest, CutAfter33Characters) {
  EXPECT_EQ(fileLabelText("/home/u/Documents/Tundrel/" + GetParam().name), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FileLabelTest,
                         ::testing::Values(TLabelCase{"Ejemplos_Tundrel_v.02.zkd",
                                                      "Ejemplos_Tundrel_v.02.zkd"},
                                           TLabelCase{"abcdefghijklmnopqrstuvwxyz012.zkd",
                                                      "abcdefghijklmnopqrstuvwxyz012.zkd"},
                                           TLabelCase{"abcdefghijklmnopqrstuvwxyz0123.zkd",
                                                      "abcdefghijklmnopqrstuvwxyz0123.zk....zkd"},
                                           TLabelCase{"ñañañañañañañañañañañañañañañ.zkd",
                                                      "ñañañañañañañañañañañañañañañ.zkd"},
                                           TLabelCase{"ñañañañañañañañañañañañañañañ0.zkd",
                                                      "ñañañañañañañañañañañañañañañ0.zk....zkd"}));

// A zero total gives the short form. Otherwise the percentage has two decimals: 1 of 3 gives
// 33.33.
TEST(InfoLine, Percentages) {
  EXPECT_EQ(infoLineText(0, 0), "0:0 0%");
  EXPECT_EQ(infoLineText(1, 3), "1 : 3  (33.33%)");
  EXPECT_EQ(infoLineText(0, 7), "0 : 7  (0.00%)");
}

}  // namespace
}  // namespace morvelt
