/*
 * Gathers the key text of each aspect on the three aspect-list pages, exactly as the analysis
 * window lists them. kestranePromptSelection builds the wheel input and list options once, and
 * pageKeys builds each page from them.
 */
#include "analysis/PromptSelection.h"

#include "analysis/AspectLists.h"
#include "analysis/Kestrane.h"
#include "core/AppState.h"

namespace morvelt {

namespace {

// Builds the whole page with the window's own options and keeps only each line's key, in list
// order.
std::vector<std::string> pageKeys(const TWheelInput& in, int page, const TAspectListOptions& o) {
  TAspectPageList list;
  buildAspectPage(list, in, page, o);
  std::vector<std::string> keys;
  keys.reserve(list.lines.size());
  for (const TAspectListLine& line : list.lines) keys.emplace_back(line.aspect->keyText());
  return keys;
}

}  // namespace

TAspectSelection kestranePromptSelection(const TAppState& app, const TKestraneState& state) {
  const TWheelInput in = kestraneWheelInput(app, state);
  const TAspectListOptions o = kestraneListOptions(app, state);
  TAspectSelection s;
  s.natal = pageKeys(in, kPageRx1, o);
  s.natalDin = pageKeys(in, kPageRx1Rx2, o);
  s.dinNatal = pageKeys(in, kPageRx2Rx1, o);
  return s;
}

}  // namespace morvelt
