/*
 * Finds the lunar events of one local day. Moon and Sun are sampled once an hour, and a sign
 * change or zero crossing between neighbouring samples is narrowed by bisection. TLunarFinder
 * copies the natal target longitudes when it is built, converts local moments to universal time
 * through its zone offset, and returns each day's events sorted by time. appendLunarLine writes an
 * event as one Latin-1 line, and natalHouseOf and weekdayAbbr are stand-alone lookups.
 */
#include "timeseries/LunarEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Angles.h"
#include "core/AspectKinds.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "core/NotationAngle.h"
#include "core/Signs.h"
#include "timeseries/LunarCycles.h"

namespace morvelt {
namespace {

constexpr int kBodySun = 0;
constexpr int kBodyMoon = 1;
constexpr int kSamples = 24;  // one per hour: the Moon moves about half a degree
// 22 halvings of a one-hour step leave 3600 / 2^22 seconds, under a thousandth of a second.
constexpr int kBisections = 22;

enum TWhich : int { kMoonSign, kSunSign, kElongation, kMoonTo };

// Difference wrapped into (-180, 180].
double wrap180(double x) {
  // std::fmod keeps the sign of x, so the value first lies in (-360, 360); -340 becomes 20.
  double r = std::fmod(x, 360.0);
  if (r <= -180.0) r += 360.0;
  if (r > 180.0) r -= 360.0;
  return r;
}

constexpr std::array<std::string_view, 7> kWeekdays{"Dom", "Lun", "Mar", "Mié",
                                                    "Jue", "Vie", "Sáb"};

void appendPositionTokens(std::string& out, double lon) {
  const TAngleParts p = splitAngle(lon, true, false, false);
  out += std::to_string(p.degrees);
  // A single byte, the Latin-1 degree sign, because the lines are written in Latin-1.
  out += '\xB0';
  out += ' ';
  out += std::to_string(p.minutes);
  out += "' ";
  out += utf8ToLatin1(signAbbr(signOf(lon)));
}

}  // namespace

std::string_view lunarEventToken(TLunarEventType type) {
  switch (type) {
    case TLunarEventType::kIngresoSol:
      return "Ing-Sol";
    case TLunarEventType::kIngresoLuna:
      return "Ing-Lun";
    case TLunarEventType::kLunaNueva:
      return "Lun-Nue";
    case TLunarEventType::kLunaLlena:
      return "Lun-LLe";
    case TLunarEventType::kContacto:
      break;
  }
  // One token like the others: "Contacto Luna" made a contact's line one field longer than the
  // header, so every column after it was read under the wrong name.
  return "Con-Lun";
}

std::string_view weekdayAbbr(std::int64_t day) {
  return kWeekdays[std::size_t(dayOfWeek(double(day)))];
}

int natalHouseOf(const TDataAstro& natal, double lon) {
  for (int h = 0; h < kHouseCount; ++h) {
    const double a = natal.casas[std::size_t(h)].lon;
    const double b = natal.casas[std::size_t((h + 1) % kHouseCount)].lon;
    // A cusp belongs to the house it opens, since an offset of 0 is below any positive span. With
    // cusps at 350 and 20 the span is 30, and longitude 5 falls in that house. When no house
    // matches, 1 is returned.
    const double span = normAngle(b - a);
    if (normAngle(lon - a) < span) return h + 1;
  }
  return 1;
}

TLunarFinder::TLunarFinder(TChartCalc& calc, const TDataAstro& natal, const TLunarTargets& targets,
                           double tz)
    : calc_(calc), natal_(natal), targets_(targets), tz_(tz) {
  // The longitudes are copied here, so later changes to the natal chart do not reach the search.
  // Cusps get ids from kCuspPointBase upward, so items and cusps share one id space.
  for (int i = 0; i < kItemCount; ++i)
    if (targets_.natalItems[std::size_t(i)])
      points_.push_back({natal.planetas[std::size_t(i)].lon, i});
  for (int h = 0; h < kHouseCount; ++h)
    if (targets_.natalCusps[std::size_t(h)])
      points_.push_back({natal.casas[std::size_t(h)].lon, kCuspPointBase + h});
}

double TLunarFinder::moonAt(double local) {
  // Subtracts the zone in days: with tz 2, local noon is computed at 10:00 universal time.
  return calc_.bodyPosition(kBodyMoon, addDays(local, -tz_ / 24.0)).lon;
}

double TLunarFinder::sunAt(double local) {
  return calc_.bodyPosition(kBodySun, addDays(local, -tz_ / 24.0)).lon;
}

// Signed quantities whose zero crossing (from below) is the event. Signs give a step function:
// the value is the position within the sign, which jumps down at an ingress.
double TLunarFinder::value(int which, double local, double target) {
  switch (which) {
    case kMoonSign:
      return std::fmod(moonAt(local), 30.0);
    case kSunSign:
      return std::fmod(sunAt(local), 30.0);
    case kElongation:
      return wrap180(moonAt(local) - sunAt(local) - target);
    default:
      return wrap180(moonAt(local) - target);
  }
}

double TLunarFinder::refine(double a, double b, double fa, int which, double target) {
  for (int i = 0; i < kBisections; ++i) {
    const double m = 0.5 * (a + b);
    const double fm = value(which, m, target);
    // In the sign cases, a drop in the position within the sign marks the ingress, because as
    // longitude increases the value climbs until it wraps from near 30 to near 0. The other cases
    // look for a change of sign. Only a and fa move forward on a miss, so fa stays on the side
    // before the crossing.
    const bool crossed = (which == kMoonSign || which == kSunSign) ? fm < fa : (fa < 0) != (fm < 0);
    if (crossed) {
      b = m;
    } else {
      a = m;
      fa = fm;
    }
  }
  // The end after the crossing: an ingress then finds the body in its new sign.
  return b;
}

std::vector<TLunarEvent> TLunarFinder::day(std::int64_t day) {
  std::vector<TLunarEvent> events;
  const double start = double(day);
  std::array<double, kSamples + 1> moon{}, sun{};
  // The 25 samples cover both midnights. Because the tests require fa < 0 and fb >= 0, a value of
  // exactly zero at a step's end counts for that step.
  std::array<double, kSamples + 1> t{};
  for (int i = 0; i <= kSamples; ++i) {
    t[std::size_t(i)] = addDays(start, double(i) / kSamples);
    moon[std::size_t(i)] = moonAt(t[std::size_t(i)]);
    sun[std::size_t(i)] = sunAt(t[std::size_t(i)]);
  }
  auto add = [&](TLunarEventType type, double when, int point, int angle, double lonI) {
    TLunarEvent e;
    e.type = type;
    e.when = when;
    e.natalPoint = point;
    e.angle = angle;
    // For an ingress, the moment is the end after the crossing, so sign is the sign just entered.
    e.lonL = type == TLunarEventType::kIngresoSol ? sunAt(when) : moonAt(when);
    e.lonI = type == TLunarEventType::kContacto ? lonI : sunAt(when);
    e.sign = signOf(e.lonL);
    events.push_back(e);
  };
  for (int i = 0; i < kSamples; ++i) {
    const std::size_t a = std::size_t(i), b = a + 1;
    if (signOf(moon[a]) != signOf(moon[b]))
      add(TLunarEventType::kIngresoLuna, refine(t[a], t[b], std::fmod(moon[a], 30.0), kMoonSign, 0),
          -1, 0, 0);
    if (signOf(sun[a]) != signOf(sun[b]))
      add(TLunarEventType::kIngresoSol, refine(t[a], t[b], std::fmod(sun[a], 30.0), kSunSign, 0),
          -1, 0, 0);
    for (const double target : {0.0, 180.0}) {
      const double fa = wrap180(moon[a] - sun[a] - target);
      const double fb = wrap180(moon[b] - sun[b] - target);
      // The limit on fb - fa rejects pairs whose wrapped values lie far apart. A real hourly
      // crossing moves a fraction of a degree, such as -0.3 to 0.2.
      if (fa < 0 && fb >= 0 && fb - fa < 90)
        add(target == 0 ? TLunarEventType::kLunaNueva : TLunarEventType::kLunaLlena,
            refine(t[a], t[b], fa, kElongation, target), -1, int(target), 0);
    }
    for (const auto& [lon, point] : points_) {
      for (int k = 0; k < kAspectKindCount; ++k) {
        if (!targets_.kinds[std::size_t(k)]) continue;
        const double angle = infoAspecto(k).angle;
        for (const double side : {angle, -angle}) {
          // At 0 and 180 both sides give the same target, so one is skipped. A point at 100 with a
          // 90-degree kind gives targets 190 and 10.
          if (side == -angle && (angle == 0.0 || angle == 180.0)) continue;
          const double target = normAngle(lon + side);
          const double fa = wrap180(moon[a] - target);
          const double fb = wrap180(moon[b] - target);
          if (fa < 0 && fb >= 0 && fb - fa < 90)
            add(TLunarEventType::kContacto, refine(t[a], t[b], fa, kMoonTo, target), point,
                int(std::trunc(angle)), lon);
        }
      }
    }
  }
  // Events are collected step by step, grouped by type; the stable sort keeps that order for equal
  // times.
  std::stable_sort(events.begin(), events.end(),
                   [](const TLunarEvent& x, const TLunarEvent& y) { return x.when < y.when; });
  return events;
}

void appendLunarLine(std::string& out, const TLunarEvent& e, double elongation, char decimalMark) {
  const TCivilDateTime c = decodeDayNumber(e.when);
  char buf[96];
  out += lunarEventToken(e.type);
  std::snprintf(buf, sizeof buf, " %04d-%02d %d ", c.year, c.month,
                weekOfYear(c.year, c.month, c.day));
  out += buf;
  out += utf8ToLatin1(weekdayAbbr(dayPart(e.when)));
  std::snprintf(buf, sizeof buf, " %04d-%02d-%02d %d:%02d ", c.year, c.month, c.day, c.hour,
                c.minute);
  out += buf;
  // The phase code comes from the elongation the caller passes, not from the event.
  out += moonPhase(elongation).code;
  out += ' ';
  if (e.type == TLunarEventType::kContacto) {
    const std::string point = pointToken(e.natalPoint);
    out += utf8ToLatin1(isCuspPoint(e.natalPoint)
                            ? "C" + std::to_string(e.natalPoint - kCuspPointBase + 1)
                            : point);
  } else {
    out += utf8ToLatin1(signName(e.sign));
  }
  out += ' ';
  out += std::to_string(e.angle);
  out += ' ';
  appendPositionTokens(out, e.lonI);
  out += ' ';
  appendPositionTokens(out, e.lonL);
  out += ' ';
  appendFixed(out, e.lonI, 4, decimalMark);
  out += ' ';
  appendFixed(out, e.lonL, 4, decimalMark);
  // Positions are written with four decimals and the caller's decimal mark, and each line ends
  // with CR LF.
  out += "\r\n";
}

}  // namespace morvelt
