#include "core/Eclipses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DayNumber.h"

namespace morvelt {
namespace {

// An eclipse's greatest moment lies within hours of its syzygy; lunations are two weeks apart.
constexpr double kLunationTolerance = 1.0;
// Beyond this ecliptic latitude of the Moon at a syzygy no eclipse can happen (the solar limit
// is about 1.58 degrees, the penumbral lunar one less), with a margin.
constexpr double kEclipseLatitudeLimit = 1.8;

TEclipseKind solarKind(int type) {
  if (type & kEclipseTotal) return TEclipseKind::kTotal;
  if (type & kEclipseAnnular) return TEclipseKind::kAnnular;
  if (type & kEclipseHybrid) return TEclipseKind::kHybrid;
  return TEclipseKind::kPartial;
}

TEclipseKind lunarKind(int type) {
  if (type & kEclipseTotal) return TEclipseKind::kTotal;
  if (type & kEclipsePartial) return TEclipseKind::kPartial;
  return TEclipseKind::kPenumbral;
}

bool nextSolar(TEphemeris& eph, double from, TEclipse& e) {
  TEclipseFacts f;
  if (!eph.nextSolarEclipse(from, f)) return false;
  e.body = TEclipseBody::kSolar;
  e.kind = solarKind(f.type);
  e.jdUt = f.tret[0];
  if (!eph.solarEclipseWhere(e.jdUt, f)) return false;
  e.magnitude = f.attr[8];
  e.hasPlace = true;
  e.central = (f.type & kEclipseCentral) != 0;
  e.lonEast = f.geopos[0];
  e.lat = f.geopos[1];
  return true;
}

bool nextLunar(TEphemeris& eph, double from, TEclipse& e) {
  TEclipseFacts f;
  if (!eph.nextLunarEclipse(from, f)) return false;
  e.body = TEclipseBody::kLunar;
  e.kind = lunarKind(f.type);
  e.jdUt = f.tret[0];
  if (!eph.lunarEclipseHow(e.jdUt, f)) return false;
  e.magnitude = e.kind == TEclipseKind::kPenumbral ? f.attr[1] : f.attr[0];
  return true;
}

// One body's eclipses in [from, to); false (with what was found so far) when the library refused.
bool collect(TEphemeris& eph, double from, double to, bool solar, std::vector<TEclipse>& out) {
  double t = from;
  while (t < to) {
    TEclipse e;
    if (!(solar ? nextSolar(eph, t, e) : nextLunar(eph, t, e))) return false;
    if (e.jdUt >= to) break;
    if (e.jdUt >= from) out.push_back(e);
    // Eclipses of one body are at least a lunation apart; a day on cannot skip one.
    t = e.jdUt + 1.0;
  }
  return true;
}

}  // namespace

std::string_view eclipseKindKey(TEclipseKind kind) {
  switch (kind) {
    case TEclipseKind::kTotal:
      return "total";
    case TEclipseKind::kAnnular:
      return "annular";
    case TEclipseKind::kHybrid:
      return "hybrid";
    case TEclipseKind::kPartial:
      return "partial";
    case TEclipseKind::kPenumbral:
      return "penumbral";
  }
  return "partial";
}

std::string eclipseTitle(const TEclipse& e) {
  std::string kind;
  switch (e.kind) {
    case TEclipseKind::kTotal:
      kind = "total";
      break;
    case TEclipseKind::kAnnular:
      kind = "anular";
      break;
    case TEclipseKind::kHybrid:
      kind = "híbrido";
      break;
    case TEclipseKind::kPartial:
      kind = "parcial";
      break;
    case TEclipseKind::kPenumbral:
      kind = "penumbral";
      break;
  }
  return "Eclipse " + kind + (e.body == TEclipseBody::kSolar ? " de Sol" : " de Luna");
}

TEclipseSearch findEclipses(TEphemeris& ephemeris, double fromJdUt, double toJdUt, bool solar,
                            bool lunar) {
  TEclipseSearch result;
  for (const bool sun : {true, false}) {
    if (sun ? !solar : !lunar) continue;
    if (!collect(ephemeris, fromJdUt, toJdUt, sun, result.eclipses)) {
      result.error = std::string(ephemeris.lastError());
      break;
    }
  }
  std::stable_sort(result.eclipses.begin(), result.eclipses.end(),
                   [](const TEclipse& a, const TEclipse& b) { return a.jdUt < b.jdUt; });
  return result;
}

std::optional<TEclipse> TEclipseCalendar::search(double jdUt, bool newMoon) {
  std::array<double, 6> moon{};
  if (!ephemeris_.calc(jdUt + ephemeris_.deltaT(jdUt), 1, 0, moon)) {
    error_ = std::string(ephemeris_.lastError());
    return std::nullopt;
  }
  // No eclipse of either kind happens with the Moon farther than about 1.6 degrees from the
  // ecliptic at the syzygy.
  if (std::fabs(moon[1]) > kEclipseLatitudeLimit) return std::nullopt;
  TEclipse e;
  const double from = jdUt - kLunationTolerance;
  if (!(newMoon ? nextSolar(ephemeris_, from, e) : nextLunar(ephemeris_, from, e))) {
    error_ = std::string(ephemeris_.lastError());
    return std::nullopt;
  }
  if (std::fabs(e.jdUt - jdUt) > kLunationTolerance) return std::nullopt;
  return e;
}

std::optional<TEclipse> TEclipseCalendar::atLunation(double jdUt, bool newMoon) {
  const auto key = std::make_pair(std::llround(jdUt * 1440.0), newMoon);
  const auto it = known_.find(key);
  if (it != known_.end()) return it->second;
  const std::optional<TEclipse> found = search(jdUt, newMoon);
  known_.emplace(key, found);
  return found;
}

std::optional<TEclipse> TEclipseCalendar::atLunationDay(double dayNumberUt, bool newMoon) {
  return atLunation(toLinearDays(dayNumberUt) + kJulianDayOfDayZero, newMoon);
}

std::string TEclipseCalendar::markOfDay(double dayNumberUt, bool newMoon) {
  const auto e = atLunationDay(dayNumberUt, newMoon);
  return e ? "  [" + eclipseTitle(*e) + "]" : std::string();
}

}  // namespace morvelt
