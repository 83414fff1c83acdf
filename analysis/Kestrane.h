#pragma once
// The analysis window's own state (what it shows and how, beyond the stored settings) and the
// steps that turn it, the settings and the two charts into what the wheel draws.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "analysis/AspectFilter.h"
#include "analysis/AspectLists.h"
#include "analysis/HouseStatistics.h"
#include "core/Settings.h"
#include "drawing/Harmonics.h"
#include "drawing/InfoRectDraw.h"
#include "drawing/OverlayPaint.h"
#include "drawing/WheelInput.h"

namespace morvelt {

struct TAppState;

inline constexpr const char* kKestraneTitle = "Kestrane";

// View modes: heptagrams or the radix wheel.
inline constexpr int kViewModeHeptagramas = 1;
inline constexpr int kViewModeRadix = 2;

// Zoom values: the wheel leaves room for the axis ends (92), the zoom tool released (95), the
// zoom box's own default (125).
inline constexpr int kZoomDefault = 92;
inline constexpr int kZoomReleased = 95;
inline constexpr int kZoomBoxDefault = 125;

// Aspect kinds drawn when the window is created: conjunction, sextile, square, trine,
// quincunx and opposition.
std::array<bool, kAspectKindCount> initialAspectKinds();

struct TKestraneState {
  int viewMode = kViewModeRadix;
  int rx = 0;  // the chart the group buttons and item windows act on: 0 "Rx1", 1 "Rx2"
  std::array<std::array<TView, kHouseCount>, 2> cusps{TWheelFilter::makeCuspViews(),
                                                      TWheelFilter::makeCuspViews()};
  THoverKinds hoverKinds;
  bool pintar = true;
  bool onlySelected = false;
  bool greyMode = false;
  std::set<std::string> markedAspects;
  std::array<bool, kAspectKindCount> kindEnabled = initialAspectKinds();
  bool horizon = false;
  bool zoomTool = false;
  int zoom = kZoomDefault;
  int zoomBox = kZoomBoxDefault;
  int zoomHPos = 50;
  int zoomVPos = 50;
  // Aspect filter: ">" and its value, "[180°]".
  TStrengthFilter strength;
  bool all180 = false;
  // House statistics: the chosen houses and the order of the rows.
  THouseSelection houses;
  int houseOrder = kOrderSec;
  // "Armónicos y Figuras": the manual point and what the window shows besides the settings.
  bool harmonicsShown = false;
  double manualPoint = 0.0;
  int antiscionMode = 0;  // 0 "P", 1 "Ant.", 2 "C.Ant."
  std::vector<int> figures;
  bool axisAriesLibra = false;
  bool axisCancerCapricorn = false;
  int antiscionWidth = 2;
  // Heptagram view options (view mode 1).
  THeptagramView heptagram;
};

// The aspect options of the search with the filter window's choices.
TAspectOptions kestraneAspectOptions(const TSettings& settings, const TKestraneState& state);

// How the aspect lists ("Detalles Aspectos") sort and show their lines: the stored list settings
// and the window's strength filter.
TAspectListOptions kestraneListOptions(const TAppState& app, const TKestraneState& state);

// The harmonic overlay from the settings of the view and the window's state.
THarmonicsOptions kestraneHarmonics(const TSettings& settings, const TKestraneState& state);

// Heptagram options back to their defaults: "Opciones por defecto" and "Colores por defecto".
void defaultHeptagramOptions(THeptagramView& view);
void defaultHeptagramColours(TSettings& settings);
// The heptagram view from the settings (colours, radii, widths, font sizes) and the state.
THeptagramView kestraneHeptagramView(const TAppState& app, const TKestraneState& state);

// The item list of a chart in the settings (ViewNat for Rx1, ViewTra for Rx2).
TViewList& chartItems(TSettings& settings, int rx);
const TViewList& chartItems(const TSettings& settings, int rx);

// Every item of both charts selected, so all their aspects are drawn.
void selectAllItems(TSettings& settings);
// The ten planets (Sol .. Plutón) of both charts selected, nothing else.
void selectPlanets(TSettings& settings);
// Ctrl + right click: nothing selected in either chart.
void clearSelections(TSettings& settings, TKestraneState& state);
// A click on an item glyph with "A" down: that item alone is selected in its chart, and no cusp.
void selectOnlyItem(TSettings& settings, TKestraneState& state, int rx, int item);

// The zoom the wheel is drawn at: the zoom box while the tool is on (100 there is drawn at 95),
// the window's zoom otherwise.
int drawnZoom(const TKestraneState& state);

// What the wheel draws for the program's two charts. Without a loaded record (Radix 1 empty)
// the wheel shows its request for a record.
TWheelInput kestraneWheelInput(const TAppState& app, const TKestraneState& state);

// "%s    [ %s ]      [ %s ]": the window name, Radix 1's full name and the name of the
// archetype file in use.
std::string kestraneTitle(const std::string& rx1Name, const std::string& archetypeName);

// Which tool windows of the dynamic methods have something to set: a radix is dynamic with
// that method.
struct TDynamicWindows {
  bool simbolica = false;   // "Dirección/Progresión Simbólica" and "Velocidades progresión"
  bool ayanamsa = false;    // "Ayanamsa"
  bool divisional = false;  // "Paso Divisional"
};
TDynamicWindows dynamicWindows(const TAppState& app);

// A stored setting of the analysis view by its key ("SignoPorIni", "ColorS3"); nothing for a key
// the section does not have.
std::optional<TSettingRef> kestraneSetting(TSettings& settings, std::string_view key);
// Its declared range.
std::optional<TSettingKey> kestraneSettingKey(std::string_view key);

}  // namespace morvelt
