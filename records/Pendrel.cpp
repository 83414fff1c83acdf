/*
 * Drives the panel that walks a chart through moments and through the stored events of the loaded
 * record. The mode chooses which of two subjects in the app state each edit reaches: the loaded
 * record's birth or the event record. A moment change runs fillZone for the offset, then
 * writeMomentToActive to store it and mark it modified, then refresh. Events are read from the
 * store into a newest-first list that the search filters. The store's data stamp decides when the
 * list or the selected event is read again, and unsaved natal edits are kept aside and laid back
 * over each reload.
 */
#include "records/Pendrel.h"

#include <algorithm>
#include <cmath>

#include "common/Messages.h"
#include "core/AppState.h"
#include "core/DayNumber.h"
#include "core/NotationDate.h"
#include "records/PlaceZone.h"
#include "records/RecordEntry.h"

namespace morvelt {

std::string eventEntryText(double date, const std::string& nombre) {
  return formatDateTime("yyyy-mm-d", date) + " : " + nombre;
}

std::vector<TPendrelEntry> filterEvents(const std::vector<TPendrelEntry>& all,
                                        const std::string& search) {
  std::vector<TPendrelEntry> out;
  out.reserve(all.size());
  // Counted in characters, not bytes: "ñ" alone is still one character.
  std::size_t chars = 0;
  for (unsigned char c : search)
    if ((c & 0xC0) != 0x80) ++chars;
  const std::string needle = chars >= 2 ? upperSpanish(search) : std::string();
  for (const TPendrelEntry& e : all) {
    if (needle.empty() || upperSpanish(e.nombre).find(needle) != std::string::npos)
      out.push_back(e);
  }
  return out;
}

TPendrel::TPendrel(TAppState& state, TRecordsStore& store, TChartCalc& calc, TPendrelHooks hooks)
    : state_(state), store_(store), calc_(calc), hooks_(std::move(hooks)) {
  // The panel starts at the present moment under the settings zone, before any record is shown.
  picked_ = dropMilliseconds(now());
  zone_ = zoneFieldsOf(state_.settings.data.TZ);
  zoneHours_ = state_.settings.data.TZ;
}

// Without a now hook the moment is day number 0.
double TPendrel::now() const { return hooks_.now ? hooks_.now() : 0.0; }

TNewEventDefaults TPendrel::newEventDefaults() const {
  TNewEventDefaults d;
  d.lugarGeoId = state_.settings.data.LugarGeoIdDefault;
  d.tz = state_.settings.data.TZ;
  d.now = now();
  return d;
}

void TPendrel::refresh() {
  changed();
  if (hooks_.refresh) hooks_.refresh();
}

bool TPendrel::ask(const std::string& text) const { return state_.messages.askYesNo(text); }

// Natal mode edits the loaded record itself and event mode the separate event record; every edit
// and zone lookup goes through here.
TDataRegistro& TPendrel::activeSubject() {
  return mode_ == TPendrelMode::kNatal ? state_.loadedRecord : state_.eventRecord;
}

// An id of 0 or less means no person is loaded; the list then holds only the entry for now.
bool TPendrel::hasRecord() const { return state_.loadedRecord.data.id > 0; }

std::string TPendrel::recordName() const { return state_.loadedRecord.data.displayName; }

// --- reading ---------------------------------------------------------------------------------

void TPendrel::reload() {
  TDataRegistro& loaded = state_.loadedRecord;
  if (loaded.data.id != lastRecord_) {
    // Another record: its events are not the ones the selection and the marks were about.
    lastRecord_ = loaded.data.id;
    selected_ = -1;
    natalModified_ = false;
    eventModified_ = false;
    selectedPlace_ = -1;
  }
  // The refresh has just read the record from the file; unsaved changes go back over it.
  if (natalModified_) {
    loaded.evento = natalEdit_;
    loaded.lugar = natalPlaceEdit_;
  }
  natalEventId_ = hasRecord() ? loaded.evento.id : -1;
  // While the file stays as it was, the selected event and the list are what was read last.
  const std::uint64_t stamp = store_.dataStamp();
  // The selected event is read again only when the file changed since it was read and it holds no
  // unsaved change, which would otherwise be lost.
  if (selected_ >= 0 && !eventModified_ && stamp != selectedStamp_) loadEventFromFile(selected_);
  // The list is read again for another person, for a changed file, or when there is no record.
  if (!hasRecord() || loaded.data.id != eventsPerson_ || stamp != eventsStamp_) readEventList();
  showActiveSubject();
  changed();
}

void TPendrel::readEventList() {
  const std::uint64_t stamp = store_.dataStamp();
  // The list is empty by default, so without a record nothing is read from the store.
  TRead<std::vector<TEvento>> stored = std::vector<TEvento>{};
  if (hasRecord()) {
    stored = store_.eventsOfPerson(state_.loadedRecord.data.id);
    // A file another program holds keeps the list as it was; it is read again next time.
    if (!stored) return;
  }
  events_.clear();
  eventsPerson_ = state_.loadedRecord.data.id;
  eventsStamp_ = stamp;
  if (hasRecord()) {
    for (const TEvento& e : *stored) {
      TPendrelEntry entry;
      entry.id = e.id;
      entry.date = e.dateEvento;
      entry.nombre = e.nombre;
      entry.text = eventEntryText(e.dateEvento, e.nombre);
      // Either the file's natal flag or being the loaded record's own birth event marks the birth
      // that goToBirth looks for.
      entry.natal = e.isNatal != 0 || e.id == natalEventId_;
      events_.push_back(std::move(entry));
    }
    // Sorts newest first by linear day; the stable sort keeps the file's order for equal dates.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const TPendrelEntry& a, const TPendrelEntry& b) {
                       return toLinearDays(a.date) > toLinearDays(b.date);
                     });
  } else {
    // Without a record the list is a single entry for now, with kNewEventId, dated at the loaded
    // record's moment.
    TPendrelEntry entry;
    entry.id = kNewEventId;
    entry.date = state_.loadedRecord.evento.dateEvento;
    entry.nombre = kNowEntryText;
    entry.text = kNowEntryText;
    events_.push_back(std::move(entry));
  }
  // Rebuilt with the current search, so a reread keeps the filter.
  shown_ = filterEvents(events_, search_);
}

void TPendrel::setSearch(const std::string& text) {
  search_ = text;
  shown_ = filterEvents(events_, search_);
  changed();
}

// Gives shown entries out of all; for example, 3 of 12 gives "3 de 12".
std::string TPendrel::countText() const {
  return std::to_string(shown_.size()) + " de " + std::to_string(events_.size());
}

void TPendrel::loadEventFromFile(std::int32_t id) {
  auto e = store_.evento(id);
  // A file another program holds keeps the event as it was read last.
  if (!e && e.error().kind != TRecordsErrorKind::kNoRecord) return;
  if (!e) {
    // Gone from the file (deleted elsewhere): nothing is selected any more.
    selected_ = -1;
    eventModified_ = false;
    return;
  }
  TDataRegistro& ev = state_.eventRecord;
  TLugarGeo place;
  // The event's offset is worked out from its place and moment. Without a readable place the place
  // stays empty and the stored tz is kept.
  if (auto l = store_.lugar(e->idLugarGeo)) {
    place = *l;
    e->tz = eventOffsetHours(*e, place);
  }
  // Remembered so that reload reads this event again only after the file changes.
  selectedStamp_ = store_.dataStamp();
  e->loadFlag = 0;
  ev.evento = *e;
  ev.lugar = place;
  // The event subject carries the person's data under the event's name, labelled "Person. Event".
  ev.data = state_.loadedRecord.data;
  ev.data.displayName = e->nombre;
  ev.astro().label = recordName() + ". " + e->nombre;
}

void TPendrel::showActiveSubject() {
  const TEvento& e = activeSubject().evento;
  picked_ = e.dateEvento;
  pickedIsGmt_ = e.isGMT != 0;
  // A natal moment stored in GMT shows empty zone fields and a zero offset, while an event in GMT
  // still shows its own offset.
  if (mode_ == TPendrelMode::kNatal && e.isGMT)
    zone_ = TZoneFields{};
  else
    zone_ = zoneFieldsOf(e.tz);
  zoneHours_ = mode_ == TPendrelMode::kNatal && e.isGMT ? 0.0 : e.tz;
  describeZone();
}

void TPendrel::describeZone() {
  TDataRegistro& s = activeSubject();
  zoneTyped_ = false;
  zoneText_.clear();
  std::string question;
  // The first lookup answers yes to any question and keeps it. When there was a question and that
  // answer differs from the stored offset, the lookup runs again answering no, so the stored
  // offset chooses between the two readings.
  const TZoneChoice first = zoneForMoment(store_.placeZones(), s.lugar, s.evento.dateEvento,
                                          s.evento.isGMT != 0, [&](const std::string& q) {
                                            question = q;
                                            return true;
                                          });
  if (!first.known) return;
  TZoneChoice c = first;
  if (!question.empty() && std::fabs(first.offsetHours - s.evento.tz) > 1e-6)
    c = zoneForMoment(store_.placeZones(), s.lugar, s.evento.dateEvento, s.evento.isGMT != 0,
                      [](const std::string&) { return false; });
  if (std::fabs(c.offsetHours - s.evento.tz) < 1e-6) {
    zoneText_ = c.text;
    return;
  }
  // An offset the database does not give for this moment was set by hand: it stays so.
  zoneTyped_ = s.evento.isDST == 1;
  // The text shows the offset, marked as its own when typed, or else beside the database's
  // reading, for example a stored 2.0 against 1.0 from the database.
  zoneText_ = offsetText(s.evento.tz) +
              (zoneTyped_ ? ", desfase propio" : " (la base de zonas da " + first.text + ")");
}

void TPendrel::fillZone(bool interactive) {
  // A typed offset is never replaced by the database's.
  if (zoneTyped_) return;
  TDataRegistro& s = activeSubject();
  std::string question;
  auto askFirst = [&](const std::string& q) {
    question = q;
    return true;
  };
  TZoneChoice c = zoneForMoment(store_.placeZones(), s.lugar, picked_, pickedIsGmt_, askFirst);
  if (!question.empty()) {
    const TZoneChoice second = zoneForMoment(store_.placeZones(), s.lugar, picked_, pickedIsGmt_,
                                             [](const std::string&) { return false; });
    // When interactive the user is asked, and "No" takes the second reading. When stepping, the
    // second reading is taken only if it equals the offset already in use, so stepping asks
    // nothing and keeps that offset.
    const bool takeSecond = interactive ? !state_.messages.askYesNo(question)
                                        : std::fabs(second.offsetHours - s.evento.tz) < 1e-6;
    if (takeSecond) c = second;
  }
  // With no known zone the offset stays as it was and the text is cleared.
  if (!c.known) {
    zoneText_.clear();
    return;
  }
  setEventOffset(s.evento, s.lugar, c.offsetHours);
  zoneHours_ = c.offsetHours;
  zone_ = zoneFieldsOf(c.offsetHours);
  zoneText_ = c.text;
}

void TPendrel::showEventRecord() {
  // Event mode with nothing selected: the event record stays as it is, with no stored event to
  // save.
  mode_ = TPendrelMode::kEvento;
  selected_ = -1;
  eventModified_ = false;
  selectedPlace_ = -1;
  showActiveSubject();
  changed();
}

// --- mode and controls -----------------------------------------------------------------------

void TPendrel::setMode(TPendrelMode mode) {
  mode_ = mode;
  // Entering event mode reads the selected event again unless it has unsaved changes.
  if (mode_ == TPendrelMode::kEvento && selected_ >= 0 && !eventModified_)
    loadEventFromFile(selected_);
  showActiveSubject();
  changed();
}

void TPendrel::writeMomentToActive(bool markModified) {
  TDataRegistro& s = activeSubject();
  s.evento.dateEvento = picked_;
  s.evento.isGMT = pickedIsGmt_ ? 1 : 0;
  if (mode_ == TPendrelMode::kNatal) {
    if (markModified) natalModified_ = true;
    // The kept natal copy follows every write while the birth is modified, even writes not marked
    // as changes.
    if (natalModified_) {
      natalEdit_ = s.evento;
      natalPlaceEdit_ = s.lugar;
    }
  } else if (markModified && selected_ >= 0) {
    // Only a stored event can be saved, so only then does a change count as one.
    eventModified_ = true;
  }
}

void TPendrel::setPicked(double moment) {
  // The zone is looked up for the new moment before the moment is written, so subject and offset
  // agree when refresh runs.
  picked_ = moment;
  fillZone(true);
  writeMomentToActive(true);
  refresh();
}

void TPendrel::setHour(int hour) {
  // Jumps to the whole hour on the same day; for example, 14:37:12 with hour 9 becomes 09:00:00.
  TCivilDateTime c = decodeDayNumber(picked_);
  c.hour = hour;
  c.minute = 0;
  c.second = 0;
  c.msec = 0;
  setPicked(encodeDayNumber(c));
}

void TPendrel::setScale(bool gmt) {
  // Switches between a Greenwich and a local reading of the same day number, and the zone is
  // looked up again.
  pickedIsGmt_ = gmt;
  fillZone(true);
  writeMomentToActive(true);
  refresh();
}

void TPendrel::setZone(TZoneFields fields) {
  zone_ = normalizeZoneFields(fields);
  const double z = zoneOffsetOf(zone_);
  TDataRegistro& s = activeSubject();
  // Typed by the user: kept through changes of date and time until another place is chosen.
  setEventOffset(s.evento, s.lugar, z);
  zoneHours_ = z;
  zoneTyped_ = true;
  zoneText_ = offsetText(z) + ", desfase propio";
  // In event mode the typed offset also becomes the settings zone, which newEventDefaults gives to
  // new events.
  if (mode_ == TPendrelMode::kEvento) {
    state_.settings.data.TZ = z;
  } else {
    // Kept over the next reading of the record, like any other change of the natal data.
    natalModified_ = true;
    natalEdit_ = s.evento;
    natalPlaceEdit_ = s.lugar;
  }
  refresh();
}

// --- stepping --------------------------------------------------------------------------------

void TPendrel::step(int direction) {
  if (direction == 0) {
    // The clock gives local time.
    picked_ = dropMilliseconds(now());
    pickedIsGmt_ = false;
  } else {
    // Only the sign of direction counts, so 5 steps once forward by multiplier_ units.
    picked_ = steppedMoment(picked_, direction > 0 ? 1 : -1, multiplier_, unit_);
  }
  // Runs without questions, so stepping and animation keep the offset in use when the database
  // offers two.
  fillZone(false);
  writeMomentToActive(true);
  refresh();
}

void TPendrel::stepNow() {
  TDataRegistro& ev = state_.eventRecord;
  // The event record loses its name and label, so the new moment shows as a plain now.
  ev.data.displayName = TData{}.displayName;
  ev.astro().label.clear();
  step(0);
}

void TPendrel::setIntervalIndex(int i) {
  // Kept within the interval table; for example, -3 gives 0.
  intervalIndex_ = std::clamp(i, 0, kAnimationIntervalCount - 1);
  changed();
}

int TPendrel::intervalMs() const {
  return kAnimationIntervalsMs[static_cast<std::size_t>(intervalIndex_)];
}

void TPendrel::tick() {
  // Steps in the animation's direction only while animating_ is set.
  if (animating_) step(animationDirection_);
}

// --- events ----------------------------------------------------------------------------------

void TPendrel::selectEvent(std::int32_t id) {
  // Choosing any event switches to event mode and drops unsaved event edits.
  mode_ = TPendrelMode::kEvento;
  eventModified_ = false;
  if (id == kNewEventId || !hasRecord()) {
    // The single entry "Ahora" of a list without a record: the moment of the loaded record.
    TDataRegistro& ev = state_.eventRecord;
    selected_ = -1;
    ev.evento = state_.loadedRecord.evento;
    ev.lugar = state_.loadedRecord.lugar;
    ev.data = TData{};
    ev.astro().label.clear();
  } else {
    selected_ = id;
    loadEventFromFile(id);
  }
  showActiveSubject();
  refresh();
}

void TPendrel::goToBirth() {
  // Picks the first birth in the newest-first list, or else its newest entry; an empty list does
  // nothing.
  if (events_.empty()) return;
  auto it =
      std::find_if(events_.begin(), events_.end(), [](const TPendrelEntry& e) { return e.natal; });
  selectEvent(it != events_.end() ? it->id : events_.front().id);
}

void TPendrel::renameEvent(std::int32_t id) {
  // The name is read from the file, not the list. An empty answer is refused and a cancelled one
  // does nothing.
  auto e = store_.evento(id);
  if (!e) {
    state_.messages.error(e.error().text);
    return;
  }
  auto name = state_.messages.inputText(kCaptionEditEvent, kPromptEventName, e->nombre);
  if (!name) return;
  if (name->empty()) {
    state_.messages.tell(kMsgEventNameMissing);
    return;
  }
  e->nombre = *name;
  if (!store_.updateEvento(*e)) return;
  readEventList();
  // Only the selected event's shown name and label follow the rename.
  if (id == selected_) {
    state_.eventRecord.data.displayName = *name;
    state_.eventRecord.astro().label = recordName() + ". " + *name;
    refresh();
  } else {
    changed();
  }
}

void TPendrel::newEvent() {
  // A new event needs a person in the current slot and event mode; the proposed name is empty
  // while the event record has id -1.
  const std::int32_t person = hooks_.currentSlotRecord ? hooks_.currentSlotRecord() : -1;
  if (person <= 0) {
    state_.messages.info(kMsgEventNeedsRecord);
    return;
  }
  if (mode_ == TPendrelMode::kNatal) {
    state_.messages.tell(kMsgEventNotNatal);
    return;
  }
  TDataRegistro& ev = state_.eventRecord;
  const std::string proposal = ev.data.id == -1 ? std::string() : ev.data.displayName;
  auto name = state_.messages.inputText(kCaptionNewEvent, kPromptEventName, proposal);
  if (!name) return;
  if (name->empty()) {
    state_.messages.tell(kMsgEventNameMissing);
    return;
  }
  TEvento e;
  e.id = 0;  // the file gives it one more than its last id
  e.nombre = *name;
  // The place the event is at: the one picked on page "Lugares", else the event's own place,
  // else the default place (storing the default over the event's own place would move it).
  if (selectedPlace_ >= 0)
    e.idLugarGeo = selectedPlace_;
  else if (ev.lugar.id >= 0)
    e.idLugarGeo = ev.lugar.id;
  else
    e.idLugarGeo = state_.settings.data.LugarGeoIdDefault;
  e.idPersona = person;
  e.isNatal = 0;
  // The moment is stored as shown, with the offset flags cleared.
  e.isGMT = pickedIsGmt_ ? 1 : 0;
  e.dateEvento = ev.evento.dateEvento;
  e.dst = 0;
  e.isUT = 1;
  e.isAC = 0;
  e.isMS = 0;
  e.isDST = 0;
  const std::int32_t id = store_.insertEvento(e, 1);
  // A negative id means the insert failed; otherwise the new event becomes the selection and the
  // list is read again.
  if (id < 0) return;
  selected_ = id;
  eventModified_ = false;
  loadEventFromFile(id);
  readEventList();
  showActiveSubject();
  refresh();
}

std::string TPendrel::selectedEntryText() const {
  for (const TPendrelEntry& e : events_)
    if (e.id == selected_) return e.text;
  return {};
}

// The file keeps the zone with the place, not with the event. A local moment typed under another
// zone than its place's would come back shifted, so it is stored as the Greenwich moment the chart
// showed, after asking; "No" keeps the edit unsaved.
bool TPendrel::storeMoment(TEvento& row, const TEvento& edit) const {
  row.isGMT = edit.isGMT;
  row.dateEvento = edit.dateEvento;
  // A GMT moment needs no zone. A place that cannot be read counts as offset 0 with no name.
  if (edit.isGMT) return true;
  double placeTz = 0.0;
  std::string placeName;
  if (auto place = store_.lugar(row.idLugarGeo)) {
    placeTz = place->tz;
    placeName = place->nombre;
  }
  if (std::abs(placeTz - edit.tz) < 1e-9) return true;
  // For example, edit tz 2 at a place with tz 1: on "Yes" the row takes the Greenwich date and
  // isGMT 1, while "No" returns false and the caller saves nothing.
  if (!ask(zoneNotOfPlaceQuestion(edit.tz, placeName, placeTz))) return false;
  row.isGMT = 1;
  row.dateEvento = eventGreenwichDate(edit);
  return true;
}

std::string zoneNotOfPlaceQuestion(double tz, const std::string& placeName, double placeTz) {
  return "La zona DHG " + timeZoneText(tz) + " no es la del lugar " + upperSpanish(placeName) +
         " (" + timeZoneText(placeTz) +
         "), y el archivo guarda la zona con el lugar.\rDesea guardar el momento en hora GMT "
         "para conservar la carta tal como se ve?";
}

void TPendrel::saveChanges() {
  if (!canSave()) return;
  const std::string name = upperSpanish(recordName());
  if (mode_ == TPendrelMode::kNatal) {
    if (!ask("Desea actualizar los datos natales de " + name + "?")) return;
    // The birth is read from the file and only its place and moment are replaced, so its other
    // stored fields stay.
    auto e = store_.evento(natalEventId_);
    if (!e) {
      state_.messages.error(e.error().text);
      return;
    }
    // A place picked for the birth is saved with it; dropping it would lose the user's change.
    if (selectedPlace_ >= 0) e->idLugarGeo = selectedPlace_;
    if (!storeMoment(*e, state_.loadedRecord.evento)) return;
    if (!store_.updateEvento(*e)) return;
    // Cleared so the next reload takes the birth from the file instead of the kept copy.
    natalModified_ = false;
  } else {
    if (!ask("Desea actualizar los datos del evento\r" + upperSpanish(selectedEntryText()) +
             " asociado a \r" + name + "?"))
      return;
    auto e = store_.evento(selected_);
    if (!e) {
      state_.messages.error(e.error().text);
      return;
    }
    if (selectedPlace_ >= 0) e->idLugarGeo = selectedPlace_;
    if (!storeMoment(*e, state_.eventRecord.evento)) return;
    if (!store_.updateEvento(*e)) return;
    eventModified_ = false;
    // Read back so the event record shows what was stored, such as a Greenwich date.
    loadEventFromFile(selected_);
  }
  readEventList();
  showActiveSubject();
  refresh();
}

void TPendrel::undoChanges() {
  if (mode_ == TPendrelMode::kNatal) {
    // The refresh reads the birth from the file again.
    natalModified_ = false;
  } else {
    // Event edits are dropped by reading the selected event from the file again.
    eventModified_ = false;
    if (selected_ >= 0) loadEventFromFile(selected_);
    showActiveSubject();
  }
  refresh();
}

void TPendrel::deleteEvent() {
  if (!canDelete()) return;
  const std::string question = "Desea eliminar el evento " + upperSpanish(selectedEntryText()) +
                               " asociado " + upperSpanish(recordName()) + "?";
  if (!ask(question)) return;
  // Two confirmations are asked; canDelete already rules out the birth, unsaved edits and an empty
  // selection.
  if (!ask("Confirma por favor. " + question)) return;
  if (!store_.deleteEvents({selected_})) return;
  readEventList();
  releaseEvent();
}

void TPendrel::releaseEvent() {
  TDataRegistro& ev = state_.eventRecord;
  selected_ = -1;
  eventModified_ = false;
  ev.data = TData{};
  ev.astro().label.clear();
  const TNewEventDefaults d = newEventDefaults();
  ev.lugar = TLugarGeo{};
  // Uses the default place when set and readable, or else an empty place; the moment is now under
  // the settings zone.
  if (d.lugarGeoId >= 0) {
    if (auto l = store_.lugar(d.lugarGeoId)) ev.lugar = *l;
  }
  ev.evento = newEvento(0, d.lugarGeoId, d.tz, d.now);
  if (mode_ == TPendrelMode::kEvento) showActiveSubject();
  refresh();
}

bool TPendrel::canNew() const {
  return !(mode_ == TPendrelMode::kNatal ? natalModified_ : eventModified_);
}

bool TPendrel::canSave() const {
  if (!hasRecord()) return false;
  return mode_ == TPendrelMode::kNatal ? natalModified_ : eventModified_;
}

bool TPendrel::canDelete() const {
  return hasRecord() && canNew() && selected_ >= 0 && selected_ != natalEventId_;
}

std::string TPendrel::title() const {
  // The record's name is left out while names are hidden.
  if (hooks_.namesHidden && hooks_.namesHidden()) return kPendrelTitle;
  return std::string(kPendrelTitle) + " - " + recordName();
}

// --- places ----------------------------------------------------------------------------------

void TPendrel::selectPlace(std::int32_t placeId) {
  auto place = store_.lugar(placeId);
  if (!place) return;
  // Remembered so that saveChanges and newEvent put the event at this place.
  selectedPlace_ = placeId;
  TDataRegistro& s = activeSubject();
  s.lugar = *place;
  s.evento.idLugarGeo = placeId;
  // Takes the place's own offset, with daylight saving cleared and the typed state dropped, before
  // the database is asked about this moment.
  s.evento.tz = place->tz;
  s.evento.dst = 0.0;
  s.evento.isDST = 0;
  zone_ = zoneFieldsOf(place->tz);
  zoneHours_ = place->tz;
  zoneTyped_ = false;
  fillZone(true);
  writeMomentToActive(true);
  refresh();
}

void TPendrel::useDefaultPlace() {
  // The default place is not remembered as picked; showActiveSubject then redraws the zone from
  // the offset just written.
  const std::int32_t id = state_.settings.data.LugarGeoIdDefault;
  auto place = store_.lugar(id);
  if (!place) return;
  TDataRegistro& s = activeSubject();
  s.lugar = *place;
  s.evento.idLugarGeo = id;
  s.evento.tz = place->tz;
  s.evento.dst = 0.0;
  s.evento.isDST = 0;
  zoneTyped_ = false;
  fillZone(true);
  writeMomentToActive(true);
  showActiveSubject();
  refresh();
}

void TPendrel::makeEventPlaceDefault() {
  const TLugarGeo& place = state_.eventRecord.lugar;
  // Only a stored place (id 0 or more) can become the default that new events and useDefaultPlace
  // read.
  if (place.id < 0) return;
  state_.settings.data.LugarGeoIdDefault = place.id;
  if (hooks_.defaultPlaceChanged) hooks_.defaultPlaceChanged();
  state_.messages.tell("Lugar geográfico " + upperSpanish(placeEntryText(place)) +
                       ", seleccionado por defecto");
  changed();
}

std::int32_t TPendrel::activeCountry() const {
  return mode_ == TPendrelMode::kNatal ? state_.loadedRecord.lugar.idPais
                                       : state_.eventRecord.lugar.idPais;
}

std::int32_t TPendrel::activePlace() const {
  return mode_ == TPendrelMode::kNatal ? state_.loadedRecord.lugar.id : state_.eventRecord.lugar.id;
}

void TPendrel::setCorrectionNutation(bool apparent) {
  // Switches sidereal time between apparent and mean, and refresh then shows the change.
  calc_.setSiderealTimeMode(apparent ? TSiderealTimeMode::kApparent : TSiderealTimeMode::kMean);
  refresh();
}

bool TPendrel::correctionNutation() const {
  return calc_.siderealTimeMode() == TSiderealTimeMode::kApparent;
}

}  // namespace morvelt
