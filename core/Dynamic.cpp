/*
 * Derives a dynamic chart from a natal subject into a target subject by one of the numbered
 * methods, records what was done as numbers in the chart's dynamic values, and builds the text
 * label from them. Progression methods compute a copy of the natal subject at a moved moment in
 * the member work_, then copy or take values from it; arc methods shift the natal chart directly.
 * compute always ends with house placement of the result, and apply then adds the description as
 * the target's display name and label.
 */
#include "core/Dynamic.h"

#include <cmath>

#include "core/Angles.h"
#include "core/ArmcHouses.h"
#include "core/DayNumber.h"
#include "core/DynamicArcs.h"
#include "core/DynamicDescription.h"
#include "core/HouseSystems.h"

namespace morvelt {

// A single digit is the method number itself; anything else, including multi-digit numbers such as
// "10", goes to lookup by name.
int dynamicMethodFromText(const std::string& text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return dynamicMethodByName(text);
}

TDynamicCalc::TDynamicCalc(TChartCalc& calc) : calc_(calc) {}

TEvento TDynamicCalc::progressedEvent(const TDataRegistro& natal, const TDataRegistro& target,
                                      int direction) {
  // Day for a year: the days elapsed between the natal and target moments, divided by the tropical
  // year, become the days the natal moment is moved. For example 3652.4 days at about 365.24 days
  // a year move it 10 days, and direction -1 moves it back.
  const double days =
      calc_.eventEphemerisDay(target.evento) - calc_.eventEphemerisDay(natal.evento);
  TEvento e = natal.evento;
  e.dateEvento = addDays(e.dateEvento, direction * days / kTropicalYearDays);
  return e;
}

bool measuresTheSameSky(int method) {
  return method == kDinDraconicaMedio || method == kDinDraconicaVerdadero ||
         method == kDinSideral || method == kDinAyanamsa;
}

double TDynamicCalc::ayanamsaFaganBradley(const TEvento& event) {
  // The ayanamsa is taken at the event's moment, in Universal Time, as a Julian day.
  const double jdUt = julianDayOfDayNumber(universalDayNumber(event));
  return calc_.ephemeris().ayanamsaUt(jdUt, kSiderealFaganBradley);
}

bool TDynamicCalc::secondary(int method, const TDataRegistro& natal, TDataRegistro& target,
                             int direction, const TDynamicSettings& settings,
                             TDynamicValues& values) {
  // work_ starts as a full copy of the natal subject, so only the event differs before it is
  // computed.
  work_.assign(natal);
  work_.evento = progressedEvent(natal, target, direction);
  bool ok = calc_.compute(work_, settings.natalHouseSystem);
  TDataAstro& out = target.astro();
  out.assignValues(work_.astro());
  if (method == kDinSecundariaAS) {
    // The natal MC moves by the Sun's progress in right ascension, not by the progressed day.
    const double arc =
        rightAscensionArc(work_.astro().planetas[kSol].ra, natal.astro().planetas[kSol].ra);
    out.armc = normAngle(direction * arc + natal.astro().armc);
    // computeHouses comes before && ok so the cusps are raised from the moved ARMC even when the
    // progressed computation failed; either failure makes the result false.
    ok = calc_.computeHouses(out, settings.natalHouseSystem, natal.lugar.lat) && ok;
  }
  refreshDerivedItems(out);
  values.progressed = work_.evento;
  return ok;
}

bool TDynamicCalc::solarArcChart(const TDataRegistro& natal, TDataRegistro& target, int direction,
                                 const TDynamicSettings& settings, TDynamicValues& values) {
  work_.assign(natal);
  work_.evento = progressedEvent(natal, target, direction);
  const bool ok = calc_.compute(work_, settings.natalHouseSystem);
  const double arc =
      solarArc(natal.astro().planetas[kSol].lon, work_.astro().planetas[kSol].lon, direction);
  // Only the arc comes from the progressed chart: it is measured between the natal and progressed
  // Sun longitudes, and the items shifted by it are the natal ones.
  shiftedChart(natal.astro(), arc, target.astro());
  values.arc = arc;
  values.progressed = work_.evento;
  return ok;
}

bool TDynamicCalc::primary(const TDataRegistro& natal, TDataRegistro& target, int direction,
                           TDynamicValues& values) {
  work_.assign(natal);
  // The oblique ascensions and poles come from the natal chart under "ARMC.PP Asc.".
  const bool ok = calc_.compute(work_, kArmcAscSystem);
  // The arc depends only on the natal and target ephemeris days, not on any item.
  const double arc = primaryArc(calc_.eventEphemerisDay(natal.evento),
                                calc_.eventEphemerisDay(target.evento), direction);
  TDataAstro& out = target.astro();
  out.assignValues(work_.astro());
  for (TPlaneta& p : out.planetas) {
    // Unavailable items keep the values copied from the natal computation.
    if (!p.available) continue;
    const double d = normAngle(arc + p.obliqueAscension);
    p.lon = primaryDirectedLongitude(d, p.poleHeight, out.obliquity, p.half == "AO");
    p.sign = itemSignOf(p.lon);
    p.dir = 1;
  }
  refreshEquatorial(out);
  // The ARMC divisions of cusps 10..3 advance by the arc and go through their poles again.
  out.armc = normAngle(out.armc + arc);
  TCuspArray cusps;
  armcPoleCusps(out.armc, natal.lugar.lat, out.obliquity, cusps);
  for (int h = 0; h < kHouseCount; ++h) {
    out.casas[h].lon = cusps[h];
    // Cusp signs are stored 0-based while item signs from itemSignOf stay 1-based, hence the -1;
    // second signs are cleared so none is left from the natal cusps.
    out.casas[h].sign = itemSignOf(cusps[h]) - 1;
    out.casas[h].secondSign = -1;
  }
  // Cusp 1 and cusp 10 of the new list become the Ascendant and MC.
  out.asc = cusps[0];
  out.mc = cusps[9];
  // Directed longitudes against ecliptic pole cusps: the chart is placed by longitude, its
  // natal oblique values no longer belong to it.
  out.houseSystemRequested = kArmcEclipticSystem;
  out.houseSystemUsed = kArmcEclipticSystem;
  values.arc = arc;
  return ok;
}

bool TDynamicCalc::compute(int method, const TDataRegistro& natal, TDataRegistro& target,
                           int direction, const TDynamicSettings& settings) {
  // An out-of-range method returns before the target is touched.
  if (method < 0 || method >= kDynamicMethodCount) return false;
  // Any negative direction counts as converse, zero or positive as direct.
  direction = direction < 0 ? kConversa : kDirecta;
  TDynamicValues values;
  values.method = method;
  values.direction = direction;
  bool ok = true;
  const TDataAstro& n = natal.astro();
  switch (method) {
    case kDinSimbolica: {
      // The years elapsed between the natal and target ephemeris days drive the symbolic arc,
      // taken from the key alone or from the key and the natal chart's houses.
      const double years = tropicalYears(calc_.eventEphemerisDay(natal.evento),
                                         calc_.eventEphemerisDay(target.evento));
      const double arc = settings.symbolicByHouses
                             ? symbolicArcByHouses(n, years, settings.symbolicKey, direction)
                             : symbolicArc(years, settings.symbolicKey, direction);
      shiftedChart(n, arc, target.astro());
      values.arc = arc;
      values.symbolicKey = settings.symbolicKey;
      break;
    }
    case kDinSecundariaAS:
    case kDinSecundariaMC:
      ok = secondary(method, natal, target, direction, settings, values);
      break;
    case kDinDraconicaMedio:
    case kDinDraconicaVerdadero:
    case kDinSideral:
    case kDinAyanamsa: {
      double v = 0.0;
      // Each of the four subtracts one value from the natal chart: the kNodo or kNodoV longitude,
      // the Fagan-Bradley ayanamsa at the target's moment, or the setting's own value.
      if (method == kDinDraconicaMedio) v = n.planetas[kNodo].lon;
      if (method == kDinDraconicaVerdadero) v = n.planetas[kNodoV].lon;
      if (method == kDinSideral) v = ayanamsaFaganBradley(target.evento);
      if (method == kDinAyanamsa) v = settings.customAyanamsa;
      shiftedChart(n, -v, target.astro());
      values.arc = -v;
      values.subtracted = v;
      break;
    }
    case kDinArcoSolar:
      ok = solarArcChart(natal, target, direction, settings, values);
      break;
    case kDinPrimariaPT:
      ok = primary(natal, target, direction, values);
      break;
    case kDinDivisional:
      // The divisional chart keeps the natal moment and place; only the chart values change.
      target.evento = natal.evento;
      target.lugar = natal.lugar;
      divisionalChart(n, settings.divisionalMultiplier, target.astro());
      values.multiplier = settings.divisionalMultiplier;
      break;
  }
  TDataAstro& out = target.astro();
  // This is set after the switch because assignValues inside secondary and primary copies the
  // natal chart's dynamic values and flag, and those must be replaced by this method's own.
  out.dynamic = values;
  out.isDynamic = 1;
  // Every dynamic chart is placed by its own longitudes, cusps and house system.
  calc_.placeHouses(out);
  if (measuresTheSameSky(method)) {
    // Draconic and sidereal charts count the same sky from another zero point: every item keeps
    // the houses it has (under system 15 the oblique values of shifted longitudes would move
    // items across the orb of a cusp).
    for (int i = 0; i < kItemCount; ++i) out.planetas[i].occupied = n.planetas[i].occupied;
  }
  return ok;
}

bool TDynamicCalc::apply(int method, const TDataRegistro& natal, TDataRegistro& target,
                         int direction, bool withName, const TDynamicSettings& settings) {
  if (method < 0 || method >= kDynamicMethodCount) return false;
  // The description is built even when compute returns false, from whatever values it stored.
  const bool ok = compute(method, natal, target, direction, settings);
  const std::string description =
      dynamicDescription(target.astro().dynamic, natal.data.displayName, withName);
  target.data.displayName = description;
  target.astro().label = description;
  return ok;
}

std::string dynamicDescription(const TDynamicValues& v, std::string_view natalName, bool withName) {
  std::string d;
  switch (v.method) {
    case kDinSimbolica:
      d = symbolicDescription(v.symbolicKey);
      break;
    case kDinSecundariaAS:
    case kDinSecundariaMC:
      d = secondaryDescription(v.method == kDinSecundariaMC, v.progressed);
      break;
    case kDinDraconicaMedio:
    case kDinDraconicaVerdadero:
    case kDinSideral:
    case kDinAyanamsa:
      d = subtractionDescription(v.method, v.subtracted);
      break;
    case kDinArcoSolar:
      d = solarArcDescription(v.arc);
      break;
    case kDinPrimariaPT:
      d = primaryDescription(v.arc, v.direction);
      break;
    case kDinDivisional:
      // the description already starts with the natal name
      return divisionalDescription(natalName, v.multiplier);
    default:
      // Method -1, a chart computed for its own moment, and unknown methods give an empty
      // description.
      return {};
  }
  if (withName) d = std::string(natalName) + ". " + d;
  return d;
}

}  // namespace morvelt
