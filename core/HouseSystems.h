#pragma once
// The sixteen house systems offered, and the ten dynamic methods' names.

#include <array>
#include <string_view>

namespace morvelt {

inline constexpr int kHouseSystemCount = 16;
inline constexpr int kHouseCount = 12;
// Systems 14 and 15 are worked out by Morvelt itself from the ARMC.
inline constexpr int kArmcEclipticSystem = 14;
inline constexpr int kArmcAscSystem = 15;

struct THouseSystemInfo {
  std::string_view name;
  char sweLetter;  // 0 for the systems computed by Morvelt itself
};

inline constexpr std::array<THouseSystemInfo, kHouseSystemCount> kHouseSystems{{
    {"Placidus", 'P'},
    {"Koch", 'K'},
    {"Porphyrius", 'O'},
    {"Regiomontanus", 'R'},
    {"Campanus", 'C'},
    {"Iguales", 'A'},
    {"Vehlow(Asc.Med)", 'V'},
    {"Signo Completo", 'W'},
    {"Axial", 'X'},
    {"Azimuthal", 'H'},
    {"Topoc.Polich/Page", 'T'},
    {"Alcabitus", 'B'},
    {"Morinus", 'M'},
    {"Krusinski-Pisa", 'U'},
    {"ARMC.PP Eclip.", 0},
    {"ARMC.PP Asc.", 0},
}};

inline constexpr int kDynamicMethodCount = 10;
inline constexpr int kDivisionalMethod = 9;

inline constexpr std::array<std::string_view, kDynamicMethodCount> kDynamicMethodNames{
    "Dir. Simbólica",
    "Dir. Secundaria AS",
    "Dir. Secundaria MC(ARMC361°)",
    "Draconica Nodo Medio",
    "Draconica Nodo Verdadero",
    "Sideral (Fagan/Bradley)",
    "Customizar Ayanamsa",
    "Arco Solar",
    "Dir. Primaria Polo Topocentrico",
    "Divisional"};

// Index of a house system by its name, or -1.
int houseSystemByName(std::string_view name);
// Index of the first house system computed with a library letter, or -1.
int houseSystemByLetter(char letter);
// Index of a dynamic method by its name, or -1.
int dynamicMethodByName(std::string_view name);

}  // namespace morvelt
