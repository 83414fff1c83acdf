#include "core/DataAstro.h"

namespace morvelt {

TDataAstro::TDataAstro() {
  for (int h = 0; h < kHouseCount; ++h) {
    casas[h].index = h;
    casasArmc[h] = &casas[h];
  }
  for (int i = 0; i < kItemCount; ++i) {
    planetas[i].index = i;
    planetas[i].abbr = std::string(itemAbbr(i));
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
  for (int h = 0; h < kHouseCount; ++h) casas[h] = o.casas[h];
  for (int i = 0; i < kItemCount; ++i) planetas[i] = o.planetas[i];
  classicalOrder = o.classicalOrder;
  classicalAux = o.classicalAux;
  extra = o.extra;
}

}  // namespace morvelt
