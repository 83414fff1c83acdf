/*
 * Builds the short labels that lists and reports show: a house as a Roman numeral or a number, the
 * "Casa" texts, a dignity mark in one of three styles, and a percentage band in steps of 20.
 */
#include "core/NotationLabels.h"

#include <array>
#include <string_view>

namespace morvelt {

std::string houseLabel(int house, bool roman) {
  static constexpr std::array<std::string_view, 12> kRoman{"I",   "II",   "III", "IV", "V",  "VI",
                                                           "VII", "VIII", "IX",  "X",  "XI", "XII"};
  // Only 1..12 index the table (3 gives "III"); 0 or 13 stay decimal even with roman set.
  if (roman && house >= 1 && house <= 12) return std::string(kRoman[house - 1]);
  return std::to_string(house);
}

std::string houseText(int house) { return "Casa " + std::to_string(house); }

std::string cuspText(const std::string& houseLabelText, const std::string& signText) {
  return "Casa " + houseLabelText + " (" + signText + ")";
}

std::string dignityMark(int state, bool holds, TDignityMarkStyle style) {
  static constexpr std::array<std::string_view, 5> kSymbols{"", "+", "-", "++", "- -"};
  static constexpr std::array<std::string_view, 5> kLetters{"", "D", "T", "E", "C"};
  static constexpr std::array<std::string_view, 5> kSentences{
      "Neutro.", "En domicilio.", "En detrimento.", "En exaltación.", "En caída."};
  // The state indexes all three tables directly, so anything outside 0..4 returns "" first.
  if (!holds || state < 0 || state > 4) return {};
  switch (style) {
    case TDignityMarkStyle::Symbol:
      return std::string(kSymbols[state]);
    case TDignityMarkStyle::Letter:
      return std::string(kLetters[state]);
    case TDignityMarkStyle::Sentence:
      return std::string(kSentences[state]);
  }
  return {};
}

std::string percentageBand(double p, bool show) {
  // The negated test also rejects NaN, for which both comparisons are false.
  if (!show || !(p >= 0 && p <= 100)) return {};
  // Bounds are inclusive: 20 gives " 0%-20%", 20.5 gives " 20%-40%".
  if (p <= 20) return " 0%-20%";
  if (p <= 40) return " 20%-40%";
  if (p <= 60) return " 40%-60%";
  if (p <= 80) return " 60%-80%";
  return " 80%-100%";
}

}  // namespace morvelt
