#pragma once
// Small labels shared by lists and reports: houses, dignity marks, percentage bands.

#include <string>

namespace morvelt {

// "I".."XII" with `roman`, else the decimal number; numbers outside 1..12 are always decimal.
std::string houseLabel(int house, bool roman);
// "Casa %d", as lists name a house.
std::string houseText(int house);
// "Casa %s (%s)": a cusp (its label) with its sign.
std::string cuspText(const std::string& houseLabelText, const std::string& signText);

enum class TDignityMarkStyle { Symbol, Letter, Sentence };
// Mark of a dignity state (0 neutral, 1 domicile, 2 detriment, 3 exaltation, 4 fall), or ""
// when the state does not hold. Symbol and letter styles have no mark for state 0.
std::string dignityMark(int state, bool holds, TDignityMarkStyle style);

// " 0%-20%" .. " 80%-100%" for 0 <= p <= 100 when `show` is set, else "".
std::string percentageBand(double p, bool show);

}  // namespace morvelt
