/*
 * Turns sign indices into abbreviations, per-language names and symbol-font codes, and ecliptic
 * longitudes into sign indices; every sign index is wrapped into 0..11 first, so any integer
 * selects a sign.
 */
#include "core/Signs.h"

#include <cmath>

#include "core/Items.h"

namespace morvelt {
namespace {

using SignList = std::array<std::string_view, kSignCount>;

constexpr SignList kAbbr{"Ari", "Tau", "Gém", "Cán", "Leo", "Vir",
                         "Lib", "Esc", "Sag", "Cap", "Acu", "Pis"};

constexpr std::array<SignList, kLanguageCount> kNames{{
    {"Aries", "Tauro", "Géminis", "Cáncer", "Leo", "Virgo", "Libra", "Escorpio", "Sagitario",
     "Capricornio", "Acuario", "Piscis"},
    {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
     "Capricorn", "Aquarius", "Pisces"},
    {"Bélier", "Taureau", "Gémeaux", "Cancer", "Lion", "Vierge", "Balance", "Scorpion",
     "Sagittaire", "Capricorne", "Verseau", "Poissons"},
    {"Áries", "Touro", "Gêmeos", "Câncer", "Leão", "Virgem", "Libra", "Escorpião", "Sagitário",
     "Capricórnio", "Aquário", "Peixes"},
    {"Ariete", "Toro", "Gemelli", "Cancro", "Leone", "Vergine", "Bilancia", "Scorpione",
     "Sagittario", "Capricorno", "Acquario", "Pesci"},
    {"Widder", "Stier", "Zwillinge", "Krebs", "Löwe", "Jungfrau", "Waage", "Skorpion", "Schütze",
     "Steinbock", "Wassermann", "Fische"},
}};

// Wraps any integer into 0..11: -1 gives 11 and 13 gives 1.
int wrapSign(int sign) { return ((sign % kSignCount) + kSignCount) % kSignCount; }

}  // namespace

std::string_view signAbbr(int sign) { return kAbbr[wrapSign(sign)]; }
// Names from the first row of kNames.
std::string_view signName(int sign) { return kNames[0][wrapSign(sign)]; }
std::string_view signName(int sign, int language) {
  // A language outside the table falls back to the first row.
  if (language < 0 || language >= kLanguageCount) language = 0;
  return kNames[language][wrapSign(sign)];
}
// Sign 0 is code 64 and sign 11 is code 75.
unsigned char signGlyph(int sign) { return static_cast<unsigned char>(64 + wrapSign(sign)); }

int signOf(double longitude) {
  double l = std::fmod(longitude, 360.0);
  // fmod keeps the sign of its argument, so negative angles are moved up: -30 becomes 330, sign
  // 11.
  if (l < 0) l += 360.0;
  int s = static_cast<int>(std::floor(l / 30.0));
  // A tiny negative longitude such as -1e-20 becomes exactly 360.0 after the addition, giving 12,
  // so the result is clamped to 11.
  return s >= kSignCount ? kSignCount - 1 : s;
}

}  // namespace morvelt
