/*
 * Maps the program-wide settings onto the plain options the engines take; housePlacement combines
 * the dignity matrix, aspNat and dignityOptions, and the fill and wire helpers rebuild it from the
 * current settings on each call.
 */
#include "core/EngineSettings.h"

namespace morvelt {

TDignityOptions dignityOptions(const TSettings& settings) {
  TDignityOptions o;
  o.OrbConj50 = settings.data.OrbConj50;
  o.OrbConjPlaOcu = settings.data.OrbConjPlaOcu;
  o.OrbConjCusp = settings.data.OrbConjCusp;
  return o;
}

// Only the three orb fields are overwritten; every other field of base passes through unchanged.
TAspectOptions aspectOptions(const TSettings& settings, TAspectOptions base) {
  base.TipoOrbe = settings.kestrane.TipoOrbe;
  base.OrbeFijo = settings.kestrane.OrbeFijo;
  base.PesoFijo = settings.kestrane.PesoFijo;
  return base;
}

THousePlacement housePlacement(const TSettings& settings) {
  return housePlacement(settings.matDig, settings.aspNat, dignityOptions(settings));
}

void fillHousePlacement(TDataAstro& chart, const TSettings& settings) {
  placeHouses(chart, housePlacement(settings));
}

void wireHousePlacement(TChartCalc& calc, const TSettings& settings) {
  calc.setHousePlacement(housePlacement(settings));
}

}  // namespace morvelt
