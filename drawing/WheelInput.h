#pragma once
// What the wheel draws: the two charts, their aspect lists, the item filters and every drawing
// option. Members named like the settings keys of the analysis view carry those keys' meaning
// and defaults; the others are states of the analysis window that are not stored.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/AspectSet.h"
#include "core/Aspects.h"
#include "core/DataRegistro.h"
#include "core/Items.h"
#include "core/ViewList.h"
#include "drawing/WheelColours.h"

namespace morvelt {

struct THarmonicsOptions;
struct THeptagramView;

// Item filter of one chart: the analysis window's entries for its 27 items and 12 cusps. "shown"
// decides what is drawn, "selected" which aspects are.
struct TWheelFilter {
  TViewList items = makeViewList(kItemCount);
  std::array<TView, kHouseCount> cusps = makeCuspViews();

  // Every item shown and selected, every cusp listed but none selected.
  static TWheelFilter allItems();
  // The items a view list shows, all of them selected; cusps listed, none selected.
  static TWheelFilter fromViewList(const TViewList& list);
  static std::array<TView, kHouseCount> makeCuspViews();
};

struct TWheelOptions {
  // Zodiac ring.
  int SignoPorIni = 92;
  int SignoPorEnd = 86;
  int SignoGlifoPor = 89;
  int SignoTamanoFont = 16;
  bool ViewSignoGlifo = true;
  // Items.
  int ItemsPor = 86;
  bool UseItemPorSignoPorEnd = true;
  int ItemGligoTamanoFont = 18;
  int ItemPosTamano = 10;
  bool ViewSignoItem = true;
  int AngItemRx1 = 6;
  int AngItemRx2 = 4;
  bool AdjustGlifo = true;
  // Cusps.
  int CuspRx1Ini = 86;
  int CuspRx1End = 53;
  int CuspRx2Ini = 70;
  int CuspRx2End = 50;
  int IdCuspRx1SF = 10;
  int IdCuspRx2SF = 10;
  int CuspRx1SF = 10;
  int CuspRx2SF = 10;
  int PosCuspRx1 = 89;
  int PosCuspRx2 = 52;
  bool ViewPosCuspRx1 = false;
  bool ViewPosCuspRx2 = false;
  bool ViewOGCuspRx1 = false;
  bool ViewOGCuspRx2 = false;
  bool ViewCircleRx1 = false;
  bool ViewCircleRx2 = false;
  bool ViewPosCuspNat = true;
  bool ViewPosCuspDin = false;
  bool ViewEjesNat = false;
  bool ViewEjesDin = false;
  bool ViewCuspRom = true;
  // Human figure.
  int GlifoSERSF = 30;
  bool ViewSerHumano = false;
  // Inner rings and colours.
  bool ViewDeca = false;
  bool ViewDodeca = false;
  bool ViewGrados = false;
  bool FillAreas = true;
  bool ViewBackColor = false;
  int TipViewColor = kSchemeTemplate;
  int EsquemaColor = kSetMorvelt;
  TSignColours ColorS = morveltSectorDefaults();
  int IdHorizonte = 0;
  // Item labels and side texts.
  bool ViewRetro = true;
  bool ViewPos = true;
  bool ViewPosRx = false;
  bool ViewDescItems = false;
  bool ViewNameRx1 = true;
  bool NacLoc = true;
  bool NacGMT = true;
  bool LugNac = true;
  bool ViewEvento = true;
  bool ViewTraLoc = true;
  bool ViewTraGMT = true;
  bool LugDin = false;
  bool ViewEdad = true;
  // Aspects.
  bool ViewAspDraw = true;
  bool ViewAspDrawNat = true;
  bool ViewAspDrawDin = false;
  bool ViewAspDrawNatDin = false;
  bool ViewAspDrawDinNat = false;
  bool ViewAspII = true;
  bool ViewAspIC = true;
  int PosAspNat1 = 53;
  int PosAspNat2 = 53;
  int PosAspDin1 = 92;
  int PosAspDin2 = 92;
  int PosAspNatDin1 = 85;
  int PosAspNatDin2 = 92;
  int PosAspDinNat1 = 92;
  int PosAspDinNat2 = 85;
  bool ViewIconAsp = true;
  int FontSizeGlifo = 15;
  int IdLanguage = 0;  // interface language of the item descriptions

  // States of the analysis window, not stored.
  bool pintar = true;                   // "Pintar": draw the lines (off: only count them)
  bool onlySelected = false;            // cross-chart partners must be selected too
  bool greyMode = false;                // "G": every aspect grey except the marked ones
  std::set<std::string> markedAspects;  // keys of the marked aspects
  // The aspect filter starts with the six classic kinds enabled.
  std::array<bool, kAspectKindCount> kindEnabled = initialKinds();
  bool intercambiarRx = false;  // the charts were swapped: the axis colours swap too
  bool horizonShading = false;  // "Horizonte" check box
  int zoom = 92;                // leaves room for the axis ends outside the zodiac
  bool zoomTool = false;
  int zoomBox = 125;
  int zoomHPos = 50;
  int zoomVPos = 50;
  // Texts and glyphs drawn as outlines, for pictures shown where our fonts are not installed.
  bool textAsPaths = false;

  static std::array<bool, kAspectKindCount> allKinds() {
    std::array<bool, kAspectKindCount> a{};
    a.fill(true);
    return a;
  }
  static std::array<bool, kAspectKindCount> initialKinds() {
    std::array<bool, kAspectKindCount> a{};
    for (int k : {0, 4, 6, 8, 10, 12}) a[k] = true;
    return a;
  }
};

struct TWheelInput {
  // Radix 1 (inner) and Radix 2 (outer). Without Radix 1, or with an empty subject, the wheel
  // only asks for a record; without Radix 2 only the inner chart is drawn.
  const TDataRegistro* rx1 = nullptr;
  const TDataRegistro* rx2 = nullptr;
  // The three aspect lists: Rx1 with itself, Rx2 with itself, Rx1 with Rx2.
  const TAspectList* aspNat = nullptr;
  const TAspectList* aspDin = nullptr;
  const TAspectList* aspNatDin = nullptr;
  // The aspect sets the lists were found with (their line widths).
  const TAspectSet* setNat = nullptr;
  const TAspectSet* setDin = nullptr;
  const TAspectSet* setNatDin = nullptr;
  TWheelFilter filterRx1 = TWheelFilter::allItems();
  TWheelFilter filterRx2 = TWheelFilter::allItems();
  // Zodiac of each natal chart: 0 "Tropical", 1 "Ascensional".
  int zodiacRx1 = 0;
  int zodiacRx2 = 0;
  TWheelOptions options;
  // The harmonic overlay drawn over the radix view (none: nothing), and the heptagram view that
  // takes the radix view's place in the heptagram mode.
  const THarmonicsOptions* harmonics = nullptr;
  const THeptagramView* heptagram = nullptr;
};

}  // namespace morvelt
