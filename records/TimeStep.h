#pragma once
// The arithmetic of the time module: step units, the stepped moment, the zone fields and the two
// moment lines. No widgets, so the rules can be tested on their own.

#include <array>
#include <string>
#include <string_view>

namespace morvelt {

// Step units in the order the radio group lists them.
enum class TStepUnit : int { kAnoTrop = 0, k365D, k30D, k24Hor, kHor, kMin, kSeg };
inline constexpr int kStepUnitCount = 7;
inline constexpr TStepUnit kDefaultStepUnit = TStepUnit::k24Hor;
inline constexpr double kTropicalYearDays = 365.242197;

std::string_view stepUnitName(TStepUnit unit);  // "Año trop." .. "Seg"
double stepUnitDays(TStepUnit unit);
// The next or previous unit of the list, wrapping at both ends.
TStepUnit nextStepUnit(TStepUnit unit, int direction);

// moment + direction x multiplier x unit, on the continuous day count (so a step crosses
// 30 Dec 1899 as any other day), kept on whole milliseconds: the pickers hold no finer time,
// and a step forward and one back land on the moment they started from.
double steppedMoment(double moment, int direction, double multiplier, TStepUnit unit);
double roundToMillisecond(double moment);

// Animation intervals of the pop-up menu.
inline constexpr int kAnimationIntervalCount = 7;
inline constexpr std::array<int, kAnimationIntervalCount> kAnimationIntervalsMs{50,  100,  200, 300,
                                                                                500, 1000, 2000};
inline constexpr int kDefaultAnimationInterval = 1;  // "100 ms"
std::string_view animationIntervalName(int index);

// The "DHG:" fields: sign, whole hours 0..12, minutes 0..50 in steps of 10.
struct TZoneFields {
  bool negative = false;
  int hours = 0;
  int minutes = 0;
  bool operator==(const TZoneFields&) const = default;
};
// The spin boxes run one past their range: 60 minutes become 0 with one more hour, 13 hours
// become 0.
TZoneFields normalizeZoneFields(TZoneFields f);
double zoneOffsetOf(const TZoneFields& f);
// trunc(|Z|) hours and round(frac(|Z|) x 60) minutes (rolled over when that rounds to 60).
TZoneFields zoneFieldsOf(double tz);

// The two lines under the pickers: Greenwich ("LabelGMT") and local with the zone ("LabelTZ").
struct TMomentTexts {
  double local = 0.0;
  double greenwich = 0.0;
  std::string gmtText;
  std::string localText;
};
TMomentTexts momentTexts(double picked, double tz, bool pickedIsGmt);

}  // namespace morvelt
