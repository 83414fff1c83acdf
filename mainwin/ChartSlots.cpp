/*
 * Keeps the chart slots of the main window and drives the chart refresh. It tracks which stored
 * record fills each slot, which record is loaded as Radix 1, what the event record for Radix 2
 * holds, and the data and dynamic settings of each radix. Loading goes through readable(), which
 * reads the subject once and caches its rows so that the refresh that follows need not read them
 * again. refresh() reads the loaded record, runs the record-loaded module stage and, unless busy,
 * computes both charts, the dynamic slots and the aspects before the later module stages. A TBusy
 * scope holds refreshes back so a batch of changes ends in one explicit refresh, and the hooks
 * report each change to the window.
 */
#include "mainwin/ChartSlots.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/CompositeChart.h"
#include "core/EngineSettings.h"
#include "core/Evento.h"
#include "records/LoadSubject.h"
#include "records/Pendrel.h"
#include "records/RecordsStore.h"

namespace morvelt {

namespace {
// List positions index this array. dynamicsListPosition and chooseDynamic map between a position
// and a method id through it.
constexpr std::array<TDinamica, kDynamicsListSize> kDynamics{{
    {kDinArcoSolar, "Arco Solar"},
    {kDinPrimariaPT, "Dir. Primaria Polo Topocentrico"},
    {kDinSecundariaAS, "Dir. Secundaria AS"},
    {kDinSecundariaMC, "Dir. Secundaria MC(ARMC361°)"},
    {kDinSimbolica, "Dir. Simbólica"},
    {kDinDraconicaMedio, "Draconica Nodo Medio"},
    {kDinDraconicaVerdadero, "Draconica Nodo Verdadero"},
    {kDinSideral, "Sideral (Fagan/Bradley)"},
    {kDinAyanamsa, "Customizar Ayanamsa"},
    {kDinDivisional, "Divisional"},
}};
constexpr std::array<std::string_view, kLanguageCount> kLanguages{
    "Español", "English", "Français", "Português", "Italiano", "Deutsch"};
}  // namespace

const std::array<TDinamica, kDynamicsListSize>& dynamicsList() { return kDynamics; }

// Linear search. An id that is not in the list gives -1.
int dynamicsListPosition(int methodId) {
  for (int i = 0; i < kDynamicsListSize; ++i)
    if (kDynamics[static_cast<std::size_t>(i)].id == methodId) return i;
  return -1;
}

// An index out of range gives an empty view.
std::string_view languageName(int index) {
  return index >= 0 && index < kLanguageCount ? kLanguages[static_cast<std::size_t>(index)] : "";
}

// Clamps the slot to 0..8, so the letters run from A to I: slot 12 gives 'I' and slot -1 gives
// 'A'.
char slotLetter(int slot) { return static_cast<char>('A' + std::clamp(slot, 0, 8)); }

// Slot 2 with name N gives "[C]  N", and with an empty name just "[C]".
std::string slotCaption(int slot, const std::string& fullName) {
  std::string c = std::string("[") + slotLetter(slot) + "]";
  if (!fullName.empty()) c += "  " + fullName;
  return c;
}

TChartSlots::TChartSlots(TAppState& state, TRecordsStore& store, TRecordList& list,
                         TChartSlotsHooks hooks)
    : state_(state),
      store_(store),
      list_(list),
      hooks_(std::move(hooks)),
      calc_(state.ephemeris, state.messages),
      dynamic_(calc_),
      dynamicSlots_(dynamic_) {
  // Every caption starts as the bare slot letter.
  for (int i = 0; i < kChartSlotCount; ++i)
    captions_[static_cast<std::size_t>(i)] = slotCaption(i, {});
}

namespace {

// Two absent placements are equal, as are two present ones whose matrix, orb and three orb options
// match. Any other option of the placement is not compared.
bool samePlacement(const std::optional<THousePlacement>& a,
                   const std::optional<THousePlacement>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  const TDignityOptions& x = a->options;
  const TDignityOptions& y = b->options;
  return a->matrix == b->matrix && a->orb == b->orb && x.OrbConj50 == y.OrbConj50 &&
         x.OrbConjPlaOcu == y.OrbConjPlaOcu && x.OrbConjCusp == y.OrbConjCusp;
}

}  // namespace

TNewEventDefaults TChartSlots::newEventDefaults() const {
  TNewEventDefaults d;
  d.lugarGeoId = state_.settings.data.LugarGeoIdDefault;
  d.tz = state_.settings.data.TZ;
  // Without a clock hook the moment is 0.0.
  d.now = hooks_.now ? hooks_.now() : 0.0;
  return d;
}

void TChartSlots::changed() {
  if (hooks_.changed) hooks_.changed();
}

void TChartSlots::fileOpened() {
  // On a newly opened file every slot is emptied (-1) and nothing is loaded. The current slot and
  // the event slot return to the first one.
  list_.chartSlots().fill(-1);
  loadedId_ = -1;
  current_ = 0;
  eventSlot_ = 0;
  for (int i = 0; i < kChartSlotCount; ++i)
    captions_[static_cast<std::size_t>(i)] = slotCaption(i, {});
  recordButton_.clear();
  // The chart of the moment: the event record starts at the present at the default place.
  TDataRegistro& ev = state_.eventRecord;
  const TNewEventDefaults d = newEventDefaults();
  ev.data = TData{};
  ev.astro().label.clear();
  ev.lugar = TLugarGeo{};
  // A negative default place id leaves the event with an empty place.
  if (d.lugarGeoId >= 0) {
    if (auto l = store_.lugar(d.lugarGeoId)) ev.lugar = *l;
  }
  ev.evento = newEvento(0, d.lugarGeoId, d.tz, d.now);
  // Reads id 0 into the loaded record. A failure is reported and leaves the loaded record as it
  // was.
  if (const auto now = store_.readSubject(0, namesHidden(), d))
    now->copyTo(state_.loadedRecord);
  else
    state_.messages.error(now.error().text);
  // Computes the charts directly without running the module stages, then notifies the window.
  computeCharts();
  changed();
}

// --- slots ---------------------------------------------------------------------------------

void TChartSlots::setCurrentSlot(int slot) {
  current_ = std::clamp(slot, 0, kChartSlotCount - 1);
  changed();
}

// Wraps around, so the last slot is followed by slot 0.
void TChartSlots::nextSlot() { setCurrentSlot((current_ + 1) % kChartSlotCount); }

void TChartSlots::previousSlot() {
  // Adding the count before the modulo keeps the result non-negative: slot 0 goes back to the last
  // slot.
  setCurrentSlot((current_ + kChartSlotCount - 1) % kChartSlotCount);
}

std::int32_t TChartSlots::slotRecord(int slot) const {
  if (slot < 0 || slot >= kChartSlotCount) return -1;
  return list_.chartSlots()[static_cast<std::size_t>(slot)];
}

const std::string& TChartSlots::caption(int slot) const {
  // An out-of-range slot reads the caption of the nearest valid slot.
  return captions_[static_cast<std::size_t>(std::clamp(slot, 0, kChartSlotCount - 1))];
}

void TChartSlots::templateOrRefresh() {
  // When the template hook reports that it applied a template, it has taken the place of the
  // refresh.
  if (hooks_.applySelectedTemplate && hooks_.applySelectedTemplate()) return;
  refresh();
}

// Reads the subject only to test it. A failure is reported and changes nothing else.
bool TChartSlots::readable(std::int32_t id) {
  auto subject = store_.readSubject(id, namesHidden(), newEventDefaults());
  if (!subject) {
    state_.messages.error(subject.error().text);
    return false;
  }
  // Id 0, the present moment, is never cached because it must be read afresh each time.
  if (id > 0) {
    // What the refresh reads next: the same rows, read just now.
    cachedId_ = id;
    // The data stamp lets readLoadedRecord tell whether the file changed since this read.
    cachedStamp_ = store_.dataStamp();
    cachedAnonymous_ = namesHidden();
    cachedData_ = subject->data;
    cachedEvento_ = subject->evento;
    cachedLugar_ = subject->lugar;
  }
  return true;
}

void TChartSlots::loadRecord(int row) {
  if (row < 0 || row >= list_.rowCount()) return;
  const TGridRow r = list_.row(row);
  if (r.id < 0) return;  // the empty grid
  // A record that cannot be charted (its birth unusable, the file held by another program)
  // changes nothing: the slot keeps its record and every window its chart.
  if (!readable(r.id)) return;
  {
    // The slot, its caption, the record button and the list's own slot view are updated together
    // inside the list's busy scope.
    TRecordList::TBusy listBusy(list_);
    loadedId_ = r.id;
    list_.chartSlots()[static_cast<std::size_t>(current_)] = r.id;
    captions_[static_cast<std::size_t>(current_)] = slotCaption(current_, r.fullName);
    recordButton_ = r.fullName;
    list_.recordIntoSlot(row, current_);
  }
  // The window is told of the new captions before the charts are recomputed.
  changed();
  templateOrRefresh();
  // With load-in-Radix-2 on, the freshly computed charts are swapped so that the record shows as
  // Radix 2.
  if (loadDataInRx2_) swapRadix();
}

void TChartSlots::loadRecordId(std::int32_t id) {
  const TId* rec = list_.findRecord(id);
  // Id 0 need not be in the list. A positive id must be found there.
  if (id > 0 && !rec) return;
  if (!readable(id)) return;
  loadedId_ = id;
  list_.chartSlots()[static_cast<std::size_t>(current_)] = id;
  const std::string name = rec ? rec->fullName : std::string(kNowDisplayName);
  captions_[static_cast<std::size_t>(current_)] = slotCaption(current_, name);
  recordButton_ = name;
  changed();
  templateOrRefresh();
  if (loadDataInRx2_) swapRadix();
}

void TChartSlots::loadSlot(int slot) {
  const std::int32_t id = slotRecord(slot);
  if (id < 0) {
    // An empty slot only resets the loaded id to 0. It does not refresh or notify.
    loadedId_ = 0;
    return;
  }
  if (!readable(id)) return;
  loadedId_ = id;
  templateOrRefresh();
  // The button name is taken from Radix 1 after the refresh, so it shows the record as it was just
  // computed.
  recordButton_ = state_.rx1.data.displayName;
  changed();
}

void TChartSlots::restoreLoaded(std::int32_t id) {
  // A negative id is ignored. The record is not tested with readable() first, so a read failure
  // during the refresh keeps the last copy.
  if (id < 0) return;
  loadedId_ = id;
  templateOrRefresh();
  recordButton_ = id == 0 ? std::string(kNowDisplayName) : state_.rx1.data.displayName;
  changed();
}

void TChartSlots::clearAll() {
  // Captions and the loaded id are cleared without recomputing the charts.
  list_.clearChartSlots();
  for (int i = 0; i < kChartSlotCount; ++i)
    captions_[static_cast<std::size_t>(i)] = slotCaption(i, {});
  loadedId_ = -1;
  recordButton_.clear();
  changed();
}

void TChartSlots::recordsDeleted() {
  // One entry per slot; a negative entry marks a slot that was not vacated.
  const auto vacated = list_.takeVacatedSlots();
  bool loadedGone = false;
  for (int i = 0; i < kChartSlotCount; ++i) {
    const std::int32_t was = vacated[static_cast<std::size_t>(i)];
    if (was < 0) continue;
    std::string caption;
    if (was == loadedId_) {
      loadedGone = true;
      // Only a slot that held the loaded record falls back to the chart of the moment. Other
      // vacated slots keep just their letter.
      list_.chartSlots()[static_cast<std::size_t>(i)] = 0;
      caption = kNowDisplayName;
    }
    captions_[static_cast<std::size_t>(i)] = slotCaption(i, caption);
  }
  // The charts are recomputed only when the loaded record was among the deleted records.
  if (!loadedGone) {
    changed();
    return;
  }
  loadedId_ = 0;
  recordButton_ = kNowDisplayName;
  changed();
  refresh();
}

void TChartSlots::recordSaved(std::int32_t id) {
  const TId* rec = list_.findRecord(id);
  // A saved record with id 0, or one missing from the list, changes nothing.
  if (id <= 0 || !rec) return;
  for (int i = 0; i < kChartSlotCount; ++i)
    if (slotRecord(i) == id) captions_[static_cast<std::size_t>(i)] = slotCaption(i, rec->fullName);
  if (id == loadedId_) recordButton_ = rec->fullName;
  changed();
  if (id == loadedId_) refresh();
}

void TChartSlots::loadNow() {
  list_.highlight(0);
  loadRecord(0);
}

void TChartSlots::birthToEvent(int slot) {
  // Any composite ends, because the event record now holds a birth.
  composite_.reset();
  {
    TBusy busy(*this);
    eventSlot_ = std::clamp(slot, 0, kChartSlotCount - 1);
    const std::int32_t id = slotRecord(eventSlot_);
    // An empty slot returns inside the busy scope, so no refresh follows.
    if (id < 0) return;
    const auto birth = store_.readSubject(id, namesHidden(), newEventDefaults());
    if (!birth) {
      // The event keeps what it was.
      state_.messages.error(birth.error().text);
      return;
    }
    TDataRegistro& ev = state_.eventRecord;
    birth->copyTo(ev);
    ev.astro().label = kBirthLabelPrefix + ev.data.displayName;
    if (pendrel_) pendrel_->showEventRecord();
  }
  // Refreshes after the busy scope has closed, so the refresh is not held back.
  refresh();
}

void TChartSlots::loadedBirthToEvent() {
  // Reads the loaded record first, so its moment and place are current. Only those two are copied,
  // and no refresh follows.
  readLoadedRecord();
  TDataRegistro& ev = state_.eventRecord;
  ev.evento = state_.loadedRecord.evento;
  ev.lugar = state_.loadedRecord.lugar;
  ev.astro().label = kBirthLabel;
  if (pendrel_) pendrel_->showEventRecord();
}

void TChartSlots::freeEvent() {
  composite_.reset();
  // With the time module present, the release is left to it.
  if (pendrel_) {
    pendrel_->releaseEvent();
    return;
  }
  // Without the time module: the same release, done here.
  TDataRegistro& ev = state_.eventRecord;
  const TNewEventDefaults d = newEventDefaults();
  ev.data = TData{};
  ev.astro().label.clear();
  ev.lugar = TLugarGeo{};
  if (d.lugarGeoId >= 0) {
    if (auto l = store_.lugar(d.lugarGeoId)) ev.lugar = *l;
  }
  ev.evento = newEvento(0, d.lugarGeoId, d.tz, d.now);
  refresh();
}

void TChartSlots::swapRadix() {
  // Swaps through the swapTemp_ member and recomputes the aspects for the swapped sides, running
  // only the kestrane stage. The next full refresh rebuilds Radix 1 and Radix 2 from the loaded
  // and event records.
  swapTemp_.assign(state_.rx1);
  state_.rx1.assign(state_.rx2);
  state_.rx2.assign(swapTemp_);
  computeAll(state_.aspects, state_.rx1.astro(), state_.rx2.astro(), state_.settings.aspNat,
             state_.settings.aspDin, state_.settings.aspNatDin,
             aspectOptions(state_.settings, aspectBase_));
  modules_.run(TRefreshStage::kKestrane);
}

void TChartSlots::setLoadDataInRx2(bool on) {
  loadDataInRx2_ = on;
  // Turning the option on copies the birth in the first slot to the event.
  if (on) birthToEvent(0);
}

void TChartSlots::setLanguage(int index) {
  state_.settings.data.IdLanguage = std::clamp(index, 0, kLanguageCount - 1);
  const int row = list_.highlightedRow();
  // Reloads the highlighted row if there is one, otherwise the loaded record, otherwise just
  // refreshes, so the charts and names come out in the new language.
  if (row >= 0)
    loadRecord(row);
  else if (loadedId_ >= 0)
    loadRecordId(loadedId_);
  else
    refresh();
}

// --- radix settings ------------------------------------------------------------------------

void TChartSlots::setEditedRadix(int radix) {
  edited_ = std::clamp(radix, 0, kRadixCount - 1);
  changed();
}

const TRadixSettings& TChartSlots::radix(int r) const {
  return state_.radix[static_cast<std::size_t>(std::clamp(r, 0, kRadixCount - 1))];
}

void TChartSlots::copyHouseSystems() {
  // The house systems of the two radixes become the settings' natal and dynamic house systems.
  state_.settings.data.IdSysHousesNat = state_.radix[0].IdDataCusp;
  state_.settings.data.IdSysHousesDin = state_.radix[1].IdDataCusp;
}

void TChartSlots::setRadixValues(int idData, int idDataItem, int idDataCusp, int dirDina) {
  TRadixSettings& r = state_.radix[static_cast<std::size_t>(edited_)];
  // Any non-zero IdData becomes 1, and any DirDina other than kConversa becomes kDirecta.
  r.IdData = idData == 0 ? 0 : 1;
  r.IdDataItem = std::clamp(idDataItem, 0, 1);
  r.IdDataCusp = std::clamp(idDataCusp, 0, kHouseSystemCount - 1);
  r.DirDina = dirDina == kConversa ? kConversa : kDirecta;
  copyHouseSystems();
  changed();
  if (!busy()) refresh();
}

// Converse direction is offered only while the edited radix uses the topocentric primary
// directions.
bool TChartSlots::conversaEnabled() const { return radix(edited_).IdDina == kDinPrimariaPT; }

bool TChartSlots::chooseDynamic(int listPosition, bool conversa) {
  if (listPosition < 0 || listPosition >= kDynamicsListSize) return false;
  // The divisional entry changes no setting. It only asks to open a link and returns false.
  if (listPosition == kDivisionalPosition) {
    state_.messages.askOpenLink(kMsgDivisional, kNewsChannelUrl);
    changed();
    return false;
  }
  TRadixSettings& r = state_.radix[static_cast<std::size_t>(edited_)];
  r.DirDina = conversaEnabled() && conversa ? kConversa : kDirecta;
  r.IdDina = kDynamics[static_cast<std::size_t>(listPosition)].id;
  changed();
  if (!busy()) refresh();
  return true;
}

void TChartSlots::setSwap(bool on) {
  state_.IntercambiarRx = on;
  if (!busy()) refresh();
}

bool TChartSlots::someRadixUses(int method) const {
  // Only a radix with IdData 1 counts.
  return std::any_of(state_.radix.begin(), state_.radix.end(),
                     [&](const TRadixSettings& r) { return r.IdData == 1 && r.IdDina == method; });
}

// --- the refresh ---------------------------------------------------------------------------

void TChartSlots::refresh() {
  // Step 1: the loaded record from the file, then whoever re-reads its state from it.
  readLoadedRecord();
  // This stage runs even while busy, so the modules see the loaded record before the rest of the
  // refresh is held back.
  modules_.run(TRefreshStage::kRecordLoaded);
  if (busy()) return;
  // Counts only refreshes that reach the computation.
  ++refreshCount_;
  // Step 2, then the modules in their order.
  computeCharts();
  // The remaining module stages, from kNocturel onward.
  modules_.runFrom(TRefreshStage::kNocturel);
}

void TChartSlots::readLoadedRecord() {
  TDataRegistro& r = state_.loadedRecord;
  const bool anonymous = namesHidden();
  // A record that can no longer be read (changed meanwhile by another program, or the file
  // held by one) keeps what was read last; loading it anew tells the user why.
  if (loadedId_ <= 0) {
    // "[ Ahora ]" is the present moment: read afresh each time.
    cachedId_ = -2;
    if (const auto now = store_.readSubject(loadedId_, anonymous, newEventDefaults()))
      now->copyTo(r);
    return;
  }
  const std::uint64_t stamp = store_.dataStamp();
  // The cache is used only for the same id, an unchanged data stamp and the same anonymity.
  if (loadedId_ == cachedId_ && stamp == cachedStamp_ && anonymous == cachedAnonymous_) {
    r.data = cachedData_;
    r.evento = cachedEvento_;
    r.lugar = cachedLugar_;
    return;
  }
  const auto read = store_.readSubject(loadedId_, anonymous, newEventDefaults());
  // A failed read keeps the last copy and leaves the cache untouched.
  if (!read) return;
  read->copyTo(r);
  cachedId_ = loadedId_;
  cachedStamp_ = stamp;
  cachedAnonymous_ = anonymous;
  cachedData_ = r.data;
  cachedEvento_ = r.evento;
  cachedLugar_ = r.lugar;
}

void TChartSlots::computeLoadedRecord(int houseSystem) {
  TDataRegistro& r = state_.loadedRecord;
  const TNatalInputs in{r.evento.dateEvento, r.evento.tz, r.evento.isGMT, r.evento.isUT,
                        r.lugar.lat,         r.lugar.lon, houseSystem,    calc_.siderealTimeMode()};
  // Memoised on moment, zone flags, place, house system and sidereal-time mode. When all of these
  // match, the Julian day is reused and the full compute is skipped.
  if (natalValid_ && in == natalInputs_) {
    // Same moment, place and houses: the houses are placed again only when the placement
    // settings changed (a time step changes neither).
    r.evento.jd = natalJd_;
    if (!samePlacement(calc_.housePlacement(), natalPlacement_)) {
      calc_.placeHouses(r.astro());
      natalPlacement_ = calc_.housePlacement();
    }
    return;
  }
  // Any changed input triggers a full compute, and the inputs, the placement and the Julian day
  // are remembered for the next call.
  calc_.compute(r, houseSystem);
  natalPlacement_ = calc_.housePlacement();
  natalInputs_ = in;
  natalValid_ = true;
  natalJd_ = r.evento.jd;
}

void TChartSlots::computeCharts() {
  TSettings& s = state_.settings;
  copyHouseSystems();
  // The placement is read from the settings as they are now, before any chart of this refresh.
  wireHousePlacement(calc_, s);
  computeLoadedRecord(s.data.IdSysHousesNat);
  calc_.compute(state_.eventRecord, s.data.IdSysHousesDin);
  // The composite replaces the event chart that was just computed.
  if (composite_) applyComposite(s.data.IdSysHousesDin);
  state_.rx1.assign(state_.loadedRecord);
  state_.rx2.assign(state_.eventRecord);
  // A released event has no person (id -1), yet Radix 2 is a computed chart like any other: the
  // chart of its moment (id 0), which the modules draw and list.
  if (state_.rx2.data.id < 0) state_.rx2.data.id = 0;
  // A copy of the dynamic settings, so the stored settings are not changed by the natal house
  // system set here.
  TDynamicSettings dyn = state_.dynamicSettings;
  dyn.natalHouseSystem = s.data.IdSysHousesNat;
  dynamicSlots_.apply(state_.rx1, state_.rx2, dynamicSlotOf(state_.radix[0]),
                      dynamicSlotOf(state_.radix[1]), state_.IntercambiarRx, dyn);
  computeAll(state_.aspects, state_.rx1.astro(), state_.rx2.astro(), s.aspNat, s.aspDin,
             s.aspNatDin, aspectOptions(s, aspectBase_));
  ++computeCount_;
}

// Copies data, moment and place into the event, with the display name as its label; the charts are
// computed by the refresh that follows.
void TChartSlots::subjectToEvent(const TDataRegistro& subject) {
  composite_.reset();
  {
    TBusy busy(*this);
    TDataRegistro& ev = state_.eventRecord;
    ev.data = subject.data;
    ev.evento = subject.evento;
    ev.lugar = subject.lugar;
    ev.astro().label = subject.data.displayName;
    if (pendrel_) pendrel_->showEventRecord();
  }
  refresh();
}

void TChartSlots::compositeToEvent(std::int32_t recordA, std::int32_t recordB) {
  // The pair stays in effect, and is rebuilt at each refresh, until birthToEvent, freeEvent,
  // subjectToEvent or a failed load resets it.
  composite_ = std::make_pair(recordA, recordB);
  refresh();
}

void TChartSlots::applyComposite(int houseSystem) {
  const TNewEventDefaults d = newEventDefaults();
  // Both births use the natal house system, while the composite itself uses the house system
  // passed in.
  const int natal = state_.settings.data.IdSysHousesNat;
  // Both births through the one loader; a record gone from the file or no longer usable ends the
  // composite, saying why.
  for (const auto& [subject, id] :
       {std::pair{&compositeA_, composite_->first}, std::pair{&compositeB_, composite_->second}}) {
    if (const auto refused =
            loadAndComputeSubject(store_, calc_, *subject, id, natal, namesHidden(), d)) {
      state_.messages.error(refused->text);
      composite_.reset();
      return;
    }
  }
  TDataRegistro& ev = state_.eventRecord;
  compositeChart(calc_, compositeA_.astro(), compositeB_.astro(), houseSystem, ev.astro());
  ev.data = TData{};
  ev.data.id = 0;
  ev.data.displayName = compositeLabel(compositeA_, compositeB_);
  ev.astro().label = ev.data.displayName;
  // The mean of the two Julian days: 2450000.5 and 2450100.5 give 2450050.5.
  ev.evento.jd = (compositeA_.evento.jd + compositeB_.evento.jd) / 2.0;
}

}  // namespace morvelt
