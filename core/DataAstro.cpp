/*
 * Builds a chart's fixed set of cusps, items and classical lists once, numbering each by its slot.
 * Later it copies another chart's computed values into those same objects field by field. A chart
 * can therefore be refreshed without replacing anything that others point to, and assignValues is
 * the only way values cross between charts, since copying is deleted.
 */
#include "core/DataAstro.h"

namespace morvelt {
namespace {
constexpr std::size_t kHouseListCapacity = 40;
}  // namespace

TDataAstro::TDataAstro() {
  for (int h = 0; h < kHouseCount; ++h) {
    casas[h].index = h;
    // casasArmc points into casas itself, so writing a cusp through either list changes the one
    // object.
    casasArmc[h] = &casas[h];
  }
  for (int i = 0; i < kItemCount; ++i) {
    planetas[i].index = i;
    planetas[i].abbr = std::string(itemAbbr(i));
    // Room for all twelve houses ("1, 10, 11, 12, 2, ... 9"), so placing a chart again never
    // allocates, however many houses an item comes to hold.
    planetas[i].occupied.reserve(kHouseListCapacity);
    planetas[i].ruled.reserve(kHouseListCapacity);
  }
  for (int i = 0; i < kClassicalCount; ++i) {
    classicalOrder[i].id = i;
    classicalAux[i].id = i;
  }
}

void TDataAstro::assignValues(const TDataAstro& o) {
  label = o.label;
  counter = o.counter;
  mundaneDone = o.mundaneDone;
  isDynamic = o.isDynamic;
  asc = o.asc;
  geoLon = o.geoLon;
  geoLat = o.geoLat;
  armc = o.armc;
  obliquity = o.obliquity;
  deltaT = o.deltaT;
  mc = o.mc;
  houseSystemRequested = o.houseSystemRequested;
  houseSystemUsed = o.houseSystemUsed;
  dynamic = o.dynamic;
  // Elements are assigned one by one and casasArmc is never copied, so it keeps pointing at this
  // chart's own cusps.
  for (int h = 0; h < kHouseCount; ++h) casas[h] = o.casas[h];
  for (int i = 0; i < kItemCount; ++i) planetas[i] = o.planetas[i];
  classicalOrder = o.classicalOrder;
  classicalAux = o.classicalAux;
  extra = o.extra;
}

int TDataAstro::unavailableCount() const {
  int n = 0;
  for (const TPlaneta& p : planetas) n += p.available ? 0 : 1;
  return n;
}

}  // namespace morvelt
