#include "analysis/Kestrane.h"

#include <vector>

#include "core/AppState.h"
#include "core/Dignities.h"
#include "drawing/WheelSettings.h"

namespace morvelt {

std::array<bool, kAspectKindCount> initialAspectKinds() {
  std::array<bool, kAspectKindCount> kinds{};
  for (int k : {0, 4, 6, 8, 10, 12}) kinds[k] = true;
  return kinds;
}

TViewList& chartItems(TSettings& settings, int rx) {
  return rx == 0 ? settings.viewNat : settings.viewTra;
}
const TViewList& chartItems(const TSettings& settings, int rx) {
  return rx == 0 ? settings.viewNat : settings.viewTra;
}

void selectAllItems(TSettings& settings) {
  for (TViewList* list : {&settings.viewNat, &settings.viewTra})
    for (TView& v : *list) v.selected = true;
}

void selectPlanets(TSettings& settings) {
  for (TViewList* list : {&settings.viewNat, &settings.viewTra})
    for (int i = 0; i < kItemCount; ++i) (*list)[i].selected = i <= kPluton;
}

void clearSelections(TSettings& settings, TKestraneState& state) {
  for (TViewList* list : {&settings.viewNat, &settings.viewTra})
    for (TView& v : *list) v.selected = false;
  for (auto& cusps : state.cusps)
    for (TView& c : cusps) c.selected = false;
}

void selectOnlyItem(TSettings& settings, TKestraneState& state, int rx, int item) {
  if (rx < 0 || rx > 1 || item < 0 || item >= kItemCount) return;
  TViewList& list = chartItems(settings, rx);
  for (TView& v : list) v.selected = false;
  list[item].selected = true;
  for (TView& c : state.cusps[rx]) c.selected = false;
}

int drawnZoom(const TKestraneState& state) {
  if (!state.zoomTool) return state.zoom;
  return state.zoomBox == 100 ? kZoomReleased : state.zoomBox;
}

TWheelInput kestraneWheelInput(const TAppState& app, const TKestraneState& state) {
  TWheelInput in;
  const TSettings& s = app.settings;
  if (!app.rx1.isEmpty()) {
    in.rx1 = &app.rx1;
    if (!app.rx2.isEmpty()) in.rx2 = &app.rx2;
  }
  in.aspNat = &app.aspects.natal;
  in.aspDin = &app.aspects.dynamic;
  in.aspNatDin = &app.aspects.cross;
  in.setNat = &s.aspNat;
  in.setDin = &s.aspDin;
  in.setNatDin = &s.aspNatDin;
  in.filterRx1.items = s.viewNat;
  in.filterRx1.cusps = state.cusps[0];
  in.filterRx2.items = s.viewTra;
  in.filterRx2.cusps = state.cusps[1];
  in.zodiacRx1 = app.radix[0].IdDataItem;
  in.zodiacRx2 = app.radix[1].IdDataItem;
  in.options = wheelOptionsFrom(s);
  TWheelOptions& o = in.options;
  o.pintar = state.pintar;
  o.onlySelected = state.onlySelected;
  o.greyMode = state.greyMode;
  o.markedAspects = state.markedAspects;
  o.kindEnabled = state.kindEnabled;
  o.intercambiarRx = app.IntercambiarRx;
  o.horizonShading = state.horizon;
  o.zoom = drawnZoom(state);
  o.zoomTool = state.zoomTool;
  o.zoomBox = state.zoomBox;
  o.zoomHPos = state.zoomHPos;
  o.zoomVPos = state.zoomVPos;
  return in;
}

std::string kestraneTitle(const std::string& rx1Name, const std::string& archetypeName) {
  return std::string(kKestraneTitle) + "    [ " + rx1Name + " ]      [ " + archetypeName + " ]";
}

TDynamicWindows dynamicWindows(const TAppState& app) {
  TDynamicWindows w;
  for (const TRadixSettings& r : app.radix) {
    if (r.IdData != 1) continue;
    w.simbolica = w.simbolica || r.IdDina == kDinSimbolica;
    w.ayanamsa = w.ayanamsa || r.IdDina == kDinAyanamsa;
    w.divisional = w.divisional || r.IdDina == kDinDivisional;
  }
  return w;
}

namespace {
const std::vector<TSettingKey>& kestraneKeys() {
  static const std::vector<TSettingKey> keys = [] {
    std::vector<TSettingKey> out;
    for (TSettingKey& k : settingsSchema(TFolders{}, rulershipMatrix(kDefaultRulershipSystem)))
      if (k.section == kSectionKestrane) out.push_back(std::move(k));
    return out;
  }();
  return keys;
}
}  // namespace

std::optional<TSettingKey> kestraneSettingKey(std::string_view key) {
  for (const TSettingKey& k : kestraneKeys())
    if (k.key == key) return k;
  return std::nullopt;
}

std::optional<TSettingRef> kestraneSetting(TSettings& settings, std::string_view key) {
  if (auto k = kestraneSettingKey(key)) return settingRef(*k, settings);
  return std::nullopt;
}

}  // namespace morvelt
