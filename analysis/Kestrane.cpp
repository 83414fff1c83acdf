/*
 * Turns the application's settings, its two charts and the analysis window's own state into the
 * inputs of the wheel, the aspect search, the aspect lists, the harmonic overlay and the heptagram
 * view. The selection helpers write the selected flags of the settings' item lists (viewNat for
 * Rx1, viewTra for Rx2) and of the cusp views held in TKestraneState. kestraneWheelInput copies
 * those lists into the wheel filters, so selections must be made before the input is built.
 * Setting lookups by key search a list of the kestrane section's keys built once from the settings
 * schema.
 */
#include "analysis/Kestrane.h"

#include <vector>

#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "drawing/WheelColours.h"
#include "drawing/WheelSettings.h"

namespace morvelt {

std::array<bool, kAspectKindCount> initialAspectKinds() {
  std::array<bool, kAspectKindCount> kinds{};
  // Only these six kinds start enabled; every other kind stays false.
  for (int k : {0, 4, 6, 8, 10, 12}) kinds[k] = true;
  return kinds;
}

TViewList& chartItems(TSettings& settings, int rx) {
  // Any rx other than 0 gives the Rx2 list, so rx 5 reads viewTra.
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
  // Cusp selections of both charts are cleared too, so nothing of either chart stays selected.
  for (auto& cusps : state.cusps)
    for (TView& c : cusps) c.selected = false;
}

void selectOnlyItem(TSettings& settings, TKestraneState& state, int rx, int item) {
  // A chart outside 0..1 or an out-of-range item changes nothing, not even the deselection.
  if (rx < 0 || rx > 1 || item < 0 || item >= kItemCount) return;
  TViewList& list = chartItems(settings, rx);
  for (TView& v : list) v.selected = false;
  list[item].selected = true;
  // Only this chart's cusps are cleared; the other chart's items and cusps stay as they were.
  for (TView& c : state.cusps[rx]) c.selected = false;
}

int drawnZoom(const TKestraneState& state) {
  if (!state.zoomTool) return state.zoom;
  // A zoom box of 100 is drawn at kZoomReleased (95); any other box value is drawn as it is, e.g.
  // 125 stays 125.
  return state.zoomBox == 100 ? kZoomReleased : state.zoomBox;
}

TWheelInput kestraneWheelInput(const TAppState& app, const TKestraneState& state) {
  TWheelInput in;
  const TSettings& s = app.settings;
  // Rx2 is attached only when Rx1 is loaded; with Rx1 empty neither chart pointer is set here.
  if (!app.rx1.isEmpty()) {
    in.rx1 = &app.rx1;
    if (!app.rx2.isEmpty()) in.rx2 = &app.rx2;
  }
  // These pointers point into app, so the input must not outlive app or be used after its aspects
  // or settings are replaced.
  in.aspNat = &app.aspects.natal;
  in.aspDin = &app.aspects.dynamic;
  in.aspNatDin = &app.aspects.cross;
  in.setNat = &s.aspNat;
  in.setDin = &s.aspDin;
  in.setNatDin = &s.aspNatDin;
  // The item lists and cusp views are copied, so a later selection change needs a new input.
  in.filterRx1.items = s.viewNat;
  in.filterRx1.cusps = state.cusps[0];
  in.filterRx2.items = s.viewTra;
  in.filterRx2.cusps = state.cusps[1];
  in.zodiacRx1 = app.radix[0].IdDataItem;
  in.zodiacRx2 = app.radix[1].IdDataItem;
  // Options start from the stored settings; the lines below then override them with the window's
  // state.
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

TAspectOptions kestraneAspectOptions(const TSettings& settings, const TKestraneState& state) {
  return aspectOptions(settings, filteredAspectOptions({}, state.strength, state.all180));
}

TAspectListOptions kestraneListOptions(const TAppState& app, const TKestraneState& state) {
  const TSettingsKestrane& k = app.settings.kestrane;
  TAspectListOptions o;
  o.criterion = k.SortListAsp;
  // SortPeso 0 sorts descending; any other value sorts ascending.
  o.descending = k.SortPeso == 0;
  o.fuerza = k.AspViewFuerza;
  o.fuerzaRango = k.AspViewFuerzaRango;
  o.orbe = k.AspViewOrbe;
  o.peso = k.AspViewPeso;
  o.pond = k.AspViewPond;
  o.strength = state.strength;
  o.decimalMark = app.decimalMark;
  return o;
}

THarmonicsOptions kestraneHarmonics(const TSettings& settings, const TKestraneState& state) {
  const TSettingsKestrane& k = settings.kestrane;
  THarmonicsOptions o;
  o.point = state.manualPoint;
  o.windowShown = state.harmonicsShown;
  o.antiscionMode = state.antiscionMode;
  o.n = k.NoArmon;
  o.percent = k.PorArmon;
  o.lines = k.ViewArmonLine;
  o.lineWidth = k.ArmonLineWidth;
  o.colour = static_cast<std::uint32_t>(k.ColorArmon);
  o.dot = k.ViewArmonPto;
  o.dotRadius = k.ArmonPtoWidth;
  o.orb = k.ViewArmonOrbe;
  o.orbDegrees = k.ArmonOrbe;
  o.aspects = k.ViewArmonAsp;
  o.kinds = state.kindEnabled;
  // For each kind the colour comes from colour under the kSetTovrix scheme and colour2 under any
  // other, and the width from the natal aspect settings.
  for (int kind = 0; kind < kAspectKindCount; ++kind) {
    const TInfoAspecto& info = infoAspecto(kind);
    o.kindColours[kind] = k.EsquemaColor == kSetTovrix ? info.colour : info.colour2;
    o.kindWidths[kind] = settings.aspNat[kind].width;
  }
  o.figures = state.figures;
  o.figureWidth = k.FigurasLineWidth;
  o.figureColour = static_cast<std::uint32_t>(k.ColorFiguras);
  o.axisAriesLibra = state.axisAriesLibra;
  o.axisCancerCapricorn = state.axisCancerCapricorn;
  o.antiscionWidth = state.antiscionWidth;
  return o;
}

void defaultHeptagramOptions(THeptagramView& v) {
  // Copies only the view options from a default THeptagramView; chart pointers and colour fields
  // of v are left untouched.
  const THeptagramView d;
  v.cosmic = d.cosmic;
  v.evolutionary = d.evolutionary;
  v.cosmicOptions = d.cosmicOptions;
  v.evoOptions = d.evoOptions;
  v.chain = d.chain;
  v.circle = d.circle;
  v.dots = d.dots;
  v.poleMark = d.poleMark;
  v.identification = d.identification;
  v.signs = d.signs;
  v.houses = d.houses;
  v.glyphSize = d.glyphSize;
  v.superposed = d.superposed;
  v.superposedCosmic = d.superposedCosmic;
}

void defaultHeptagramColours(TSettings& settings) {
  // The colour keys' own defaults, straight from the settings table.
  for (const char* key : {"ColorCos", "ColorEvo", "ColorHCircle", "ColorHPolo", "ColorHSDiv",
                          "ColorHSCin", "ColorHSCro", "PorHSDiv", "PorHSCin", "PorHSCro", "SWDiv",
                          "SWCin", "SWCro", "FSHDiv", "FSHCin", "FSHCro", "SHWCircle"})
    if (auto k = kestraneSettingKey(key)) applySettingDefault(*k, settings);
}

THeptagramView kestraneHeptagramView(const TAppState& app, const TKestraneState& state) {
  // Chart pointers and every colour, percent, width and font size are rewritten from the settings
  // on each call, so values stored for them in state.heptagram are not used.
  THeptagramView v = state.heptagram;
  const TSettingsKestrane& k = app.settings.kestrane;
  v.rx1 = app.rx1.isEmpty() ? nullptr : &app.rx1;
  v.rx2 = app.rx2.isEmpty() ? nullptr : &app.rx2;
  v.colourCos = static_cast<std::uint32_t>(k.ColorCos);
  v.colourEvo = static_cast<std::uint32_t>(k.ColorEvo);
  v.colourCircle = static_cast<std::uint32_t>(k.ColorHCircle);
  v.colourPole = static_cast<std::uint32_t>(k.ColorHPolo);
  v.chainColours = {static_cast<std::uint32_t>(k.ColorHSDiv),
                    static_cast<std::uint32_t>(k.ColorHSCin),
                    static_cast<std::uint32_t>(k.ColorHSCro)};
  v.chainPercents = {k.PorHSDiv, k.PorHSCin, k.PorHSCro};
  v.chainWidths = {k.SWDiv, k.SWCin, k.SWCro};
  v.chainFontSizes = {k.FSHDiv, k.FSHCin, k.FSHCro};
  v.circleWidth = k.SHWCircle;
  return v;
}

std::string kestraneTitle(const std::string& rx1Name, const std::string& archetypeName) {
  // E.g. names "R" and "A" give "Kestrane    [ R ]      [ A ]".
  return std::string(kKestraneTitle) + "    [ " + rx1Name + " ]      [ " + archetypeName + " ]";
}

TDynamicWindows dynamicWindows(const TAppState& app) {
  TDynamicWindows w;
  for (const TRadixSettings& r : app.radix) {
    // Only radixes with IdData 1 count, and the flags are OR'ed, so one matching radix is enough
    // to enable a window.
    if (r.IdData != 1) continue;
    w.simbolica = w.simbolica || r.IdDina == kDinSimbolica;
    w.ayanamsa = w.ayanamsa || r.IdDina == kDinAyanamsa;
    w.divisional = w.divisional || r.IdDina == kDinDivisional;
  }
  return w;
}

namespace {
const std::vector<TSettingKey>& kestraneKeys() {
  // The lambda runs once, on the first lookup; the schema is built with default folders and the
  // default rulership matrix, and only its kestrane keys are kept.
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
  // A linear search; the first key with that name is returned as a copy.
  for (const TSettingKey& k : kestraneKeys())
    if (k.key == key) return k;
  return std::nullopt;
}

std::optional<TSettingRef> kestraneSetting(TSettings& settings, std::string_view key) {
  if (auto k = kestraneSettingKey(key)) return settingRef(*k, settings);
  return std::nullopt;
}

}  // namespace morvelt
