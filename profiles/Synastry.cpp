/*
 * Finds aspect contacts between a main chart and each record of a list, or within each record's
 * own chart, then filters, tallies, sorts and formats them for the grids. computeSynastry runs one
 * job per record on worker threads, each with its own aspect list, writing into per-record slots
 * that are joined in list order. searchContacts applies a TContactFilter and tallies the contacts
 * by record position and aspect kind. sortContacts orders them by one of eight rules, and
 * contactRow renders them.
 */
#include "profiles/Synastry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/AspectKinds.h"
#include "core/Items.h"
#include "core/NotationAngle.h"
#include "core/NotationLabels.h"

namespace morvelt {
namespace {

bool takes(const TSynastryInput& in, std::int32_t id) {
  // In the each-of-list mode every record is taken; otherwise the rule compares the record's id
  // with the main id.
  if (in.mode == kEachOfList) return true;
  switch (in.rule) {
    case kIncluir:
      return true;
    case kExcluir:
      return id != in.mainId;
    case kUnicamente:
      return id == in.mainId;
  }
  return true;
}

std::string format(const char* pattern, double value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

}  // namespace

TSynastryResult computeSynastry(const TSynastryInput& in, const TRunProgress& progress) {
  TSynastryResult result;
  const int count = static_cast<int>(in.records.size());
  for (const TDataRegistro* r : in.records)
    if (in.mainId > 0 && r->data.id == in.mainId) result.mainInList = true;
  // The cross mode without a main chart returns no contacts and complete stays false.
  if (in.mode == kMainToList && !in.main) return result;

  // Each record's contacts go to its own slot; joined in list order afterwards.
  std::vector<std::vector<TContact>> perRecord(static_cast<std::size_t>(count));
  const std::function<std::unique_ptr<TAspectList>()> make = [] {
    return std::make_unique<TAspectList>();
  };
  const std::function<void(TAspectList&, int)> job = [&](TAspectList& found, int p) {
    const TDataRegistro& record = *in.records[static_cast<std::size_t>(p)];
    // A record left out keeps an empty slot, so later slots keep their list positions.
    if (!takes(in, record.data.id)) return;
    const bool natal = in.mode == kEachOfList;
    if (natal)
      computeAspects(found, kNatalNatal, record.astro(), in.natalSet, record.astro(), in.options);
    else
      computeAspects(found, kNatalDin, *in.main, in.crossSet, record.astro(), in.options);
    std::vector<TContact>& out = perRecord[static_cast<std::size_t>(p)];
    out.reserve(found.size());
    for (const TDataAspecto& a : found)
      out.push_back({a, natal ? record.data.id : in.mainId, record.data.id, p});
  };
  // Contacts found before a stop are still joined; complete tells whether the list was finished.
  result.complete = parallelRun<TAspectList>(count, in.threads, make, job, progress);
  std::size_t total = 0;
  // The total is counted first so the join allocates once.
  for (const auto& v : perRecord) total += v.size();
  result.contacts.reserve(total);
  for (auto& v : perRecord) result.contacts.insert(result.contacts.end(), v.begin(), v.end());
  return result;
}

// --- selection --------------------------------------------------------------------------------

std::vector<TPointEntry> pointEntries(const TViewList& view, bool withCusps) {
  std::vector<TPointEntry> entries;
  for (const TView& v : view)
    if (v.shown && v.kind == 1 && v.id >= 0 && v.id < kItemCount)
      entries.push_back({false, v.id, std::string(itemName(v.id))});
  if (withCusps)
    for (int c = 0; c < 12; ++c) entries.push_back({true, c, "C" + std::to_string(c + 1)});
  return entries;
}

std::vector<int> listedKinds() {
  std::vector<int> kinds;
  for (int k = 0; k < kAspectKindListCount; ++k) kinds.push_back(k);
  return kinds;
}

std::string kindHeader(int kind) {
  // The aspect's angle rounded to whole degrees, e.g. 120.0 gives "120°".
  return std::to_string(static_cast<int>(std::lround(aspectos()[kind].angle))) + "°";
}

bool TPointSelection::has(bool cusp, int index) const {
  if (cusp) return index >= 0 && index < 12 && cusps[static_cast<std::size_t>(index)];
  return index >= 0 && index < kItemCount && items[static_cast<std::size_t>(index)];
}

TContactSides contactSides(const TDataAspecto& a) {
  // Sorts the aspect's two ends into main and record sides by pair type; the two item-cusp types
  // place the cusp on different sides.
  switch (a.pairType) {
    case kItemCusp:
      return {true, a.second, false, a.first};
    case kItemCuspOther:
      return {false, a.first, true, a.second};
    default:
      return {false, a.first, false, a.second};
  }
}

bool contactShown(const TContact& c, const TContactFilter& filter) {
  const TContactSides s = contactSides(c.aspect);
  const int kind = c.aspect.kind;
  // A contact shows only when its kind is in range and enabled and both its sides are in their
  // selections.
  return kind >= 0 && kind < kAspectKindCount && filter.kinds[static_cast<std::size_t>(kind)] &&
         filter.main.has(s.mainCusp, s.mainIndex) &&
         filter.records.has(s.recordCusp, s.recordIndex);
}

TSearchResult searchContacts(const std::vector<TContact>& all, const TContactFilter& filter,
                             int recordCount) {
  TSearchResult r;
  // One tally row per record; a negative record count gives no rows.
  r.tallies.assign(static_cast<std::size_t>(std::max(0, recordCount)), TRecordTally{});
  for (const TContact& c : all) {
    if (!contactShown(c, filter)) continue;
    r.shown.push_back(c);
    // A contact whose position is outside the tally rows is still shown but not tallied.
    if (c.position < 0 || c.position >= recordCount) continue;
    TKindTally& t =
        r.tallies[static_cast<std::size_t>(c.position)][static_cast<std::size_t>(c.aspect.kind)];
    ++t.count;
    t.pp += c.aspect.pp;
  }
  return r;
}

// --- the grids --------------------------------------------------------------------------------

const std::array<const char*, kContactOrderCount>& contactOrderNames() {
  static const std::array<const char*, kContactOrderCount> kNames{
      "Registros",    "Aspecto Asc.", "Ángulo Desc..",        "Orbe Asc.",
      "Fuerza Desc.", "Fuerza Asc.",  "Peso Ponderado Desc.", "Peso Ponderado Asc."};
  return kNames;
}

void sortContacts(std::vector<TContact>& contacts, TContactOrder order) {
  // Primary key, and whether ties go by strength, highest first.
  using Key = std::function<double(const TContact&)>;
  struct TRule {
    Key key;
    bool descending;
    bool strengthTies;
  };
  // The rules follow the order of contactOrderNames, one per entry.
  static const std::array<TRule, kContactOrderCount> kRules{{
      {[](const TContact& c) { return double(c.position); }, false, true},
      {[](const TContact& c) { return double(c.aspect.kind); }, false, true},
      {[](const TContact& c) { return double(c.aspect.separation); }, true, true},
      {[](const TContact& c) { return double(c.aspect.deviation); }, false, true},
      {[](const TContact& c) { return double(c.aspect.strength); }, true, false},
      {[](const TContact& c) { return double(c.aspect.strength); }, false, false},
      {[](const TContact& c) { return double(c.aspect.pp); }, true, false},
      {[](const TContact& c) { return double(c.aspect.pp); }, false, false},
  }};
  // The order is clamped to 0..7, so an out-of-range value takes the first or the last rule.
  const TRule& rule = kRules[static_cast<std::size_t>(std::clamp<int>(order, 0, 7))];
  std::stable_sort(contacts.begin(), contacts.end(), [&](const TContact& a, const TContact& b) {
    const double ka = rule.key(a), kb = rule.key(b);
    if (ka != kb) return rule.descending ? ka > kb : ka < kb;
    // Under the strength and weighted-weight rules ties are not broken; the stable sort then keeps
    // their earlier order, which after computeSynastry is list order.
    return rule.strengthTies && a.aspect.strength > b.aspect.strength;
  });
}

const std::array<const char*, kContactColumns>& contactHeaders() {
  static const std::array<const char*, kContactColumns> kHeaders{
      "No.",  "Registros", "I.Ppal.", "Asp.", "I.Reg.", "Ángulo",
      "Orbe", "Orbe Max.", "Fuerza",  "PP",   "Id"};
  return kHeaders;
}

std::string pointText(bool cusp, int index, bool cuspRoman) {
  if (!cusp) return std::string(itemName(index));
  return cuspRoman ? houseLabel(index + 1, true) : "C" + std::to_string(index + 1);
}

std::array<std::string, kContactColumns> contactRow(const TContact& c, int number,
                                                    const std::string& recordName,
                                                    const TContactTextOptions& options) {
  const TDataAspecto& a = c.aspect;
  const TContactSides s = contactSides(a);
  std::array<std::string, kContactColumns> row;
  row[0] = std::to_string(number);
  // Both forms start with a space; hidden names become a fixed mask.
  row[1] = options.namesHidden ? " * * * * * *" : " " + recordName;
  row[2] = pointText(s.mainCusp, s.mainIndex, options.cuspRoman);
  row[3] = format("%.0f°", infoAspecto(a.kind).angle);
  row[4] = pointText(s.recordCusp, s.recordIndex, options.cuspRoman);
  row[5] = degreeText(a.separation, false, false);
  row[6] = degreeText(a.deviation, false, false);
  row[7] = format("%.2f", a.orb);
  row[8] = format("%.2f%%", a.strength);
  row[9] = format("%.2f", a.pp);
  // The Id column shows the record's id, the contact's second id.
  row[10] = std::to_string(c.idB);
  return row;
}

std::string tallyText(const TKindTally& t, bool weighted) {
  if (t.count <= 0) return {};
  if (!weighted) return std::to_string(t.count);
  char buf[48];
  // The weighted form shows the count with the summed weighted weight, e.g. "4 (3.25)".
  std::snprintf(buf, sizeof buf, "%d (%.2f)", t.count, t.pp);
  return buf;
}

}  // namespace morvelt
