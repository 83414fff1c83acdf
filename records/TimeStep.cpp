/*
 * Table lookups and small arithmetic behind the time-step controls. Unit names and day lengths
 * come from arrays indexed by the enum value. A step adds direction × multiplier × unit days to a
 * moment and snaps the result to whole milliseconds. Zone offsets convert between signed decimal
 * hours and sign/hours/minutes fields, and momentTexts turns the two instants from entryInstants
 * into display lines.
 */
#include "records/TimeStep.h"

#include <cmath>
#include <cstdio>

#include "core/DayNumber.h"
#include "core/NotationDate.h"
#include "records/RecordEntry.h"

namespace morvelt {

namespace {
// kUnitNames and kUnitDays are indexed by the TStepUnit value, so their order must follow the
// enum; kIntervalNames follows kAnimationIntervalsMs the same way.
constexpr std::array<std::string_view, kStepUnitCount> kUnitNames{
    "Año trop.", "365 D", "30 D", "24 Hor", "Hor", "Min", "Seg"};
constexpr std::array<double, kStepUnitCount> kUnitDays{
    kTropicalYearDays, 365.0, 30.0, 1.0, 1.0 / 24.0, 1.0 / 1440.0, 1.0 / 86400.0};
constexpr std::array<std::string_view, kAnimationIntervalCount> kIntervalNames{
    "50 ms", "100 ms", "200 ms", "300 ms", "500 ms", "1 seg", "2  seg"};
constexpr double kMsPerDay = 86400000.0;
}  // namespace

std::string_view stepUnitName(TStepUnit unit) {
  const int i = static_cast<int>(unit);
  return i >= 0 && i < kStepUnitCount ? kUnitNames[static_cast<std::size_t>(i)] : "";
}

double stepUnitDays(TStepUnit unit) {
  const int i = static_cast<int>(unit);
  return i >= 0 && i < kStepUnitCount ? kUnitDays[static_cast<std::size_t>(i)] : 0.0;
}

TStepUnit nextStepUnit(TStepUnit unit, int direction) {
  // Adding kStepUnitCount keeps the left operand non-negative, so stepping back from kAnoTrop
  // gives (0 - 1 + 7) % 7 = 6, kSeg.
  const int i =
      (static_cast<int>(unit) + (direction >= 0 ? 1 : -1) + kStepUnitCount) % kStepUnitCount;
  return static_cast<TStepUnit>(i);
}

double roundToMillisecond(double moment) {
  const double linear = toLinearDays(moment);
  return fromLinearDays(std::round(linear * kMsPerDay) / kMsPerDay);
}

double steppedMoment(double moment, int direction, double multiplier, TStepUnit unit) {
  // Two hours back is direction -1, multiplier 2 and kHor, giving -2/24 day. An out-of-range unit
  // adds 0 days, leaving only the rounding.
  return roundToMillisecond(addDays(moment, direction * multiplier * stepUnitDays(unit)));
}

std::string_view animationIntervalName(int index) {
  return index >= 0 && index < kAnimationIntervalCount
             ? kIntervalNames[static_cast<std::size_t>(index)]
             : "";
}

TZoneFields normalizeZoneFields(TZoneFields f) {
  if (f.minutes >= 60) {
    f.minutes = 0;
    ++f.hours;
  }
  if (f.minutes < 0) f.minutes = 0;
  // Runs after the minute carry, so 12 h 60 min becomes 13 h 0 min and then 0 h 0 min.
  if (f.hours >= 13 || f.hours < 0) f.hours = 0;
  return f;
}

double zoneOffsetOf(const TZoneFields& f) {
  const double z = f.hours + f.minutes / 60.0;
  return f.negative ? -z : z;
}

TZoneFields zoneFieldsOf(double tz) {
  TZoneFields f;
  f.negative = tz < 0;
  const double a = std::fabs(tz);
  f.hours = static_cast<int>(std::trunc(a));
  // For tz = -5.5 this gives negative, 5 hours, 30 minutes. A value just under 3 rounds to 60
  // minutes, which the next step carries to 3 h 0 min.
  f.minutes = static_cast<int>(std::lround((a - std::trunc(a)) * 60.0));
  if (f.minutes >= 60) {
    f.minutes = 0;
    ++f.hours;
  }
  return f;
}

TMomentTexts momentTexts(double picked, double tz, bool pickedIsGmt) {
  TMomentTexts t;
  const TEntryInstants i = entryInstants(picked, tz, pickedIsGmt);
  t.local = i.local;
  t.greenwich = i.greenwich;
  t.gmtText = formatDateTime("ddd, mmm d yyyy, ", t.greenwich) +
              formatDateTime("h:nn:ss \"UT/GMT\"", t.greenwich);
  char zone[32];
  // The zone is printed as signed decimal hours, not hours and minutes, so -3.5 appears as ",
  // DHG=-3.50".
  std::snprintf(zone, sizeof zone, ", DHG=%s%.2f", tz < 0 ? "-" : "+", std::fabs(tz));
  t.localText =
      formatDateTime("ddd, mmm d yyyy, ", t.local) + formatDateTime("h:nn:ss", t.local) + zone;
  return t;
}

}  // namespace morvelt
