/*
 * Holds the state of one list of records and everything derived from it: record copies, sign
 * tendency, factor cells and counts, synastry contacts with their search results, a reference
 * group and a control group. loadList copies the records and recomputes the derived data, then
 * drops the reference, control and contacts, because they belonged to the previous list.
 * calculate, buildControl, setControl and setReference do nothing, or return false, until a list
 * is loaded, and clearList returns the object to that state while keeping the factors.
 */
#include "profiles/Brisolde.h"

#include <algorithm>

#include "core/EngineSettings.h"

namespace morvelt {

// For example "Lista" with 3 gives "Lista. 3 registros".
std::string listCaption(const std::string& name, int count) {
  return name + ". " + std::to_string(count) + " registros";
}

std::string mainRecordCaption(const std::string& name) { return "Registro principal: " + name; }

std::string synastryTitle(TSynastryMode mode, const std::string& mainName, int count) {
  // In this mode the main name is not used.
  if (mode == kEachOfList)
    return "Calculando aspectos personales de " + std::to_string(count) + " registros.";
  return "Calculando sinastría de " + mainName + " a " + std::to_string(count) + " registros.";
}

std::string searchButtonText(int count) {
  return "Buscar en " + std::to_string(count) + " registros.";
}

// Copies each record into own_, so the list does not depend on the caller's records, and records_
// points into those copies. clearContacts runs after records_ is filled, because it sizes the
// tallies to the new count.
void TBrisolde::loadList(const std::string& name, std::vector<const TDataRegistro*> records,
                         const TSettings& settings) {
  own_.clear();
  records_.clear();
  for (const TDataRegistro* r : records) {
    own_.push_back(std::make_unique<TDataRegistro>());
    own_.back()->assign(*r);
    records_.push_back(own_.back().get());
  }
  hasList_ = true;
  caption_ = listCaption(name, count());
  view_ = settings.viewAPNat;
  items_ = morvelt::tendencyItems(view_);
  std::vector<const TDataAstro*> charts;
  charts.reserve(records_.size());
  for (const TDataRegistro* r : records_) charts.push_back(&r->astro());
  tendency_ = signTendency(charts, view_, settings.kestrane.Desviacion);
  factors_ = profileFactors(view_);
  cells_ = chartCells(charts, factors_);
  counts_ = morvelt::factorCounts(cells_, factors_);
  clearReference();
  control_.reset();
  clearContacts();
}

// Does nothing without a list.
void TBrisolde::renameList(const std::string& name) {
  if (hasList_) caption_ = listCaption(name, count());
}

void TBrisolde::clearList() {
  hasList_ = false;
  // Pointers are cleared together with the copies they point into.
  caption_ = kNoListCaption;
  records_.clear();
  own_.clear();
  tendency_ = TSignTendency{};
  // The factors stay, as the items do: the grid keeps its columns, emptied.
  cells_ = TFactorCells{};
  for (auto& c : counts_) std::fill(c.begin(), c.end(), 0);
  clearReference();
  control_.reset();
  clearContacts();
}

void TBrisolde::setMainRecord(const TDataRegistro& subject) {
  // While fixed_ is set the main record cannot be replaced.
  if (fixed_) return;
  main_.assign(subject);
}

// Empty when there is no main record (id not above 0).
std::string TBrisolde::mainCaption() const {
  return main_.data.id > 0 ? mainRecordCaption(main_.data.displayName) : std::string();
}

std::vector<TAffinityRow> TBrisolde::affinityRows() const {
  TAffinityInput in;
  in.mode = affinityMode_;
  in.mainId = main_.data.id;
  // The main record is always passed; affinityGrid treats it as absent unless its id is above 0.
  in.main = &main_;
  in.records = records_;
  return affinityGrid(in);
}

// Without a list nothing is computed and the result is false; otherwise the result is the
// computation's complete flag. The contacts are replaced and search() re-runs, so the shown
// results match the new contacts.
bool TBrisolde::calculate(const TSettings& settings, int threads, const TRunProgress& progress) {
  if (!hasList_) return false;
  TSynastryInput in;
  in.mode = mode;
  in.rule = rule;
  in.mainId = main_.data.id;
  in.main = &main_.astro();
  in.records = records_;
  in.natalSet = settings.aspNat;
  in.crossSet = settings.aspNatDin;
  in.options = aspectOptions(settings);
  in.threads = threads;
  TSynastryResult r = computeSynastry(in, progress);
  contacts_ = std::move(r.contacts);
  mainInList_ = r.mainInList;
  search();
  return r.complete;
}

// The selection is reset because the shown contacts may no longer contain it.
void TBrisolde::search() {
  shown_ = searchContacts(contacts_, filter, count());
  selectedId = -1;
}

void TBrisolde::clearContacts() {
  contacts_.clear();
  shown_ = TSearchResult{};
  // One zeroed tally per record, so views indexed by list position stay in range.
  shown_.tallies.assign(records_.size(), TRecordTally{});
  mainInList_ = false;
  selectedId = -1;
}

// Returns a sorted copy, optionally only the selected record's contacts; shown_ itself keeps its
// order.
std::vector<TContact> TBrisolde::contactRows() const {
  std::vector<TContact> rows;
  rows.reserve(shown_.shown.size());
  for (const TContact& c : shown_.shown)
    if (!filterSelected || c.idB == selectedId) rows.push_back(c);
  sortContacts(rows, order);
  return rows;
}

std::vector<int> TBrisolde::tallyPositions() const {
  std::vector<int> positions;
  for (int p = 0; p < count(); ++p) {
    const std::int32_t id = records_[static_cast<std::size_t>(p)]->data.id;
    // In main-to-list mode the main record's own position is left out.
    if (mode == kMainToList && main_.data.id > 0 && id == main_.data.id) continue;
    positions.push_back(p);
  }
  return positions;
}

// Depends only on the job, not on a TBrisolde; the reference goes in as a pointer, or as null when
// the job has none.
TControlGroup runControlJob(const TControlJob& job, const TCalcSetup& setup,
                            const TControlOptions& options, const TRunProgress& progress) {
  return buildControlGroup(job.births, job.cells, job.factors, setup, options,
                           job.reference ? &*job.reference : nullptr, progress);
}

// Copies the births, cells and factors into a job of its own; a reference is included only when it
// has members.
TControlJob TBrisolde::controlJob() const {
  TControlJob job;
  job.births.reserve(records_.size());
  for (const TDataRegistro* r : records_) job.births.push_back(controlBirth(*r));
  job.cells = cells_;
  job.factors = factors_;
  if (reference_.members() > 0) job.reference = reference_;
  return job;
}

// A group arriving after the list was cleared is dropped.
void TBrisolde::setControl(TControlGroup group) {
  if (hasList_) control_ = std::move(group);
}

void TBrisolde::buildControl(const TCalcSetup& setup, const TControlOptions& options,
                             const TRunProgress& progress) {
  if (!hasList_) return;
  setControl(runControlJob(controlJob(), setup, options, progress));
}

void TBrisolde::setReference(const std::string& name,
                             const std::vector<const TDataAstro*>& charts) {
  if (!hasList_) return;
  referenceName_ = name;
  // The reference is split with the list's current factors; the control group is reset because it
  // was built against the old reference.
  reference_ = chartCells(charts, factors_);
  control_.reset();
}

void TBrisolde::clearReference() {
  referenceName_.clear();
  reference_ = TFactorCells{};
}

}  // namespace morvelt
