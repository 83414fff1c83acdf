/*
 * Turns the batch window's selections into search inputs. Two tables built once map group button
 * labels to item indices or aspect kinds, and applyGroup flips an array of flags by label.
 * initialLudrixState sets the defaults, partly through the aspect table. ludrixRequest and
 * lunarTargets copy a TLudrixState into the contact search request and the lunar finder's targets,
 * while the name lists read the same flags back as report labels.
 */
#include "timeseries/Ludrix.h"

#include <cmath>

#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/EngineSettings.h"
#include "timeseries/NatalAspectLabels.h"

namespace morvelt {
namespace {

struct TGroup {
  std::string_view name;
  std::vector<int> members;
};

// Built on the first call; membersOf finds a group only by an exact match of these labels.
const std::vector<TGroup>& itemGroups() {
  static const std::vector<TGroup> groups{
      {"Sol, Lun, Tie", {kSol, kLuna, kTierra}},
      {"Personales", {kMercurio, kVenus, kMarte}},
      {"Sociales", {kJupiter, kSaturno}},
      {"Transper.", {kUrano, kNeptuno, kPluton}},
      {"Nod, Lil, Pri", {kNodo, kNodoSur, kLilith, kPriapo}},
      {"Nod, Lil, Pri (T)", {kNodoV, kNodoSurV, kLilithV, kPriapoV}},
      {"Aster. men.", {kQuiron, kPholus, kCeres, kPalas, kJuno, kVesta}},
  };
  return groups;
}

// Kinds by their angle in whole degrees.
std::vector<int> kindsAt(std::initializer_list<int> angles) {
  // Output follows the order of the angle list, then kind order. Each angle adds every kind whose
  // angle truncates to it, so an angle of 45.9 would count as 45, and an angle that no kind
  // matches adds nothing.
  std::vector<int> kinds;
  for (int a : angles)
    for (int k = 0; k < kAspectKindCount; ++k)
      if (int(std::trunc(infoAspecto(k).angle)) == a) kinds.push_back(k);
  return kinds;
}

const std::vector<TGroup>& aspectGroups() {
  static const std::vector<TGroup> groups{
      {"May.", kindsAt({0, 60, 90, 120, 180})},
      {"M30", kindsAt({0, 30, 60, 90, 120, 150, 180})},
      {"M15", kindsAt({0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180})},
      {"Lun.", kindsAt({0, 45, 90, 135, 180})},
      {"Exó.", kindsAt({72, 144, 51, 40, 36, 33})},
      {"8A", kindsAt({0, 180, 120, 90, 72, 60, 51, 45})},
  };
  return groups;
}

// Returns a copy of the first group with that label, or an empty list, which is what "T", "N" and
// unknown labels give.
std::vector<int> membersOf(const std::vector<TGroup>& groups, std::string_view name) {
  for (const TGroup& g : groups)
    if (g.name == name) return g.members;
  return {};
}

template <std::size_t N>
void applyGroup(std::array<bool, N>& flags, std::string_view button,
                const std::vector<TGroup>& groups) {
  if (button == "T") {
    flags.fill(true);
  } else if (button == "N") {
    flags.fill(false);
  } else {
    // Toggles rather than sets, so pressing a group twice restores the earlier flags. Members must
    // be indices below N, as nothing checks them.
    for (int m : membersOf(groups, button)) flags[std::size_t(m)] = !flags[std::size_t(m)];
  }
}

}  // namespace

TLudrixState initialLudrixState(std::int64_t today) {
  TLudrixState s;
  // Relies on the constants from kSol through kNodo being consecutive indices; each is selected on
  // both the natal and the transit side.
  for (int i = kSol; i <= kNodo; ++i) {
    s.natalItems[std::size_t(i)] = true;
    s.transitItems[std::size_t(i)] = true;
  }
  for (int i : {kLilith, kQuiron}) {
    s.natalItems[std::size_t(i)] = true;
    s.transitItems[std::size_t(i)] = true;
  }
  // Cusp indices are zero-based, so 0, 3, 6 and 9 are houses 1, 4, 7 and 10.
  for (int h : {0, 3, 6, 9}) s.natalCusps[std::size_t(h)] = true;
  for (int k : aspectGroupMembers("May.")) s.kinds[std::size_t(k)] = true;
  s.first = today;
  // The span is inclusive: day 1000 gives 1000 through 1029, 30 days.
  s.last = today + 29;
  return s;
}

void applyItemGroup(std::array<bool, kItemCount>& items, std::string_view button) {
  applyGroup(items, button, itemGroups());
}

void applyAspectGroup(std::array<bool, kAspectKindCount>& kinds, std::string_view button) {
  applyGroup(kinds, button, aspectGroups());
}

std::vector<int> itemGroupMembers(std::string_view button) {
  return membersOf(itemGroups(), button);
}

std::vector<int> aspectGroupMembers(std::string_view button) {
  return membersOf(aspectGroups(), button);
}

TDailyContactsRequest ludrixRequest(const TAppState& app, const TLudrixState& state,
                                    const TDataAstro& natalCopy) {
  TDailyContactsRequest r;
  // Only the address of natalCopy is kept, so that object must outlive every use of the request.
  r.natal = &natalCopy;
  r.event = app.eventRecord.evento;
  r.event.isGMT = 0;
  r.place = app.eventRecord.lugar;
  r.houseSystem = app.settings.data.IdSysHousesDin;
  // The days may be stored in either order; first 1029 and last 1000 still give 1000 through 1029.
  r.firstDay = std::min(state.first, state.last);
  r.lastDay = std::max(state.first, state.last);
  r.hour = state.hour;
  r.selection.natalItems = state.natalItems;
  r.selection.natalCusps = state.natalCusps;
  r.selection.transitItems = state.transitItems;
  r.selection.kinds = state.kinds;
  r.selection.onlyNatalAspects = state.onlyNatalAspects;
  r.kind = state.kind;
  r.inventory = natalInventory(app.aspects.natal);
  r.pseudoBase = state.pseudoBase;
  r.crossSet = app.settings.aspNatDin;
  r.options = aspectOptions(app.settings);
  r.decimalMark = app.decimalMark;
  r.listEmptyDays = state.listEmptyDays;
  r.ephemerisPath = app.ephemeris.dataPath();
  return r;
}

std::vector<std::string> selectedNatalNames(const TLudrixState& s) {
  std::vector<std::string> names;
  for (int i = 0; i < kItemCount; ++i)
    if (s.natalItems[std::size_t(i)]) names.emplace_back(itemAbbr(i));
  for (int h = 0; h < kHouseCount; ++h)
    if (s.natalCusps[std::size_t(h)]) names.push_back(" C" + std::to_string(h + 1));
  return names;
}

std::vector<std::string> selectedAngleNames(const TLudrixState& s) {
  std::vector<std::string> names;
  for (int k = 0; k < kAspectKindCount; ++k)
    if (s.kinds[std::size_t(k)])
      names.push_back(std::to_string(int(std::trunc(infoAspecto(k).angle))) + "°");
  return names;
}

std::vector<std::string> selectedTransitNames(const TLudrixState& s) {
  std::vector<std::string> names;
  for (int i = 0; i < kItemCount; ++i)
    if (s.transitItems[std::size_t(i)]) names.emplace_back(itemAbbr(i));
  return names;
}

TLunarTargets lunarTargets(const TLudrixState& s) {
  // Only the natal targets and aspect kinds carry over; the transit items and other options play
  // no part in the lunar search.
  TLunarTargets t;
  t.natalItems = s.natalItems;
  t.natalCusps = s.natalCusps;
  t.kinds = s.kinds;
  return t;
}

}  // namespace morvelt
