// The chart slots and the refresh without windows: slots and their captions, births taken as the
// event, the radix settings and the dynamic methods, and one refresh per user action.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "mainwin/ChartSlots.h"
#include "records/LoadSubject.h"
#include "records/Pendrel.h"

namespace morvelt {
namespace {

constexpr double kNow = 45366.75;  // 15 Mar 2024 18:00

// The example records file, copied so that nothing a test does reaches the shipped one.
class ChartSlotsTest : public ::testing::Test {
 protected:
  // The order matters here. resetSettings reads matDigDefault, so the matrix is set first. The
  // list opens the copy, and at least four rows are needed because tests use rows 1 to 3. TPendrel
  // takes charts->calc(), so it is built after charts and then handed back through setPendrel.
  // fileOpened is called last, once the Pendrel, Kestrane and Nocturel modules are registered.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    path = base + "Datos.zkd";
    std::filesystem::copy_file(std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd", path);
    state = std::make_unique<TAppState>(makeFolders(base, base, base), messages);
    state->matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    resetSettings(state->settings, state->folders, state->matDigDefault);
    list = std::make_unique<TRecordList>(store, messages, state->settings.data);
    ASSERT_TRUE(list->openFile(path, TResetKind::kFull));
    ASSERT_GE(list->rows().size(), 4u);

    TChartSlotsHooks hooks;
    // Both hook sets return the same fixed moment, so "now" charts and steps from them come out
    // the same on every run.
    hooks.now = [] { return kNow; };
    charts = std::make_unique<TChartSlots>(*state, store, *list, hooks);
    TPendrelHooks ph;
    // These hooks call back into charts and pendrel through this, so they are only valid while the
    // fixture's unique_ptrs hold those objects.
    ph.refresh = [this] { charts->refresh(); };
    ph.currentSlotRecord = [this] { return charts->currentSlotRecord(); };
    ph.now = [] { return kNow; };
    pendrel = std::make_unique<TPendrel>(*state, store, charts->calc(), ph);
    charts->setPendrel(pendrel.get());
    charts->modules().add(TRefreshStage::kRecordLoaded, "Pendrel", [this] { pendrel->reload(); });
    charts->modules().add(TRefreshStage::kKestrane, "Kestrane", [this] { ++kestrane; });
    charts->modules().add(TRefreshStage::kNocturel, "Nocturel", [this] { ++nocturel; });
    charts->fileOpened();
  }

  // The row index is a position in list->rows(), while slots, selections and the store are keyed
  // by the record id taken from that row.
  std::int32_t rowId(int row) const { return list->rows()[static_cast<std::size_t>(row)].id; }
  const std::string& rowName(int row) const {
    return list->rows()[static_cast<std::size_t>(row)].fullName;
  }

  // Every item's and every house's longitude is compared with EXPECT_DOUBLE_EQ, which allows only
  // a few ULPs. The two charts must come from the same computation, not just be close.
  static void expectSameChart(const TDataRegistro& a, const TDataRegistro& b) {
    for (int i = 0; i < kItemCount; ++i)
      EXPECT_DOUBLE_EQ(a.astro().planetas[i].lon, b.astro().planetas[i].lon) << "item " << i;
    for (int h = 0; h < kHouseCount; ++h)
      EXPECT_DOUBLE_EQ(a.astro().casas[h].lon, b.astro().casas[h].lon) << "house " << h;
  }

  // Members are destroyed in reverse order: pendrel, charts and list go before store, messages and
  // the temporary folder. store is built with &messages, which is declared above it and so already
  // exists.
  QTemporaryDir dir;
  std::string path;
  TRecordedMessages messages;
  TRecordsStore store{&messages};
  std::unique_ptr<TAppState> state;
  std::unique_ptr<TRecordList> list;
  std::unique_ptr<TChartSlots> charts;
  std::unique_ptr<TPendrel> pendrel;
  int kestrane = 0;
  int nocturel = 0;
};

// Slot 8 is the last one: stepping on from it wraps to 0, and stepping back from 0 wraps to 8.
TEST_F(ChartSlotsTest, NextAndPreviousSlotWrap) {
  charts->setCurrentSlot(8);
  charts->nextSlot();
  EXPECT_EQ(charts->currentSlot(), 0);
  charts->previousSlot();
  EXPECT_EQ(charts->currentSlot(), 8);
}

// The record goes into the current slot 0, shown as "[A]" followed by two spaces and the full
// name. It also becomes Radix 1 and the single selection entry for slot A.
TEST_F(ChartSlotsTest, LoadingARecordFillsTheSlotAndRadix1) {
  list->highlight(2);
  charts->loadRecord(2);
  EXPECT_EQ(charts->slotRecord(0), rowId(2));
  EXPECT_EQ(charts->loadedId(), rowId(2));
  EXPECT_EQ(charts->caption(0), "[A]  " + rowName(2));
  EXPECT_EQ(charts->recordButtonText(), rowName(2));
  EXPECT_EQ(state->rx1.data.id, rowId(2));
  EXPECT_EQ(state->rx1.data.displayName, rowName(2));
  // The record joined the selection set holding slot A.
  ASSERT_EQ(list->selection().size(), 1u);
  EXPECT_EQ(list->selection()[0].slot, 0);
  EXPECT_EQ(list->markText(rowId(2)), "[A]");
}

// After the record is loaded into A and then B, the row's slot column and the selection keep slot
// 1 only. The grid mark still reads "[A]".
TEST_F(ChartSlotsTest, OneRecordInTwoSlots) {
  charts->loadRecord(3);
  charts->nextSlot();
  charts->loadRecord(3);
  EXPECT_EQ(charts->slotRecord(0), rowId(3));
  EXPECT_EQ(charts->slotRecord(1), rowId(3));
  EXPECT_EQ(charts->caption(0), "[A]  " + rowName(3));
  EXPECT_EQ(charts->caption(1), "[B]  " + rowName(3));
  // Column 2 and the selection set keep only the last slot.
  EXPECT_EQ(list->rows()[3].slot, 1);
  ASSERT_EQ(list->selection().size(), 1u);
  EXPECT_EQ(list->selection()[0].slot, 1);
  // The grid mark names the first slot that holds the record.
  EXPECT_EQ(list->markText(rowId(3)), "[A]");
}

// -1 marks an empty slot and an unloaded record; an empty slot's caption is only its bracketed
// letter.
TEST_F(ChartSlotsTest, ClearAllEmptiesSlotsCaptionsAndSelection) {
  charts->loadRecord(2);
  charts->nextSlot();
  charts->loadRecord(3);
  charts->clearAll();
  for (int i = 0; i < kChartSlotCount; ++i) {
    EXPECT_EQ(charts->slotRecord(i), -1);
    EXPECT_EQ(charts->caption(i), std::string("[") + slotLetter(i) + "]");
  }
  EXPECT_EQ(charts->loadedId(), -1);
  EXPECT_TRUE(list->selection().empty());
  EXPECT_TRUE(charts->recordButtonText().empty());
}

// A deleted record leaves every slot: the one that was loaded goes back to the present moment,
// the others are emptied, and no slot can draw the deleted person again.
TEST_F(ChartSlotsTest, DeletingARecordTakesItOutOfItsSlots) {
  // Slots are A = row 2 and B = C = row 3, with C loaded. The two true answers accept the
  // confirmations deleteRecords asks for. Afterwards id 0 stands for the present moment: the
  // loaded record and slots B and C take it with the now caption, while A keeps row 2. Loading
  // slot 1 then shows neither the deleted record nor row 2.
  const std::int32_t gone = rowId(3);
  charts->loadRecord(2);
  charts->nextSlot();
  charts->loadRecord(3);
  charts->nextSlot();
  charts->loadRecord(3);
  ASSERT_EQ(charts->loadedId(), gone);
  list->highlight(3);
  messages.answers = {true, true};
  list->deleteRecords();
  ASSERT_FALSE(store.personaRow(gone).has_value());
  charts->recordsDeleted();
  EXPECT_EQ(charts->loadedId(), 0);
  EXPECT_EQ(charts->recordButtonText(), kNowDisplayName);
  EXPECT_EQ(charts->slotRecord(0), rowId(2));
  for (int slot : {1, 2}) {
    EXPECT_EQ(charts->slotRecord(slot), 0) << slot;
    EXPECT_EQ(charts->caption(slot), slotCaption(slot, kNowDisplayName));
  }
  EXPECT_NE(state->rx1.data.id, gone);
  charts->loadSlot(1);
  EXPECT_NE(state->rx1.data.id, gone);
  EXPECT_NE(state->rx1.data.displayName, rowName(2));
}

TEST_F(ChartSlotsTest, DeletingARecordThatIsNotLoadedEmptiesItsSlotOnly) {
  // Row 3 sits in A and row 2 in B, with B loaded. Deleting row 3 empties A to -1 with its bare
  // caption and leaves the loaded id untouched.
  const std::int32_t gone = rowId(3);
  charts->loadRecord(3);
  charts->nextSlot();
  charts->loadRecord(2);
  const std::int32_t loaded = charts->loadedId();
  list->highlight(3);
  messages.answers = {true, true};
  list->deleteRecords();
  charts->recordsDeleted();
  EXPECT_EQ(charts->slotRecord(0), -1);
  EXPECT_EQ(charts->caption(0), "[A]");
  EXPECT_EQ(charts->loadedId(), loaded);
  EXPECT_NE(charts->slotRecord(1), gone);
}

// "Editar" renamed the loaded record: the captions and the record button follow at once.
TEST_F(ChartSlotsTest, ARenamedRecordRenamesItsSlotsAndTheRecordButton) {
  // The rename goes through the store, then list->recordEdited rebuilds fullName. recordSaved(id)
  // is what carries the new name into the slot caption, the record button and Radix 1.
  const std::int32_t id = rowId(2);
  charts->loadRecord(2);
  auto row = store.personaRow(id);
  ASSERT_TRUE(row);
  row->nombre = "Renombrada";
  ASSERT_TRUE(store.updatePersona(*row));
  list->recordEdited();
  const std::string name = list->findRecord(id)->fullName;
  ASSERT_NE(name.find("Renombrada"), std::string::npos);
  charts->recordSaved(id);
  EXPECT_EQ(charts->caption(0), "[A]  " + name);
  EXPECT_EQ(charts->recordButtonText(), name);
  EXPECT_EQ(state->rx1.data.displayName, name);
}

// Loading empty slot 4 sets the loaded id to 0 without any chart computation, since computeCount
// is unchanged. Loading slot 0 again brings row 2 back.
TEST_F(ChartSlotsTest, LoadingAnEmptySlotOnlyResetsTheLoadedRecord) {
  charts->loadRecord(2);
  const auto before = charts->computeCount();
  charts->loadSlot(4);
  EXPECT_EQ(charts->loadedId(), 0);
  EXPECT_EQ(charts->computeCount(), before);
  charts->loadSlot(0);
  EXPECT_EQ(charts->loadedId(), rowId(2));
  EXPECT_EQ(charts->recordButtonText(), rowName(2));
}

// A run over the slots (the reports' "Generar") loads each in turn, then gives back the record
// the user had: "[ Ahora ]" or a record, the slots as they were.
TEST_F(ChartSlotsTest, ARunOverTheSlotsEndsWithTheUsersRecord) {
  // With A = row 2, B = row 3 and C current, each pass first sets the user's state: the present
  // moment, or row 1 loaded into C. It then walks slots A and B, leaving row 3 in Radix 1.
  // restoreLoaded must give back the loaded id, the name and every slot's record as they were
  // before the walk.
  charts->loadRecord(2);
  charts->nextSlot();
  charts->loadRecord(3);
  charts->nextSlot();
  const std::function<void()> userLoads[] = {[this] { charts->loadNow(); },
                                             [this] { charts->loadRecord(1); }};
  for (const auto& load : userLoads) {
    load();
    const std::int32_t loaded = charts->loadedId();
    const std::string name = state->rx1.data.displayName;
    std::vector<std::int32_t> kept;
    for (int s = 0; s < kChartSlotCount; ++s) kept.push_back(charts->slotRecord(s));
    charts->loadSlot(0);
    charts->loadSlot(1);
    ASSERT_EQ(state->rx1.data.displayName, rowName(3));
    charts->restoreLoaded(loaded);
    EXPECT_EQ(charts->loadedId(), loaded);
    EXPECT_EQ(state->rx1.data.displayName, name);
    EXPECT_EQ(charts->recordButtonText(), name);
    for (int s = 0; s < kChartSlotCount; ++s) EXPECT_EQ(charts->slotRecord(s), kept[s]) << s;
  }
}

// birthToEvent(1) turns slot B's record into Radix 2, labelled "Nacimiento " plus its name, while
// Radix 1 stays row 2. The result must equal the record loaded and computed directly with the
// dynamic house system, where nullopt means the load succeeded. Slot 6 is empty, so that call
// computes nothing.
TEST_F(ChartSlotsTest, BirthAsEventMakesRadix2ThatBirthChart) {
  charts->loadRecord(2);
  charts->nextSlot();
  charts->loadRecord(3);
  charts->setCurrentSlot(0);
  charts->loadSlot(0);
  charts->birthToEvent(1);
  EXPECT_EQ(charts->eventSlot(), 1);
  EXPECT_EQ(pendrel->mode(), TPendrelMode::kEvento);
  EXPECT_EQ(state->rx2.astro().label, "Nacimiento " + rowName(3));
  EXPECT_EQ(state->rx1.data.id, rowId(2));

  TChartCalc calc(state->ephemeris, messages);
  wireHousePlacement(calc, state->settings);
  TDataRegistro direct;
  ASSERT_EQ(loadAndComputeSubject(store, calc, direct, rowId(3),
                                  state->settings.data.IdSysHousesDin, false, {-1, 0, kNow}),
            std::nullopt);
  expectSameChart(state->rx2, direct);
  EXPECT_DOUBLE_EQ(state->rx2.evento.dateEvento, direct.evento.dateEvento);

  // An empty slot changes nothing.
  const auto before = charts->computeCount();
  charts->birthToEvent(6);
  EXPECT_EQ(charts->computeCount(), before);
  EXPECT_EQ(state->rx2.astro().label, "Nacimiento " + rowName(3));
}

// Choosing Arco Solar while Radix 2 is edited sets only radix[1].IdDina. The check rebuilds the
// chart by applying the same method directly to the loaded and event records. Radix 2 must match
// that result and be flagged dynamic, while Radix 1 keeps the loaded natal chart.
TEST_F(ChartSlotsTest, DynamicMethodForRadix2IsTheDynamicChart) {
  charts->loadRecord(2);
  charts->setEditedRadix(1);
  charts->setRadixValues(1, 0, 0, kDirecta);
  ASSERT_TRUE(charts->chooseDynamic(dynamicsListPosition(kDinArcoSolar), false));
  EXPECT_EQ(state->radix[1].IdDina, kDinArcoSolar);
  EXPECT_EQ(state->radix[0].IdData, 0);

  // The same method applied directly to the two computed subjects.
  TChartCalc calc(state->ephemeris, messages);
  wireHousePlacement(calc, state->settings);
  TDynamicCalc dynamic(calc);
  TDataRegistro natal;
  TDataRegistro target;
  natal.assign(state->loadedRecord);
  target.assign(state->eventRecord);
  TDynamicSettings settings;
  ASSERT_TRUE(dynamic.apply(kDinArcoSolar, natal, target, kDirecta, true, settings));
  expectSameChart(state->rx2, target);
  EXPECT_EQ(state->rx2.astro().isDynamic, 1);
  EXPECT_EQ(state->rx2.data.displayName, target.data.displayName);
  // Radix 1 stays the natal chart.
  expectSameChart(state->rx1, state->loadedRecord);
}

// The false answer replies to the question the refusal asks. The method stays Sideral and nothing
// is computed. rfind with position 0 tests that the asked text begins with the message.
TEST_F(ChartSlotsTest, DivisionalIsRefusedWithItsMessage) {
  charts->setEditedRadix(1);
  charts->chooseDynamic(dynamicsListPosition(kDinSideral), false);
  const auto before = charts->computeCount();
  messages.answers = {false};
  EXPECT_FALSE(charts->chooseDynamic(kDivisionalPosition, false));
  EXPECT_EQ(state->radix[1].IdDina, kDinSideral);
  EXPECT_EQ(charts->computeCount(), before);
  ASSERT_FALSE(messages.asked.empty());
  EXPECT_EQ(messages.asked.back().rfind("Dinámica de cálculo astrológico por implementar.", 0), 0u);
}

// The list order differs from the ids: position 0 holds id 7, Arco Solar, and position 9 holds id
// 9, Divisional. This is why the tests pass dynamicsListPosition rather than an id.
TEST_F(ChartSlotsTest, DynamicsListOrder) {
  const std::vector<int> ids{7, 8, 1, 2, 0, 3, 4, 5, 6, 9};
  for (int i = 0; i < kDynamicsListSize; ++i) EXPECT_EQ(dynamicsList()[i].id, ids[i]);
  EXPECT_EQ(dynamicsList()[0].name, "Arco Solar");
  EXPECT_EQ(dynamicsList()[9].name, "Divisional");
}

// The first choice of PrimariaPT only enables conversa, and the second switches radix 0 to
// kConversa while radix 1 stays kDirecta. Choosing Arco Solar once keeps kConversa; choosing it a
// second time returns to kDirecta.
TEST_F(ChartSlotsTest, ConversaOnlyForPrimaryDirectionsOfTheEditedRadix) {
  charts->setEditedRadix(0);
  charts->chooseDynamic(dynamicsListPosition(kDinPrimariaPT), true);
  // Conversa was not yet enabled when the method was chosen.
  EXPECT_EQ(state->radix[0].DirDina, kDirecta);
  EXPECT_TRUE(charts->conversaEnabled());
  charts->chooseDynamic(dynamicsListPosition(kDinPrimariaPT), true);
  EXPECT_EQ(state->radix[0].DirDina, kConversa);
  EXPECT_EQ(state->radix[1].DirDina, kDirecta);
  charts->chooseDynamic(dynamicsListPosition(kDinArcoSolar), true);
  EXPECT_EQ(state->radix[0].DirDina, kConversa);
  charts->chooseDynamic(dynamicsListPosition(kDinArcoSolar), true);
  EXPECT_EQ(state->radix[0].DirDina, kDirecta);
}

// With Radix 2 edited, house system 3 lands in IdSysHousesDin and in Radix 2's requested system,
// and IdSysHousesNat stays 0.
TEST_F(ChartSlotsTest, HouseSystemsGoToTheSettings) {
  charts->setEditedRadix(1);
  charts->setRadixValues(0, 0, 3, kDirecta);
  EXPECT_EQ(state->settings.data.IdSysHousesDin, 3);
  EXPECT_EQ(state->settings.data.IdSysHousesNat, 0);
  EXPECT_EQ(state->rx2.astro().houseSystemRequested, 3);
}

// Planet 0's longitudes trade places between the two radixes. The aspect lists and the Kestrane
// module each run exactly once for the swap.
TEST_F(ChartSlotsTest, SwapExchangesTheChartsAndRecomputesAspectsOnce) {
  charts->loadRecord(2);
  const double sun1 = state->rx1.astro().planetas[0].lon;
  const double sun2 = state->rx2.astro().planetas[0].lon;
  const auto aspects = state->aspects.computeCount;
  const int k = kestrane;
  charts->swapRadix();
  EXPECT_DOUBLE_EQ(state->rx1.astro().planetas[0].lon, sun2);
  EXPECT_DOUBLE_EQ(state->rx2.astro().planetas[0].lon, sun1);
  EXPECT_EQ(state->aspects.computeCount, aspects + 1);
  EXPECT_EQ(kestrane, k + 1);
}

// Once the flag is set, the event record takes row 2. Loading row 3 then puts it into Radix 2
// while Radix 1 keeps row 2, and Radix 2's Sun equals the loaded record's.
TEST_F(ChartSlotsTest, SwapWithSlotAMakesEveryLoadedRecordRadix2) {
  charts->loadRecord(2);  // slot A
  charts->setLoadDataInRx2(true);
  EXPECT_EQ(state->eventRecord.data.id, rowId(2));
  charts->nextSlot();
  charts->loadRecord(3);
  EXPECT_EQ(state->rx2.data.id, rowId(3));
  EXPECT_EQ(state->rx1.data.id, rowId(2));
  EXPECT_DOUBLE_EQ(state->rx2.astro().planetas[0].lon, state->loadedRecord.astro().planetas[0].lon);
}

// While the TBusy object lives, refresh computes nothing, yet the loaded record still holds row 2.
// The scope ends before the counts are checked.
TEST_F(ChartSlotsTest, BusyRefreshOnlyReadsTheRecord) {
  charts->loadRecord(2);
  const auto before = charts->computeCount();
  {
    TChartSlots::TBusy busy(*charts);
    charts->refresh();
  }
  EXPECT_EQ(charts->computeCount(), before);
  EXPECT_EQ(state->loadedRecord.data.id, rowId(2));
}

// run(kRecordLoaded) runs that stage alone, and runFrom(kNocturel) runs every later stage in stage
// order, whatever the order of add. Two modules on one stage, Kestrane and Rueda, run in the order
// they were added. names() lists every module in that same order, giving "PNLKRWB".
TEST_F(ChartSlotsTest, ModulesRunInTheirFixedOrder) {
  TRefreshModules m;
  std::string order;
  m.add(TRefreshStage::kBrisolde, "Brisolde", [&] { order += "B"; });
  m.add(TRefreshStage::kKestrane, "Kestrane", [&] { order += "K"; });
  m.add(TRefreshStage::kNocturel, "Nocturel", [&] { order += "N"; });
  m.add(TRefreshStage::kKestrane, "Rueda", [&] { order += "R"; });
  m.add(TRefreshStage::kWhisprel, "Whisprel", [&] { order += "W"; });
  m.add(TRefreshStage::kLudrix, "Ludrix", [&] { order += "L"; });
  m.add(TRefreshStage::kRecordLoaded, "Pendrel", [&] { order += "P"; });
  m.run(TRefreshStage::kRecordLoaded);
  m.runFrom(TRefreshStage::kNocturel);
  EXPECT_EQ(order, "PNLKRWB");
  EXPECT_EQ(m.names(), (std::vector<std::string>{"Pendrel", "Nocturel", "Ludrix", "Kestrane",
                                                 "Rueda", "Whisprel", "Brisolde"}));
}

// Every user action recomputes Radix 1, Radix 2 and the three aspect lists exactly once and
// brings each module up to date once.
struct ActionCase {
  const char* name;
  std::function<void(TChartSlots&, TPendrel&)> action;
};

class OneRefreshPerAction : public ChartSlotsTest,
                            public ::testing::WithParamInterface<ActionCase> {};

// Every action starts from A = row 2 and B = row 3 with slot A current. The queued "Nuevo" is
// there for any text the action asks for. Each counter must then move by exactly 1.
TEST_P(OneRefreshPerAction, CountsOne) {
  charts->loadRecord(2);
  charts->nextSlot();
  charts->loadRecord(3);
  charts->setCurrentSlot(0);
  const auto computes = charts->computeCount();
  const auto aspects = state->aspects.computeCount;
  const int k = kestrane;
  const int n = nocturel;
  messages.textAnswers.push_back(std::string("Nuevo"));
  GetParam().action(*charts, *pendrel);
  EXPECT_EQ(charts->computeCount() - computes, 1) << GetParam().name;
  EXPECT_EQ(state->aspects.computeCount - aspects, 1) << GetParam().name;
  EXPECT_EQ(kestrane - k, 1) << GetParam().name;
  EXPECT_EQ(nocturel - n, 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, OneRefreshPerAction,
    ::testing::Values(
        ActionCase{"load record", [](TChartSlots& s, TPendrel&) { s.loadRecord(1); }},
        ActionCase{"load slot", [](TChartSlots& s, TPendrel&) { s.loadSlot(1); }},
        ActionCase{"birth as event", [](TChartSlots& s, TPendrel&) { s.birthToEvent(1); }},
        ActionCase{"release event", [](TChartSlots& s, TPendrel&) { s.freeEvent(); }},
        ActionCase{"house system",
                   [](TChartSlots& s, TPendrel&) { s.setRadixValues(0, 0, 2, kDirecta); }},
        ActionCase{"dynamic method",
                   [](TChartSlots& s, TPendrel&) {
                     s.setEditedRadix(1);
                     s.chooseDynamic(0, false);
                   }},
        ActionCase{"swap flag", [](TChartSlots& s, TPendrel&) { s.setSwap(true); }},
        ActionCase{"language", [](TChartSlots& s, TPendrel&) { s.setLanguage(2); }},
        ActionCase{"step forward", [](TChartSlots&, TPendrel& p) { p.step(+1); }},
        ActionCase{"step to now", [](TChartSlots&, TPendrel& p) { p.stepNow(); }},
        ActionCase{"animation tick",
                   [](TChartSlots&, TPendrel& p) {
                     p.setAnimating(true);
                     p.tick();
                   }},
        ActionCase{"natal hour",
                   [](TChartSlots&, TPendrel& p) {
                     p.setMode(TPendrelMode::kNatal);
                     p.setHour(6);
                   }},
        ActionCase{"zone",
                   [](TChartSlots&, TPendrel& p) {
                     p.setZone({true, 3, 0});
                   }},
        ActionCase{"pick event",
                   [](TChartSlots&, TPendrel& p) { p.selectEvent(p.allEvents().front().id); }},
        ActionCase{"new event", [](TChartSlots&, TPendrel& p) { p.newEvent(); }},
        ActionCase{"sidereal time",
                   [](TChartSlots&, TPendrel& p) { p.setCorrectionNutation(false); }}),
    [](const ::testing::TestParamInfo<ActionCase>& i) {
      // gtest accepts only letters, digits and underscores in parameter names, so spaces in the
      // case names become underscores.
      std::string n = i.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

// After release there is no event record (id -1), but Radix 2 still holds a chart with id 0 named
// "[ - ]", so modules reading it still get data.
TEST_F(ChartSlotsTest, AReleasedEventIsStillAChartForTheModules) {
  charts->freeEvent();
  EXPECT_EQ(state->eventRecord.data.id, -1);
  EXPECT_EQ(state->rx2.data.id, 0);
  EXPECT_FALSE(state->rx2.isEmpty());
  EXPECT_EQ(state->rx2.data.displayName, "[ - ]");
}

// One hour's step recomputes Radix 2 only: Radix 1's Sun must not move, and the Moon must move
// between 0.3 and 0.8 degrees.
TEST_F(ChartSlotsTest, SteppingMovesRadix2AndKeepsRadix1) {
  charts->loadRecord(2);
  const double sun1 = state->rx1.astro().planetas[0].lon;
  const double moon = state->rx2.astro().planetas[1].lon;
  pendrel->setUnit(TStepUnit::kHor);
  pendrel->step(+1);
  EXPECT_DOUBLE_EQ(state->rx1.astro().planetas[0].lon, sun1);
  // The Moon moves about half a degree an hour.
  const double moved = std::fabs(state->rx2.astro().planetas[1].lon - moon);
  EXPECT_GT(moved, 0.3);
  EXPECT_LT(moved, 0.8);
}

// The natal chart is kept across time steps, but a change of the rulership matrix still reaches
// its ruled houses at the next refresh.
TEST_F(ChartSlotsTest, KeptNatalChartFollowsARulershipChange) {
  // Clearing Mars's row of the matrix empties its ruled houses after one step. Restoring the
  // default row brings back the original text after the next step, even though the natal chart is
  // kept across steps.
  charts->loadRecord(2);
  const std::string before = state->rx1.astro().planetas[kMarte].ruled;
  ASSERT_FALSE(before.empty());
  for (auto& sign : state->settings.matDig[kMarte]) sign = 0;  // Mars rules nothing
  pendrel->setUnit(TStepUnit::kHor);
  pendrel->step(+1);
  EXPECT_TRUE(state->rx1.astro().planetas[kMarte].ruled.empty());
  state->settings.matDig[kMarte] = rulershipMatrix(kDefaultRulershipSystem)[kMarte];
  pendrel->step(+1);
  EXPECT_EQ(state->rx1.astro().planetas[kMarte].ruled, before);
}

}  // namespace
}  // namespace morvelt
