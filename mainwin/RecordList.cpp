/*
 * Keeps the main window's record grid in step with the records store. The filter becomes a store
 * query of person ids, the ids become grid rows, and row details are read in pages and cached in
 * records_, with missing_ for ids the file does not have. In a query, row 0 is the "[ Ahora ]"
 * entry (id 0), and an empty grid holds a single row of id -1. The class also keeps the selection
 * set, the chart slots' ids and rows, and the profile lists, which are loaded from beside the file
 * when it opens. The grid shows the loaded profile list, else the selection, else the query.
 */
#include "mainwin/RecordList.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "common/Messages.h"
#include "core/NumberText.h"
#include "core/Settings.h"
#include "mainwin/ProfileListsFile.h"
#include "records/RecordsStore.h"

namespace morvelt {
namespace {

// Lookups by id for the loops over whole lists: a file of 100 000 people must not turn a
// refill or "ST" into 100 000 x 100 000 comparisons.
std::unordered_set<std::int32_t> idSet(const std::vector<std::int32_t>& list) {
  return std::unordered_set<std::int32_t>(list.begin(), list.end());
}

// Rows read from the file at a time: a screenful or two of the grid in one statement.
constexpr int kPageRows = 128;

// The selection entry of a grid row: its record's surname and sex when the record is known.
TId selectionEntry(const TGridRow& row, const TId* record, std::int32_t slot) {
  TId e;
  e.id = row.id;
  e.fullName = row.fullName;
  e.nombre = row.nombre;
  e.group = row.group;
  e.slot = slot;
  if (record) {
    e.apellido = record->apellido;
    e.sexo = record->sexo;
  }
  return e;
}

TId toId(const TPersonaItem& p) {
  TId t;
  t.id = p.id;
  t.group = p.isMain;
  t.fullName = p.displayName;
  t.nombre = p.nombre;
  t.apellido = p.apellido;
  t.sexo = p.sexLetter();
  return t;
}

TId nowEntry() {
  TId t;
  // Id 0 is the "[ Ahora ]" row; row() builds that row from this entry instead of reading the
  // store.
  t.id = 0;
  t.group = -1;
  t.fullName = kNowDisplayName;
  return t;
}

TGridRow rowOf(const TId& e, bool marked) {
  TGridRow r;
  r.id = e.id;
  r.marked = marked;
  r.slot = e.slot;
  r.group = e.group;
  r.fullName = e.fullName;
  r.nombre = e.nombre;
  return r;
}

// Number of characters of a UTF-8 text, so that accented names count as one letter each.
std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (const unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string utf8Prefix(const std::string& s, std::size_t chars) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Cuts just before the lead byte of character number `chars`, so a multibyte letter is never
      // split. Texts no longer than that come back whole.
      if (n == chars) return s.substr(0, i);
      ++n;
    }
  }
  return s;
}

}  // namespace

std::vector<std::int32_t> TRecordFilter::groups() const {
  std::vector<std::int32_t> g;
  // Picker 0 means unset, and picker p selects group p - 1: pickers {0, 3, 1} give groups {2, 0}.
  for (const int p : groupPickers)
    if (p > 0) g.push_back(p - 1);
  return g;
}

// Rows count from 0 but the text counts from 1: row 0 gives "Registro 1".
std::string hiddenNameText(int row) { return "Registro " + std::to_string(row + 1); }

std::string fileLabelText(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The limit counts characters, not bytes. A longer name keeps its first 33 characters and gains
  // the "....zkd" ending.
  if (utf8Length(name) <= 33) return name;
  return utf8Prefix(name, 33) + "....zkd";
}

std::string infoLineText(int shown, int total) {
  // With no records the percent would divide by zero, so a fixed text is returned instead. For 25
  // shown of 200 the percent is 12.5, written with two decimals.
  if (total <= 0) return "0:0 0%";
  const double percent = static_cast<double>(shown) * 100.0 / total;
  return std::to_string(shown) + " : " + std::to_string(total) + "  (" + formatFixed(percent, 2) +
         "%)";
}

bool isExamplesFile(const std::string& path) {
  // The match is on the file's name anywhere in the path, whatever folder the file is in.
  return path.find("Ejemplos_Tundrel") != std::string::npos;
}

TRecordList::TRecordList(TRecordsStore& store, IMessages& messages, TSettingsData& settings)
    : store_(store), messages_(messages), settings_(settings) {
  // Slots and slot rows start empty (-1). Saved group pickers outside 0..kMaxGroup + 1 are moved
  // to the nearest end. rowIds_ starts as the single empty row that fillGrid leaves when nothing
  // is shown.
  slots_.fill(-1);
  slotRows_.fill(-1);
  filter_.groupPickers = {settings.FT1, settings.FT2, settings.FT3, settings.FT4, settings.FT5};
  for (int& p : filter_.groupPickers) p = std::clamp(p, 0, kMaxGroup + 1);
  rowIds_.assign(1, -1);
}

// --- the file ------------------------------------------------------------------------------

bool TRecordList::openFile(const std::string& path, TResetKind reset) {
  TBusy busy(*this);
  // Everything tied to the previous file is dropped before opening, so a failed open leaves an
  // empty grid rather than rows from the old file.
  profiles_.clear();
  showProfile_ = false;
  slots_.fill(-1);
  selection_.clear();
  selectedIds_.clear();
  total_ = 0;
  records_.clear();
  missing_.clear();
  shownIds_.clear();
  highlighted_ = -1;
  path_ = path;
  settings_.FileZKD = path;
  open_ = false;

  // A missing file only closes the store, with no message. Any other status goes through open.
  if (TRecordsStore::inspectFile(path) == TRecordsOpenStatus::kMissing) {
    store_.close();
  } else {
    // The store tells the user itself why a file it found could not be opened.
    open_ = store_.open(path) == TRecordsOpenStatus::kOk;
  }
  if (!open_) {
    fillGrid();
    infoLine_.clear();
    return false;
  }

  // Said once, at opening, rather than by every save failing later.
  if (store_.isReadOnly())
    messages_.warning("El archivo de datos " + path +
                      " es de solo lectura: puedes ver y cargar sus registros, pero no crear, "
                      "editar ni eliminar.\rPara cambiarlo, cópialo con «Copiar» a una carpeta "
                      "donde puedas escribir.");
  loadAllRecords();
  // A partial reset clears only the names and the sex filter; the group pickers and the rest of
  // the filter stay.
  if (reset == TResetKind::kFull) {
    filter_ = TRecordFilter{};
  } else {
    filter_.nombre.clear();
    filter_.apellido.clear();
    filter_.sex = TSexFilter::kAll;
  }
  showSelection_ = false;
  runQuery();
  // The lists kept beside the file are added after the query. profiles_ was cleared above, so
  // reopening the same file does not add them twice.
  loadProfileLists(profiles_, path);
  return true;
}

bool TRecordList::saveProfiles() {
  if (!open_) return false;
  std::string error;
  if (saveProfileLists(profiles_, path_, &error)) return true;
  messages_.warning("No se pudieron guardar las listas de perfil junto al archivo de datos (" +
                    profileListsPath(path_) + "): " + error);
  return false;
}

bool TRecordList::mayEditRecords() {
  // Only the examples file refuses editing: the user is offered the help link and false is
  // returned.
  if (!isExamplesFile(path_)) return true;
  messages_.askOpenLink(kExamplesRefusal, kDataFilesHelpUrl);
  return false;
}

void TRecordList::loadAllRecords() {
  // Cached rows and known-missing ids are forgotten, so every row is read again from the store;
  // total_ is then recounted.
  records_.clear();
  missing_.clear();
  // A file that cannot be counted keeps the count it had; the user is told why.
  if (const auto n = store_.personCount())
    total_ = *n;
  else
    messages_.error(n.error().text);
}

// --- the filter ----------------------------------------------------------------------------

void TRecordList::storePickerSettings() {
  const auto& p = filter_.groupPickers;
  // FT1..FT5 mirror pickers 0..4. This runs only from runQuery, when both name fields are empty.
  settings_.FT1 = p[0];
  settings_.FT2 = p[1];
  settings_.FT3 = p[2];
  settings_.FT4 = p[3];
  settings_.FT5 = p[4];
}

void TRecordList::runQuery() {
  if (!open_) return;
  TPersonaFilter f;
  f.nombre = filter_.nombre;
  f.apellido = filter_.apellido;
  // A name search ignores groups: while either name field has text, the pickers are neither
  // applied nor saved.
  if (f.nombre.empty() && f.apellido.empty()) {
    storePickerSettings();
    f.grupos = filter_.groups();
    f.gruposNot = filter_.groupNot;
  }
  switch (filter_.sex) {
    case TSexFilter::kAll:
      break;
    case TSexFilter::kNone:
      // kNone, kFemale and kMale become sexo -1, 0 and 1; kAll leaves the filter's default.
      f.sexo = -1;
      break;
    case TSexFilter::kFemale:
      f.sexo = 0;
      break;
    case TSexFilter::kMale:
      f.sexo = 1;
      break;
  }
  const auto ids = store_.filterPersonIds(f);
  if (!ids) {
    // The list keeps what it showed.
    messages_.error(ids.error().text);
    return;
  }
  // Every query result starts with id 0, so "[ Ahora ]" is row 0 and the records follow from row
  // 1.
  shownIds_.assign(1, 0);
  shownIds_.insert(shownIds_.end(), ids->begin(), ids->end());
  fillGrid();
  infoLine_ = infoLineText(shownCount(), totalCount());
}

void TRecordList::nameChanged() {
  if (busy()) return;
  // A search starts at two letters in either field, counted in UTF-8: "Ñ" alone does not query,
  // "Ña" does.
  if (utf8Length(filter_.nombre) >= 2 || utf8Length(filter_.apellido) >= 2) runQuery();
}

void TRecordList::resetFilter() {
  TBusy busy(*this);
  filter_ = TRecordFilter{};
  showSelection_ = false;
  showProfile_ = false;
  runQuery();
}

void TRecordList::clearNames() {
  filter_.nombre.clear();
  filter_.apellido.clear();
  runQuery();
}

// --- the grid ------------------------------------------------------------------------------

TGridSource TRecordList::source() const {
  // The profile list takes precedence, so turning on the selection while a profile list is shown
  // changes nothing until the profile list is turned off.
  if (showProfile_) return TGridSource::kProfileList;
  if (showSelection_) return TGridSource::kSelection;
  return TGridSource::kQuery;
}

void TRecordList::setShowSelection(bool on) {
  showSelection_ = on;
  fillGrid();
}

void TRecordList::setShowProfileList(bool on) {
  showProfile_ = on;
  fillGrid();
}

void TRecordList::fillGrid() {
  rowIds_.clear();
  // Slot rows are row positions, so each refill forgets them and the highlight. Only the selection
  // source sets them again here.
  slotRows_.fill(-1);
  highlighted_ = -1;
  int shownRecords = 0;
  if (open_) {
    switch (source()) {
      case TGridSource::kQuery:
        rowIds_ = shownIds_;
        shownRecords = shownCount();
        break;
      case TGridSource::kSelection:
        for (const TId& m : selection_) {
          // A selection entry's slot marks its row; entries with slot -1 mark none.
          if (m.slot >= 0 && m.slot < kChartSlotCount)
            slotRows_[static_cast<std::size_t>(m.slot)] = rowCount();
          rowIds_.push_back(m.id);
        }
        shownRecords = rowCount();
        break;
      case TGridSource::kProfileList: {
        // Members no longer in the file are left out.
        const std::vector<std::int32_t>& ids = profiles_.loadedIds();
        // Reading first lets records_ tell which members still exist in the file.
        readRecords(ids);
        for (const std::int32_t id : ids)
          if (records_.count(id)) rowIds_.push_back(id);
        shownRecords = rowCount();
        break;
      }
    }
  }
  // An empty grid still has one row, of id -1, which row() returns as a blank row.
  if (rowIds_.empty()) rowIds_.push_back(-1);
  // With no records in the file, the info line keeps its previous text.
  if (totalCount() > 0) infoLine_ = infoLineText(shownRecords, totalCount());
}

void TRecordList::readRecords(const std::vector<std::int32_t>& ids) const {
  std::vector<std::int32_t> wanted;
  // Only ids that are neither cached nor known to be missing are asked for; id 0 and id -1 are
  // never sent.
  for (const std::int32_t id : ids)
    if (id > 0 && !records_.count(id) && !missing_.count(id)) wanted.push_back(id);
  if (wanted.empty()) return;
  const auto items = store_.personItems(wanted);
  // Rows that cannot be read now (another program holds the file) are asked again when next
  // drawn; only those the file does not have count as missing.
  if (!items) return;
  for (const TPersonaItem& p : *items) records_.emplace(p.id, toId(p));
  // An id absent from a successful answer is marked missing and is not asked for again until
  // loadAllRecords clears missing_.
  for (const std::int32_t id : wanted)
    if (!records_.count(id)) missing_.insert(id);
}

void TRecordList::readPageOf(int row) const {
  // Reads the 128-row page that holds `row`: row 300 reads rows 256..383, or up to the last row of
  // the grid.
  const int first = row - row % kPageRows;
  const int last = std::min(first + kPageRows, rowCount());
  readRecords(std::vector<std::int32_t>(rowIds_.begin() + first, rowIds_.begin() + last));
}

std::int32_t TRecordList::rowId(int row) const {
  // Out-of-range rows give -1, the same id as the empty row.
  return row >= 0 && row < rowCount() ? rowIds_[static_cast<std::size_t>(row)] : -1;
}

int TRecordList::rowSlot(int row) const {
  for (int s = 0; s < kChartSlotCount; ++s)
    if (slotRows_[static_cast<std::size_t>(s)] == row) return s;
  return -1;
}

TGridRow TRecordList::row(int row) const {
  const std::int32_t id = rowId(row);
  if (id < 0) return TGridRow{};
  TGridRow r;
  if (id == 0) {
    r = rowOf(nowEntry(), false);
  } else {
    // A row not yet cached reads its whole page, so drawing a screen costs one store read per page
    // rather than one per row.
    if (!records_.count(id) && !missing_.count(id)) readPageOf(row);
    const TId* rec = findRecord(id);
    const TGridSource from = source();
    // In the selection view, a record the store no longer returns still shows from its selection
    // entry.
    if (!rec && from == TGridSource::kSelection) {
      const auto m = std::find_if(selection_.begin(), selection_.end(),
                                  [&](const TId& e) { return e.id == id; });
      if (m != selection_.end()) rec = &*m;
    }
    if (rec) r = rowOf(*rec, false);
    // The id is set even when no record was found, so an unreadable row keeps its id with blank
    // text. Every selection row is marked, query rows are marked through selectedIds_, and profile
    // rows are never marked.
    r.id = id;
    r.marked = from == TGridSource::kSelection ||
               (from == TGridSource::kQuery && selectedIds_.count(id) > 0);
  }
  r.slot = rowSlot(row);
  return r;
}

std::vector<TGridRow> TRecordList::rows() const {
  // One batch read of all rows comes first, so row() finds each record cached instead of reading
  // it page by page.
  readRecords(rowIds_);
  std::vector<TGridRow> all;
  all.reserve(rowIds_.size());
  for (int i = 0; i < rowCount(); ++i) all.push_back(row(i));
  return all;
}

void TRecordList::highlight(int row) { highlighted_ = row >= 0 && row < rowCount() ? row : -1; }

std::int32_t TRecordList::highlightedId() const { return rowId(highlighted_); }

const TId* TRecordList::findRecord(std::int32_t id) const {
  // Ids of 0 and below are never records. A cache miss triggers a one-id read; the result is null
  // when the store lacks the id or cannot be read.
  if (id <= 0) return nullptr;
  auto it = records_.find(id);
  if (it == records_.end()) {
    readRecords({id});
    it = records_.find(id);
  }
  return it == records_.end() ? nullptr : &it->second;
}

bool TRecordList::isSelected(std::int32_t id) const { return selectedIds_.count(id) > 0; }

// --- selection set -------------------------------------------------------------------------

void TRecordList::sortSelection() {
  // Plain byte order, as the list has always been sorted.
  std::stable_sort(selection_.begin(), selection_.end(),
                   [](const TId& a, const TId& b) { return a.fullName < b.fullName; });
}

void TRecordList::addToSelection(const TGridRow& row) {
  // The entry takes the record's surname and sex, and the slot the id currently holds in slots_.
  selection_.push_back(selectionEntry(row, findRecord(row.id), slotOf(row.id)));
}

void TRecordList::selectionChanged() {
  // selectedIds_ is rebuilt from selection_. Every change to selection_ must end here, or
  // isSelected and the row marks fall out of step. The selection is then re-sorted.
  selectedIds_.clear();
  selectedIds_.reserve(selection_.size());
  for (const TId& e : selection_) selectedIds_.insert(e.id);
  sortSelection();
}

void TRecordList::toggleSelection(int row) {
  // Toggling works only in the query view; in the selection and profile views every row would read
  // as marked.
  if (busy() || showSelection_ || showProfile_) return;
  const TGridRow r = this->row(row);
  if (r.id <= 0) return;
  // Every entry with this id is removed, so any duplicates go too.
  if (r.marked)
    std::erase_if(selection_, [&](const TId& e) { return e.id == r.id; });
  else
    addToSelection(r);
  selectionChanged();
}

void TRecordList::selectAll() {
  if (!open_) return;
  TBusy busy(*this);
  readRecords(rowIds_);
  for (int i = 0; i < rowCount(); ++i) {
    const std::int32_t id = rowIds_[static_cast<std::size_t>(i)];
    // A false second from insert means the id is already selected, so no duplicate entry is added.
    if (id <= 0 || !selectedIds_.insert(id).second) continue;
    const TGridRow r = row(i);
    selection_.push_back(selectionEntry(r, findRecord(id), slotOf(id)));
  }
  selectionChanged();
}

void TRecordList::selectNone() {
  if (!open_) return;
  // Entries tied to a chart slot, by their own slot or through slots_, survive "none", so the
  // records in the slots stay selected. The query then runs again to redraw the marks.
  std::erase_if(selection_, [&](const TId& e) { return e.slot == -1 && slotOf(e.id) == -1; });
  selectionChanged();
  runQuery();
}

void TRecordList::recordIntoSlot(int row, int slot) {
  if (row < 0 || row >= rowCount() || slot < 0 || slot >= kChartSlotCount) return;
  const TGridRow target = this->row(row);
  const std::int32_t id = target.id;
  // A row holds at most one slot: it leaves any slot it held before it takes `slot`.
  for (int& r : slotRows_)
    if (r == row) r = -1;
  slotRows_[static_cast<std::size_t>(slot)] = row;
  // Putting a query row into a slot also selects it; "[ Ahora ]" (id 0) is never selected.
  if (source() == TGridSource::kQuery && !target.marked && id > 0) {
    addToSelection(target);
    selectionChanged();
  }
  // The slot passes to this id's entry, and any other entry that held it loses it.
  for (TId& m : selection_) {
    if (m.id == id)
      m.slot = slot;
    else if (m.slot == slot)
      m.slot = -1;
  }
}

void TRecordList::clearChartSlots() {
  // Clearing the slots also empties the whole selection, including entries that held no slot.
  slots_.fill(-1);
  selection_.clear();
  selectedIds_.clear();
  if (open_)
    runQuery();
  else
    fillGrid();
}

int TRecordList::slotOf(std::int32_t id) const {
  for (int i = 0; i < kChartSlotCount; ++i)
    if (slots_[static_cast<std::size_t>(i)] == id) return i;
  return -1;
}

std::string TRecordList::markText(std::int32_t id) const {
  const int s = slotOf(id);
  if (s < 0) return "[ ]";
  // Slot 2 gives "[C]".
  return std::string("[") + static_cast<char>('A' + s) + "]";
}

// --- commands on records -------------------------------------------------------------------

std::vector<std::int32_t> TRecordList::gridIds() const {
  std::vector<std::int32_t> ids;
  // "[ Ahora ]" and the empty row are no records: they never reach a statement.
  for (const std::int32_t id : rowIds_)
    if (id > 0) ids.push_back(id);
  return ids;
}

bool TRecordList::readOnly() const { return open_ && store_.isReadOnly(); }

bool TRecordList::gridHasRecords() const {
  return std::any_of(rowIds_.begin(), rowIds_.end(), [](std::int32_t id) { return id > 0; });
}

void TRecordList::assignGroup(int group) {
  if (!open_ || group < 0 || group > kMaxGroup) return;
  std::vector<std::int32_t> ids;
  // With actOnAll_ every listed record gets the group after a question; otherwise only the
  // highlighted record does, with no question.
  if (actOnAll_) {
    const int n = static_cast<int>(gridIds().size());
    if (!messages_.askYesNo("Desea agregar el grupo " + std::to_string(group) + " a los " +
                            std::to_string(n) + " registros listados?"))
      return;
    ids = gridIds();
  } else {
    const std::int32_t id = highlightedId();
    if (id <= 0) return;
    ids.push_back(id);
  }
  // Selection entries take the new group only when the store reports success, but the grid is
  // redrawn either way.
  if (!ids.empty() && store_.setGroupMark(group, ids)) {
    const auto marked = idSet(ids);
    loadAllRecords();
    for (TId& e : selection_)
      if (marked.count(e.id)) e.group = group;
  }
  // Views other than the query are refilled without querying the store.
  if (showSelection_ || showProfile_)
    fillGrid();
  else
    runQuery();
}

void TRecordList::deleteRecords() {
  if (!open_) return;
  if (actOnAll_) {
    // Counted by real records: "[ Ahora ]" and the empty row are not deleted.
    const std::vector<std::int32_t> ids = gridIds();
    // An empty grid asks nothing and deletes nothing.
    if (ids.empty()) return;
    const int n = static_cast<int>(ids.size());
    const std::string q = "¿Deseas eliminar TODOS LOS REGISTROS VISUALIZADOS?\rLos " +
                          std::to_string(n) +
                          " registros listados y los eventos asociados a cada registro?";
    if (!messages_.askYesNo(q)) return;
    // Two questions, the second repeating the first after "CONFIRMA !", come before anything is
    // deleted.
    if (!messages_.askYesNo("CONFIRMA !\r" + q)) return;
    deleteIds(ids);
    return;
  }
  if (highlighted_ < 0) return;
  const TGridRow row = this->row(highlighted_);
  if (row.id <= 0) return;
  // The question tells how many events go with the record: one that cannot be counted (another
  // program holds the file) is not asked about at all.
  const auto events = store_.eventCount(row.id);
  if (!events) {
    messages_.error(events.error().text);
    return;
  }
  const std::string q = "¿Deseas eliminar el registro \"" + upperSpanish(row.fullName) +
                        "\"?\rEste registro tiene " + std::to_string(*events) +
                        " eventos asociados.";
  if (!messages_.askYesNo(q)) return;
  if (!messages_.askYesNo("Confirma!\r" + q)) return;
  deleteIds({row.id});
}

void TRecordList::deleteIds(const std::vector<std::int32_t>& ids) {
  // When the store fails, nothing local changes, but the count and the query are still reloaded
  // below.
  if (!ids.empty() && store_.deletePersonsWithEvents(ids)) {
    // A deleted record can no longer be marked, sit in a slot or be part of a list.
    const auto deleted = idSet(ids);
    const auto gone = [&](std::int32_t id) { return deleted.count(id) > 0; };
    std::erase_if(selection_, [&](const TId& e) { return gone(e.id); });
    selectionChanged();
    // vacated_ is cleared first, so it lists only the slots emptied by this deletion, with the ids
    // they held.
    vacated_.fill(-1);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!gone(slots_[i])) continue;
      vacated_[i] = slots_[i];
      slots_[i] = -1;
    }
  }
  loadAllRecords();
  highlighted_ = -1;
  runQuery();
}

std::array<std::int32_t, kChartSlotCount> TRecordList::takeVacatedSlots() {
  // The ids are handed out once: a second call returns all -1.
  auto out = vacated_;
  vacated_.fill(-1);
  return out;
}

void TRecordList::recordCreated(std::int32_t id) {
  TBusy busy(*this);
  const auto row = store_.personaRow(id);
  // The filter is narrowed to the new record's names and its group, so the grid shows it. When the
  // store has no row for it, the names stay as they were and only the sex and group filters are
  // cleared.
  filter_.sex = TSexFilter::kAll;
  filter_.groupPickers = {};
  if (row) {
    filter_.nombre = row->nombre;
    filter_.apellido = row->apellido;
    // Picker values are group + 1, since 0 means unset: isMain 2 gives picker 3.
    filter_.groupPickers[0] = std::clamp(row->isMain, 0, kMaxGroup) + 1;
  }
  loadAllRecords();
  showSelection_ = false;
  runQuery();
}

void TRecordList::recordEdited() {
  // loadAllRecords emptied the cache, so the members are read in one batch before findRecord is
  // called for each.
  loadAllRecords();
  std::vector<std::int32_t> members;
  for (const TId& m : selection_) members.push_back(m.id);
  readRecords(members);
  for (TId& m : selection_) {
    if (const TId* r = findRecord(m.id)) {
      const std::int32_t slot = m.slot;
      // An entry is replaced by the fresh copy but keeps its slot. Entries the store no longer
      // returns keep their old data.
      m = *r;
      m.slot = slot;
    }
  }
  // Names may have changed, so the selection is sorted again.
  sortSelection();
  if (showSelection_ || showProfile_)
    fillGrid();
  else
    runQuery();
}

}  // namespace morvelt
