#pragma once
// Signs, elements, qualities, interest groups and dignity words.

#include <array>
#include <cstdint>
#include <string_view>

namespace morvelt {

inline constexpr int kSignCount = 12;

std::string_view signAbbr(int sign);  // 0..11 from Aries
std::string_view signName(int sign);
std::string_view signName(int sign, int language);
unsigned char signGlyph(int sign);  // codes 64..75 of the symbol font

// Sign (0..11) of an ecliptic longitude; any angle is normalised first.
int signOf(double longitude);

inline constexpr std::array<std::string_view, 4> kElementNames{"Fuego", "Tierra", "Aire", "Agua"};
inline constexpr std::array<std::string_view, 3> kQualityNames{"Cardinal", "Fijo", "Mutable"};
inline constexpr std::array<std::string_view, 4> kInterestNames{"Personales", "Familiares",
                                                                "Sociales", "Universales"};
inline constexpr std::array<std::string_view, 5> kDignityNames{"Peregrino", "Domicilio",
                                                               "Detrimento", "Exaltación", "Caida"};

// Element (0 fire, 1 earth, 2 air, 3 water) and quality (0 cardinal, 1 fixed, 2 mutable) of a sign.
constexpr int elementOf(int sign) { return ((sign % 12) + 12) % 12 % 4; }
constexpr int qualityOf(int sign) { return ((sign % 12) + 12) % 12 % 3; }

}  // namespace morvelt
