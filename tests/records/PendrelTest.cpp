// The time module without its window: events kept in the file, stepping and animation ticks,
// the modified marks and what each command asks of the refresh.

#include <gtest/gtest.h>

#include "core/AppState.h"
#include "core/DayNumber.h"
#include "core/NotationDate.h"
#include "records/AtlasPlaces.h"
#include "records/Pendrel.h"
#include "tests/records/RecordsFixture.h"

namespace morvelt {
namespace {

using testing_records::Ids;
using testing_records::readInto;

constexpr double kNow = 45000.5;  // 15 Mar 2023 12:00

// Fixture that wires a TPendrel to the fixture records file, an app state and a chart calculator,
// with every hook answered by a field the tests set: refreshes counts refresh requests, slotRecord
// and namesHidden answer the module's questions, and the clock is pinned to kNow.
class PendrelTest : public testing_records::RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // All three folders of the state point at the test's temporary directory, so nothing the state
    // writes lands outside it.
    state = std::make_unique<TAppState>(makeFolders(dir, dir, dir), messages);
    // Santiago and zone -4 are the defaults an event falls back to when no record is loaded or an
    // event is released, as ReleaseGoesBackToNowAtTheDefaultPlace checks.
    state->settings.data.LugarGeoIdDefault = Ids::kSantiago;
    state->settings.data.TZ = -4;
    calc = std::make_unique<TChartCalc>(state->ephemeris, messages);
    // Asserted here so that no test body runs against a closed store.
    ASSERT_EQ(store.open(file), TRecordsOpenStatus::kOk);
    TPendrelHooks hooks;
    // A refresh request only bumps the counter, so tests can check how many refreshes a command
    // asked for without running one.
    hooks.refresh = [this] { ++refreshes; };
    hooks.currentSlotRecord = [this] { return slotRecord; };
    hooks.namesHidden = [this] { return namesHidden; };
    hooks.now = [] { return kNow; };
    // Built last, after every hook has been set.
    pendrel = std::make_unique<TPendrel>(*state, store, *calc, hooks);
  }

  // What the refresh does before the charts are computed: the loaded record from the file,
  // then the time module re-reads.
  void refreshStepOne(std::int32_t id) {
    // The defaults describe a new event at Santiago, zone -4, at kNow, matching the settings SetUp
    // put in the state.
    readInto(store, state->loadedRecord, id, false, {Ids::kSantiago, -4, kNow});
    // Must follow the read: reload takes what is now in loadedRecord.
    pendrel->reload();
  }

  TRecordsStore store;
  std::unique_ptr<TAppState> state;
  std::unique_ptr<TChartCalc> calc;
  std::unique_ptr<TPendrel> pendrel;
  int refreshes = 0;
  // Ana by default, so newEvent attaches events to her unless a test sets -1 to leave the slot
  // empty.
  std::int32_t slotRecord = Ids::kAna;
  bool namesHidden = false;
};

// Boda (40000) comes before the natal event (36526,5 in the fixture) because the list is newest
// first; the title carries the person's name unless names are hidden.
TEST_F(PendrelTest, ListsTheRecordsEventsNewestFirst) {
  refreshStepOne(Ids::kAna);
  ASSERT_EQ(pendrel->allEvents().size(), 2u);
  EXPECT_EQ(pendrel->allEvents()[0].id, Ids::kAnaBoda);
  EXPECT_EQ(pendrel->allEvents()[1].id, Ids::kAnaNatal);
  EXPECT_TRUE(pendrel->allEvents()[1].natal);
  EXPECT_EQ(pendrel->allEvents()[1].text, "2000-01-1 : Nacimiento");
  EXPECT_EQ(pendrel->natalEvent(), Ids::kAnaNatal);
  EXPECT_EQ(pendrel->title(), "Pendrel - Ana Zapata");
  namesHidden = true;
  EXPECT_EQ(pendrel->title(), "Pendrel");
}

TEST_F(PendrelTest, WithoutARecordTheListHoldsOnlyNow) {
  // Id 0 reads no person, so the list falls back to a single placeholder event dated at the pinned
  // clock.
  refreshStepOne(0);
  ASSERT_EQ(pendrel->allEvents().size(), 1u);
  EXPECT_EQ(pendrel->allEvents()[0].id, kNewEventId);
  EXPECT_EQ(pendrel->allEvents()[0].text, "Ahora");
  EXPECT_DOUBLE_EQ(pendrel->allEvents()[0].date, kNow);
}

TEST_F(PendrelTest, SearchNeedsTwoCharactersAndIgnoresCase) {
  refreshStepOne(Ids::kAna);
  // One character does not filter yet: both events stay shown.
  pendrel->setSearch("b");
  EXPECT_EQ(pendrel->shownEvents().size(), 2u);
  // "bO" matches "Boda" regardless of case; countText gives shown events against all events.
  pendrel->setSearch("bO");
  ASSERT_EQ(pendrel->shownEvents().size(), 1u);
  EXPECT_EQ(pendrel->shownEvents()[0].nombre, "Boda");
  EXPECT_EQ(pendrel->countText(), "1 de 2");
}

TEST_F(PendrelTest, EventCreatedRenamedAndDeletedInTheFile) {
  refreshStepOne(Ids::kAna);
  // The picked moment is what the new event is dated at; refreshes is reset afterwards so only the
  // create is counted.
  pendrel->setPicked(45100.25);
  refreshes = 0;

  // The queued text answer is what newEvent's name prompt receives.
  messages.textAnswers.push_back(std::string("Viaje"));
  pendrel->newEvent();
  const std::int32_t id = pendrel->selectedEvent();
  // The new id lies above 104, the highest event id in the fixture.
  ASSERT_GT(id, 104);
  EXPECT_EQ(refreshes, 1);
  auto stored = store.evento(id);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->nombre, "Viaje");
  EXPECT_EQ(stored->idPersona, Ids::kAna);
  EXPECT_DOUBLE_EQ(stored->dateEvento, 45100.25);
  EXPECT_EQ(stored->isNatal, 0);
  EXPECT_EQ(stored->isUT, 1);
  // No place was picked: the event keeps the place it was at.
  EXPECT_EQ(stored->idLugarGeo, Ids::kSantiago);
  EXPECT_EQ(pendrel->allEvents().size(), 3u);
  // The event label joins the record's display name and the event name with ". ".
  EXPECT_EQ(state->eventRecord.astro().label, "Ana Zapata. Viaje");

  messages.textAnswers.push_back(std::string("Viaje largo"));
  pendrel->renameEvent(id);
  EXPECT_EQ(store.evento(id)->nombre, "Viaje largo");
  EXPECT_EQ(state->eventRecord.data.displayName, "Viaje largo");

  // One "No" of the two questions keeps the event.
  messages.answers = {true, false};
  pendrel->deleteEvent();
  EXPECT_TRUE(store.evento(id));
  messages.answers = {true, true};
  refreshes = 0;
  pendrel->deleteEvent();
  EXPECT_FALSE(store.evento(id));
  // After deletion nothing is selected (-1) and the event record shows the "[ - ]" placeholder.
  EXPECT_EQ(pendrel->selectedEvent(), -1);
  EXPECT_EQ(state->eventRecord.data.displayName, "[ - ]");
  EXPECT_EQ(pendrel->allEvents().size(), 2u);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(messages.asked.back(),
            "Confirma por favor. Desea eliminar el evento 2023-06-23 : VIAJE LARGO asociado ANA "
            "ZAPATA?");
}

// Three refusals in turn: no record in the slot, natal mode, and an empty name; none of them
// writes, so Ana still has her two events.
TEST_F(PendrelTest, NewEventRefusals) {
  refreshStepOne(Ids::kAna);
  slotRecord = -1;
  pendrel->newEvent();
  EXPECT_EQ(messages.shown.back().text, kMsgEventNeedsRecord);
  slotRecord = Ids::kAna;
  pendrel->setMode(TPendrelMode::kNatal);
  pendrel->newEvent();
  EXPECT_EQ(messages.shown.back().text, kMsgEventNotNatal);
  pendrel->setMode(TPendrelMode::kEvento);
  // An empty answer stands for a name left blank.
  messages.textAnswers.push_back(std::string());
  pendrel->newEvent();
  EXPECT_EQ(messages.shown.back().text, kMsgEventNameMissing);
  EXPECT_EQ(store.eventCount(Ids::kAna), 2);
}

TEST_F(PendrelTest, TheNatalEventCannotBeDeleted) {
  refreshStepOne(Ids::kAna);
  // Selecting Boda also loads its place and zone into the event record: Madrid at +1.
  pendrel->selectEvent(Ids::kAnaNatal);
  EXPECT_FALSE(pendrel->canDelete());
  pendrel->selectEvent(Ids::kAnaBoda);
  EXPECT_TRUE(pendrel->canDelete());
  EXPECT_EQ(state->eventRecord.lugar.id, Ids::kMadrid);
  EXPECT_DOUBLE_EQ(state->eventRecord.evento.tz, 1.0);
}

TEST_F(PendrelTest, AnimationTicksStepTheMoment) {
  refreshStepOne(0);
  pendrel->setUnit(TStepUnit::kHor);
  const double start = pendrel->picked();
  // With animation off a tick neither moves the moment nor asks for a refresh.
  pendrel->tick();  // animation off: nothing
  EXPECT_EQ(pendrel->picked(), start);
  EXPECT_EQ(refreshes, 0);

  pendrel->setAnimating(true);
  pendrel->tick();
  pendrel->tick();
  // Compared through toLinearDays so the difference is in days: two one-hour ticks give 2/24.
  EXPECT_NEAR(toLinearDays(pendrel->picked()) - toLinearDays(start), 2.0 / 24, 1e-9);
  EXPECT_DOUBLE_EQ(state->eventRecord.evento.dateEvento, pendrel->picked());
  EXPECT_EQ(refreshes, 2);
  // Reversing the direction makes two more ticks undo the first two exactly.
  pendrel->setAnimationDirection(-1);
  pendrel->tick();
  pendrel->tick();
  EXPECT_EQ(pendrel->picked(), start);
}

// Boda starts at 40000; one 30-day step gives 40030, marks the event modified, enables save and
// disables delete.
TEST_F(PendrelTest, StepMarksAStoredEventAndSaveWritesIt) {
  refreshStepOne(Ids::kAna);
  pendrel->selectEvent(Ids::kAnaBoda);
  EXPECT_FALSE(pendrel->canSave());
  pendrel->setUnit(TStepUnit::k30D);
  pendrel->step(+1);
  EXPECT_TRUE(pendrel->eventModified());
  EXPECT_TRUE(pendrel->canSave());
  EXPECT_FALSE(pendrel->canDelete());
  // The refresh does not undo the change.
  refreshStepOne(Ids::kAna);
  EXPECT_DOUBLE_EQ(state->eventRecord.evento.dateEvento, 40030.0);

  // "No" leaves the file at 40000 and the mark set; "Yes" writes 40030 and clears it.
  messages.answers = {false};
  pendrel->saveChanges();
  EXPECT_DOUBLE_EQ(store.evento(Ids::kAnaBoda)->dateEvento, 40000.0);
  messages.answers = {true};
  pendrel->saveChanges();
  EXPECT_DOUBLE_EQ(store.evento(Ids::kAnaBoda)->dateEvento, 40030.0);
  EXPECT_FALSE(pendrel->eventModified());
  EXPECT_EQ(messages.asked.back(),
            "Desea actualizar los datos del evento\r2009-07-6 : BODA asociado a \rANA ZAPATA?");

  // Stepping back to 40000 and undoing returns to the last saved value, 40030, not to the
  // fixture's.
  pendrel->step(-1);
  pendrel->undoChanges();
  EXPECT_DOUBLE_EQ(state->eventRecord.evento.dateEvento, 40030.0);
  EXPECT_FALSE(pendrel->eventModified());
}

TEST_F(PendrelTest, NatalChangesSurviveTheRefreshUntilUndone) {
  refreshStepOne(Ids::kAna);
  // Natal mode picks Ana's birth, 36526.5; setHour(18) moves it to 36526.75, since 18/24 = 0.75.
  pendrel->setMode(TPendrelMode::kNatal);
  EXPECT_DOUBLE_EQ(pendrel->picked(), 36526.5);
  pendrel->setHour(18);
  EXPECT_TRUE(pendrel->natalModified());
  refreshStepOne(Ids::kAna);
  EXPECT_DOUBLE_EQ(state->loadedRecord.evento.dateEvento, 36526.75);
  pendrel->undoChanges();
  refreshStepOne(Ids::kAna);
  EXPECT_DOUBLE_EQ(state->loadedRecord.evento.dateEvento, 36526.5);
  // Another record forgets the marks.
  pendrel->setHour(6);
  refreshStepOne(Ids::kLuis);
  EXPECT_FALSE(pendrel->natalModified());
}

// The file keeps the zone with the place: a birth saved under another zone keeps the moment the
// chart showed by being stored in Greenwich time; "No" leaves both the file and the edit alone.
TEST_F(PendrelTest, ANatalZoneChangeIsSavedAsTheMomentTheChartShowed) {
  refreshStepOne(Ids::kAna);
  pendrel->setMode(TPendrelMode::kNatal);
  // {true, 2, 0} reads as zone -2, two hours west.
  pendrel->setZone({true, 2, 0});
  refreshStepOne(Ids::kAna);
  EXPECT_DOUBLE_EQ(state->loadedRecord.evento.tz, -2.0);

  // Yes to saving, no to the zone question: the file keeps isGMT 0 and the edit stays marked.
  messages.answers = {true, false};
  pendrel->saveChanges();
  EXPECT_EQ(messages.asked.back(),
            "La zona DHG -2h:00m no es la del lugar MADRID (+1h:00m), y el archivo guarda la "
            "zona con el lugar.\rDesea guardar el momento en hora GMT para conservar la carta "
            "tal como se ve?");
  EXPECT_EQ(store.evento(Ids::kAnaNatal)->isGMT, 0);
  EXPECT_TRUE(pendrel->natalModified());

  // Both yes: local 12:00 at zone -2 is 14:00 in Greenwich time, so 36526.5 + 2/24 is stored with
  // isGMT 1.
  messages.answers = {true, true};
  pendrel->saveChanges();
  const auto stored = store.evento(Ids::kAnaNatal);
  EXPECT_EQ(stored->isGMT, 1);
  EXPECT_NEAR(stored->dateEvento, 36526.5 + 2.0 / 24.0, 1e-9);
  EXPECT_FALSE(pendrel->natalModified());
  refreshStepOne(Ids::kAna);
  // After a fresh read the Greenwich moment is the one the chart showed before saving.
  EXPECT_NEAR(eventGreenwichDate(state->loadedRecord.evento), 36526.5 + 2.0 / 24.0, 1e-9);
}

TEST_F(PendrelTest, AGreenwichBirthShowsZoneZero) {
  // Luis's birth is stored with isGMT 1, so natal mode shows a GMT moment and default zone fields.
  refreshStepOne(Ids::kLuis);
  pendrel->setMode(TPendrelMode::kNatal);
  EXPECT_TRUE(pendrel->pickedIsGmt());
  EXPECT_EQ(pendrel->zone(), TZoneFields{});
}

TEST_F(PendrelTest, ZoneOfTheEventBecomesTheDefault) {
  refreshStepOne(0);
  // {false, 2, 60} is +2 h plus 60 min, i.e. +3.0; it becomes both the event's zone and the
  // default TZ, with one refresh.
  pendrel->setZone({false, 2, 60});
  EXPECT_DOUBLE_EQ(state->eventRecord.evento.tz, 3.0);
  EXPECT_DOUBLE_EQ(state->settings.data.TZ, 3.0);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(PendrelTest, ReleaseGoesBackToNowAtTheDefaultPlace) {
  refreshStepOne(Ids::kAna);
  pendrel->selectEvent(Ids::kAnaBoda);
  refreshes = 0;
  // Release drops the selection and rebuilds the event from the defaults: now, at Santiago, zone
  // -4, with one refresh.
  pendrel->releaseEvent();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(pendrel->selectedEvent(), -1);
  EXPECT_EQ(state->eventRecord.data.displayName, "[ - ]");
  EXPECT_EQ(state->eventRecord.lugar.id, Ids::kSantiago);
  EXPECT_DOUBLE_EQ(state->eventRecord.evento.dateEvento, kNow);
  EXPECT_DOUBLE_EQ(state->eventRecord.evento.tz, -4.0);
}

TEST_F(PendrelTest, EventPlaceBecomesTheDefault) {
  int reloads = 0;
  // A separate TPendrel with only the default-place and clock hooks set, to count how often the
  // default place is reported changed.
  TPendrelHooks hooks;
  hooks.defaultPlaceChanged = [&] { ++reloads; };
  hooks.now = [] { return kNow; };
  TPendrel p(*state, store, *calc, hooks);
  // Valparaíso is put in the event record directly, without selecting any event.
  state->eventRecord.lugar = *store.lugar(Ids::kValparaiso);
  p.makeEventPlaceDefault();
  EXPECT_EQ(state->settings.data.LugarGeoIdDefault, Ids::kValparaiso);
  EXPECT_EQ(reloads, 1);
  // The message shows the place's zone and its name and country upper-cased.
  EXPECT_EQ(messages.shown.back().text,
            "Lugar geográfico  - 4H:00M : VALPARAÍSO, CHILE, seleccionado por defecto");
}

}  // namespace
}  // namespace morvelt

namespace morvelt {
namespace {

// Pendrel with the world atlas: the event's zone follows the database for the moment and place.
class PendrelZonesTest : public PendrelTest {
 protected:
  void SetUp() override {
    PendrelTest::SetUp();
    // The atlas comes from the build's data directory; the assert stops the tests if it cannot be
    // opened.
    store.setAtlasPath(std::string(MORVELT_DATA_DIR) + "/" + kAtlasFileName);
    ASSERT_TRUE(store.placeZones().atlas().isOpen());
    TCivilDateTime now;
    now.year = 2026;
    // Both places are added from the atlas with only the year of the reference moment set, before
    // the refresh reads no record.
    newYork = addAtlasPlace(store, store.placeZones(),
                            store.placeZones().atlas().search("Nueva York", 1)[0], now);
    madrid = addAtlasPlace(store, store.placeZones(),
                           store.placeZones().atlas().exactMatches("Madrid", "ES")[0], now);
    refreshStepOne(0);
  }
  std::int32_t newYork = -1, madrid = -1;
};

// New York in June 1942 is -4 (10:00 local is 14:00 GMT), January is -5; a typed -3 survives a
// date change but a new place takes the atlas zone again, Madrid 1942 at +2.
TEST_F(PendrelZonesTest, DateAndPlaceChangesFillTheZoneAndATypedOneStays) {
  pendrel->selectPlace(newYork);
  pendrel->setPicked(encodeDayNumber({1942, 6, 15, 10, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(pendrel->activeSubject().evento.tz, -4.0);
  EXPECT_EQ(pendrel->zoneText(), "-4h EWT, horario de verano");
  EXPECT_NE(pendrel->texts().gmtText.find("14:00:00"), std::string::npos);
  pendrel->setPicked(encodeDayNumber({1942, 1, 15, 10, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(pendrel->activeSubject().evento.tz, -5.0);
  // Typed: kept when the date moves on, given up for another place.
  pendrel->setZone({true, 3, 0});
  pendrel->setPicked(encodeDayNumber({1942, 6, 15, 10, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(pendrel->activeSubject().evento.tz, -3.0);
  EXPECT_EQ(pendrel->zoneText(), "-3h, desfase propio");
  pendrel->selectPlace(madrid);
  EXPECT_DOUBLE_EQ(pendrel->activeSubject().evento.tz, 2.0);  // 1942: Spain on CEST
}

TEST_F(PendrelZonesTest, ASkippedHourIsAskedAboutStepsKeepTheirSide) {
  pendrel->selectPlace(madrid);
  messages.answers = {true};
  // 02:30 on that Madrid night does not exist; the single question, answered yes, keeps the zone
  // before the jump, +1.
  pendrel->setPicked(encodeDayNumber({2024, 3, 31, 2, 30, 0, 0}));
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_DOUBLE_EQ(pendrel->activeSubject().evento.tz, 1.0);  // before the jump
  // Stepping by the hour never stops to ask.
  pendrel->setUnit(TStepUnit::kHor);
  // Two hour steps cross into summer time (+2) without asking again.
  pendrel->step(1);
  pendrel->step(1);
  EXPECT_EQ(messages.asked.size(), 1u);
  EXPECT_DOUBLE_EQ(pendrel->activeSubject().evento.tz, 2.0);
}

}  // namespace
}  // namespace morvelt
