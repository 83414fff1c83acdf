#include "drawing/WheelLayout.h"

#include <algorithm>
#include <cmath>

#include "core/AspectKinds.h"
#include "core/Signs.h"

namespace morvelt {

std::array<TView, kHouseCount> TWheelFilter::makeCuspViews() {
  std::array<TView, kHouseCount> cusps{};
  for (int h = 0; h < kHouseCount; ++h) {
    cusps[h].id = h;
    cusps[h].kind = 2;
    cusps[h].shown = true;
    cusps[h].selected = false;
  }
  return cusps;
}

TWheelFilter TWheelFilter::allItems() {
  TWheelFilter f;
  for (auto& v : f.items) v.shown = v.selected = true;
  return f;
}

TWheelFilter TWheelFilter::fromViewList(const TViewList& list) {
  TWheelFilter f;
  f.items = list;
  for (auto& v : f.items) v.selected = v.shown;
  return f;
}

namespace {

TInfoRectDraw region(std::uint8_t kind, int chart, int id, TPixel at, int half,
                     std::string text = {}) {
  TInfoRectDraw r;
  r.kind = kind;
  r.chart = static_cast<std::uint8_t>(chart);
  r.id = id;
  r.text = std::move(text);
  r.left = at.x - half;
  r.top = at.y - half;
  r.right = at.x + half;
  r.bottom = at.y + half;
  return r;
}

bool validItem(int i) { return i >= 0 && i < kItemCount; }
bool validCusp(int c) { return c >= 0 && c < kHouseCount; }

bool listed(const TWheelFilter& f, int item) { return validItem(item) && f.items[item].shown; }
bool selected(const TWheelFilter& f, int item) { return listed(f, item) && f.items[item].selected; }
bool cuspListed(const TWheelFilter& f, int c) { return validCusp(c) && f.cusps[c].shown; }
bool cuspSelected(const TWheelFilter& f, int c) { return cuspListed(f, c) && f.cusps[c].selected; }

// A partner in the other chart must be listed, and selected too with the only-selected switch.
bool partnerItem(const TWheelFilter& f, int item, bool onlySelected) {
  return onlySelected ? selected(f, item) : listed(f, item);
}
bool partnerCusp(const TWheelFilter& f, int c, bool onlySelected) {
  return onlySelected ? cuspSelected(f, c) : cuspListed(f, c);
}

void layoutCusps(TWheelLayout& L, const TDataAstro& chart, int chartNo, const TWheelOptions& o) {
  const bool rx1 = chartNo == 0;
  const int outer = rx1 ? o.CuspRx1Ini : o.CuspRx2Ini;
  const int inner = rx1 ? o.CuspRx1End : o.CuspRx2End;
  const int numberSize = rx1 ? o.IdCuspRx1SF : o.IdCuspRx2SF;
  const int scheme = o.TipViewColor;
  auto& out = rx1 ? L.cuspsRx1 : L.cuspsRx2;
  out.clear();
  for (int i = 0; i < kHouseCount; ++i) {
    TCuspMark m;
    m.chart = chartNo;
    m.cusp = i;
    m.angle = screenAngle(chart.casas[i].lon, L.rho);
    m.outer = polarPoint(L.frame.centre, L.frame.radius, outer, m.angle);
    m.inner = polarPoint(L.frame.centre, L.frame.radius, inner, m.angle);
    const double next = screenAngle(chart.casas[(i + 1) % kHouseCount].lon, L.rho);
    m.numberAngle = houseMidAngle(m.angle, next);
    m.number = polarPoint(L.frame.centre, L.frame.radius,
                          inner + static_cast<int>(std::trunc(0.4 * numberSize)), m.numberAngle);
    std::uint32_t line = kColourBlack;
    std::uint32_t number = kColourGrey;
    if (rx1) {
      if (o.EsquemaColor == kSetTovrix) {
        line = i == 4 ? kColourSilver : tovrixSectors()[i];
        number = line;
      } else {
        line = kColourGrey;
      }
    }
    m.lineColour = schemeColour(line, scheme);
    m.numberColour = schemeColour(number, scheme);
    out.push_back(m);
  }
}

void cuspRegions(TWheelLayout& L, const TDataAstro& chart, int chartNo, const TWheelOptions& o) {
  const auto& marks = chartNo == 0 ? L.cuspsRx1 : L.cuspsRx2;
  const bool showPos = chartNo == 0 ? o.ViewPosCuspRx1 : o.ViewPosCuspRx2;
  const int posRadius = chartNo == 0 ? o.PosCuspRx1 : o.PosCuspRx2;
  for (const auto& m : marks) {
    L.regions.push_back(region(kHoverHouse, chartNo, m.cusp, m.number, 7));
    if (showPos) {
      const TPixel at = polarPoint(L.frame.centre, L.frame.radius, posRadius, m.angle);
      L.regions.push_back(region(kHoverCuspPos, chartNo, chart.casas[m.cusp].sign, at, 7));
    }
  }
}

void layoutItems(TWheelLayout& L, const TDataAstro& chart, int chartNo, const TWheelFilter& f,
                 const TWheelOptions& o) {
  std::vector<std::pair<int, double>> shown;
  for (int i = 0; i < kItemCount; ++i)
    // an item the ephemeris could not place has no glyph
    if (f.items[i].shown && chart.planetas[i].available)
      shown.push_back({i, chart.planetas[i].lon});
  const double g = chartNo == 0 ? o.AngItemRx1 : o.AngItemRx2;
  auto places = spreadGlyphs(shown, g, o.AdjustGlifo);
  const int ring = chartNo == 0 ? L.rx1ItemRing : L.rx2ItemRing;
  // Both charts hang their glyphs inward from their ring (see itemRings).
  const int u = -1;
  for (const auto& p : places) {
    TItemMark m;
    m.chart = chartNo;
    m.item = p.item;
    m.lon = p.lon;
    m.displayLon = p.displayLon;
    m.group = p.group;
    m.ring = ring;
    m.direction = u;
    const double trueAngle = screenAngle(p.lon, L.rho);
    const double glyphAngle = screenAngle(p.displayLon, L.rho);
    m.dot = polarPoint(L.frame.centre, L.frame.radius, ring, trueAngle);
    m.leaderEnd = polarPoint(L.frame.centre, L.frame.radius, ring + 4 * u, glyphAngle);
    m.glyph = polarPoint(L.frame.centre, L.frame.radius, ring + 6 * u, glyphAngle);
    m.retrograde = chart.planetas[p.item].speed < 0.0;
    m.colour = schemeColour(wheelItemColour(p.item, o.EsquemaColor), o.TipViewColor);
    L.items.push_back(m);
    L.regions.push_back(region(kHoverItem, chartNo, p.item, m.glyph, 7));
  }
  (chartNo == 0 ? L.placesRx1 : L.placesRx2) = std::move(places);
}

// Longitude of one end of an aspect: an item's true longitude or a cusp.
double itemLon(const TDataAstro& c, int i) { return validItem(i) ? c.planetas[i].lon : 0.0; }
double cuspLon(const TDataAstro& c, int h) { return validCusp(h) ? c.casas[h].lon : 0.0; }

void layoutAspects(TWheelLayout& L, const TWheelInput& in) {
  const auto& o = in.options;
  const TDataAstro& a1 = in.rx1->astro();
  const TDataAstro* a2 = in.rx2 ? &in.rx2->astro() : nullptr;
  const int red = L.reduction;
  // End radii of the first and second point of each list; the first point belongs to the
  // leading chart, and every end on Rx1 moves inward with the inner rings.
  struct ModeSpec {
    int mode;
    bool on;
    const TAspectList* list;
    const TAspectSet* set;
    int radius1, radius2;
  };
  const ModeSpec modes[] = {
      {kDrawRx1, o.ViewAspDrawNat, in.aspNat, in.setNat, o.PosAspNat1 - red, o.PosAspNat2 - red},
      {kDrawRx2, o.ViewAspDrawDin && a2, in.aspDin, in.setDin, o.PosAspDin1, o.PosAspDin2},
      {kDrawRx1Rx2, o.ViewAspDrawNatDin && a2, in.aspNatDin, in.setNatDin, o.PosAspNatDin1 - red,
       o.PosAspNatDin2},
      {kDrawRx2Rx1, o.ViewAspDrawDinNat && a2, in.aspNatDin, in.setNatDin, o.PosAspDinNat1,
       o.PosAspDinNat2 - red},
  };
  for (const auto& ms : modes) {
    if (!ms.on || !ms.list) continue;
    for (const auto& asp : *ms.list) {
      if (!aspectPassesFilters(in, ms.mode, asp)) continue;
      ++L.aspectCount;
      if (!o.pintar) continue;
      TAspectLine line;
      line.mode = ms.mode;
      line.aspect = &asp;
      line.radius1 = ms.radius1;
      line.radius2 = ms.radius2;
      double lon1 = 0.0, lon2 = 0.0;
      if (ms.mode == kDrawRx1 || ms.mode == kDrawRx2) {
        const TDataAstro& c = ms.mode == kDrawRx1 ? a1 : *a2;
        lon1 = itemLon(c, asp.first);
        lon2 = asp.pairType == kItemItem ? itemLon(c, asp.second) : cuspLon(c, asp.second);
      } else {
        double rx1Lon = 0.0, rx2Lon = 0.0;
        if (asp.pairType == kItemItem) {
          rx1Lon = itemLon(a1, asp.first);
          rx2Lon = itemLon(*a2, asp.second);
        } else if (asp.pairType == kItemCusp) {
          rx2Lon = itemLon(*a2, asp.first);
          rx1Lon = cuspLon(a1, asp.second);
        } else {
          rx1Lon = itemLon(a1, asp.first);
          rx2Lon = cuspLon(*a2, asp.second);
        }
        const bool rx1Leads = ms.mode == kDrawRx1Rx2;
        lon1 = rx1Leads ? rx1Lon : rx2Lon;
        lon2 = rx1Leads ? rx2Lon : rx1Lon;
      }
      line.angle1 = screenAngle(lon1, L.rho);
      line.angle2 = screenAngle(lon2, L.rho);
      line.p1 = polarPoint(L.frame.centre, L.frame.radius, line.radius1, line.angle1);
      line.p2 = polarPoint(L.frame.centre, L.frame.radius, line.radius2, line.angle2);
      line.middle = {(line.p1.x + line.p2.x) / 2, (line.p1.y + line.p2.y) / 2};
      const int kind = asp.kind;
      const auto& info = infoAspecto(kind);
      const std::uint32_t base = o.EsquemaColor == kSetTovrix ? info.colour : info.colour2;
      int width = 1;
      if (ms.set && kind >= 0 && kind < kAspectKindCount) width = (*ms.set)[kind].width;
      if (width < 1) width = 1;
      const std::string key(asp.keyText());
      line.marked = o.markedAspects.count(key) > 0;
      if (o.greyMode) {
        if (line.marked) {
          line.colour = schemeColour(base, o.TipViewColor);
          width *= 2;
        } else {
          line.colour = schemeColour(kColourSilver, o.TipViewColor);
          line.marked = false;
        }
      } else {
        line.colour = schemeColour(base, o.TipViewColor);
        line.marked = false;
      }
      line.width = width;
      L.aspects.push_back(line);
      if (!key.empty())
        L.regions.push_back(region(kHoverAspect, ms.mode == kDrawRx2 ? 1 : 0, kind, line.middle,
                                   o.FontSizeGlifo / 2, key));
    }
  }
}

// Percent of R that a box of the given point size spans from its centre, rounded up.
int halfPercent(int points, int dpiY, int radius) {
  if (radius <= 0) return 0;
  const int half = (std::max(points, 1) * dpiY + 143) / 144;  // half the em in pixels
  return (half * 100 + radius - 1) / radius;
}

// How far inward from its ring a chart's marks reach (percent): the glyph box, and with them the
// position labels and the retrograde mark, as the painter places them.
int itemBandDepth(const TWheelOptions& o, int chartNo, int dpiY, int radius) {
  const int s = o.ItemPosTamano;
  const int textHalf = halfPercent(s, dpiY, radius);
  // A glyph's box reaches furthest along the diagonal, where the rings meet at 45 degrees.
  int depth = 6 + halfPercent(o.ItemGligoTamanoFont * 3 / 2, dpiY, radius);
  int last = 7;
  if (o.ViewPosRx) {
    const double a = chartNo == 0 ? 0.85 : 0.75;
    const double b = chartNo == 0 ? 0.6 : 0.65;
    last = static_cast<int>(std::trunc(a * s)) + 4 + static_cast<int>(std::trunc(b * s));
    if (o.ViewSignoItem) last += static_cast<int>(std::trunc(0.5 * s));
    depth = std::max(depth, last + textHalf);
  }
  if (o.ViewRetro) depth = std::max(depth, last + static_cast<int>(std::trunc(0.4 * s)) + textHalf);
  return depth;
}

// The item rings. One chart hangs its glyphs inward from the inner edge of the zodiac (or of the
// inner rings). With two, the outer chart (Radix 2) takes that place and the inner one (Radix 1)
// moves in to the Radix 2 house ring, or further when the outer chart's glyphs and labels need
// more room, so that glyphs of both charts at the same longitude never cover each other. (Radix 2
// drawn outward from its house ring would put both rows of glyphs on top of each other.)
void itemRings(TWheelLayout& L, const TWheelOptions& o, int dpiY) {
  const int outer = (o.UseItemPorSignoPorEnd ? o.SignoPorEnd : o.ItemsPor) - L.reduction;
  L.glyphHalf = (std::max(o.ItemGligoTamanoFont, 1) * dpiY + 143) / 144;
  L.rx1ItemRing = outer;
  L.rx2ItemRing = 0;
  if (!L.hasRx2) return;
  L.rx2ItemRing = outer;
  const int clear = outer - itemBandDepth(o, 1, dpiY, L.frame.radius) - 2;
  L.rx1ItemRing = std::max(std::min(o.CuspRx2Ini, clear), 10);
}

}  // namespace

bool aspectPassesFilters(const TWheelInput& in, int mode, const TDataAspecto& a) {
  const auto& o = in.options;
  if (a.kind < 0 || a.kind >= kAspectKindCount || !o.kindEnabled[a.kind]) return false;
  const bool itemItem = a.pairType == kItemItem;
  if (itemItem && !o.ViewAspII) return false;
  if (!itemItem && !o.ViewAspIC) return false;
  const auto& f1 = in.filterRx1;
  const auto& f2 = in.filterRx2;
  switch (mode) {
    case kDrawRx1:
    case kDrawRx2: {
      const auto& f = mode == kDrawRx1 ? f1 : f2;
      if (itemItem)
        return listed(f, a.first) && listed(f, a.second) &&
               (selected(f, a.first) || selected(f, a.second));
      // An item-cusp line is wanted by either end being selected.
      return listed(f, a.first) && cuspListed(f, a.second) &&
             (cuspSelected(f, a.second) || selected(f, a.first));
    }
    case kDrawRx1Rx2:
      if (itemItem) return selected(f1, a.first) && partnerItem(f2, a.second, o.onlySelected);
      // Only the Rx2 items against selected Rx1 cusps.
      if (a.pairType == kItemCusp)
        return cuspSelected(f1, a.second) && partnerItem(f2, a.first, o.onlySelected);
      return false;
    case kDrawRx2Rx1:
      if (itemItem) return selected(f2, a.second) && partnerItem(f1, a.first, o.onlySelected);
      if (a.pairType == kItemCusp)
        return selected(f2, a.first) && partnerCusp(f1, a.second, o.onlySelected);
      return cuspSelected(f2, a.second) && partnerItem(f1, a.first, o.onlySelected);
    default:
      return false;
  }
}

TWheelLayout layoutWheel(const TWheelInput& in, int left, int top, int right, int bottom,
                         int dpiY) {
  const auto& o = in.options;
  TWheelLayout L;
  L.frame = o.zoomTool
                ? zoomedWheelFrame(left, top, right, bottom, o.zoomBox, o.zoomHPos, o.zoomVPos)
                : wheelFrame(left, top, right, bottom, o.zoom);
  L.hasRecord = in.rx1 && !in.rx1->isEmpty();
  if (!L.hasRecord) return L;
  L.hasRx2 = in.rx2 && !in.rx2->isEmpty();
  const TDataAstro& a1 = in.rx1->astro();
  L.rho = horizonRotation(o.IdHorizonte, &a1);
  L.reduction = itemRingReduction(o.ViewGrados, o.ViewDeca, o.ViewDodeca);
  L.innerRings = innerRings(o.SignoPorEnd, o.ViewGrados, o.ViewDeca);
  itemRings(L, o, dpiY);
  L.signGlyphRadius = signGlyphRadius(o.SignoPorIni, o.SignoPorEnd, o.SignoGlifoPor);
  L.dotRadius = mulDiv(dpiY, 2, 100);

  // Regions are registered in the order the wheel paints: signs, Rx1 cusps, aspects, items of
  // both charts, Rx2 cusps.
  if (o.ViewSignoGlifo && o.SignoTamanoFont - 2 > 0) {
    for (int s = 0; s < kSignCount; ++s) {
      const double m = wheelNorm(L.rho + 30.0 * s + 15.0);
      const TPixel at = polarPoint(L.frame.centre, L.frame.radius, L.signGlyphRadius, m);
      L.regions.push_back(region(kHoverSign, 0, s, at, 10));
    }
  }
  layoutCusps(L, a1, 0, o);
  if (o.ViewPosCuspNat) cuspRegions(L, a1, 0, o);
  if (o.ViewAspDraw) layoutAspects(L, in);
  layoutItems(L, a1, 0, in.filterRx1, o);
  if (L.hasRx2) {
    const TDataAstro& a2 = in.rx2->astro();
    layoutItems(L, a2, 1, in.filterRx2, o);
    layoutCusps(L, a2, 1, o);
    if (o.ViewPosCuspDin) cuspRegions(L, a2, 1, o);
  }
  return L;
}

}  // namespace morvelt
