/*
 * Answers every query about a chart item from fixed tables indexed by item number. Each query
 * passes the index through clampItem, so an index out of range reads the first item instead of
 * going past the table. Spanish abbreviations, names, colours and glyph codes sit in one table.
 * The names in other languages sit in a table of name lists, one list per language with index 0
 * left out. wordIn picks a short connecting word by the same language index and falls back to
 * index 0 when the language is out of range.
 */
#include "core/Items.h"

namespace morvelt {
namespace {

// index order; glyph codes are the characters of the symbol font
constexpr std::array<TItemInfo, kItemCount> kItems{{
    {"Sol", "Sol", rgb(0, 0, 0), 'L'},
    {"Lun", "Luna", rgb(0, 0, 0), 'M'},
    {"Mer", "Mercurio", rgb(228, 177, 0), 'N'},
    {"Ven", "Venus", rgb(0, 130, 255), 'O'},
    {"Mar", "Marte", rgb(224, 0, 18), 'P'},
    {"Júp", "Júpiter", rgb(255, 120, 100), 'Q'},
    {"Sat", "Saturno", rgb(120, 60, 55), 'R'},
    {"Ura", "Urano", rgb(100, 160, 255), '`'},
    {"Nep", "Neptuno", rgb(10, 0, 155), 'T'},
    {"Plu", "Plutón", rgb(125, 0, 130), 'a'},
    {"Nod", "Nodo Norte", rgb(0, 0, 0), 'V'},
    {"NodT", "Nodo Norte V", rgb(0, 87, 130), 'b'},
    {"Lil", "Lilith", rgb(255, 0, 255), '['},
    {"LilT", "Lilith V", rgb(128, 0, 255), 164},
    {"Tie", "Tierra", rgb(128, 64, 0), 'Z'},
    {"Qui", "Quirón", rgb(0, 100, 0), 'W'},
    {"Pho", "Pholus", rgb(0, 0, 0), 161},
    {"Cer", "Ceres", rgb(60, 111, 40), 209},
    {"Pal", "Palas", rgb(180, 20, 20), 208},
    {"Jun", "Juno", rgb(245, 165, 0), 207},
    {"Ves", "Vesta", rgb(35, 35, 80), 173},
    {"NodS", "Nodo Sur", rgb(0, 0, 0), 174},
    {"NodST", "Nod Sur V", rgb(0, 87, 130), 'c'},
    {"RfD", "Parte Fortuna", rgb(0, 128, 0), 'e'},
    {"RfN", "Parte Espíritu", rgb(0, 0, 160), 165},
    {"Pr", "Priapo", rgb(255, 0, 255), 162},
    {"PrT", "Priapo V", rgb(128, 0, 255), 163},
}};

using NameList = std::array<std::string_view, kItemCount>;

// Row language-1 holds the names for language, so language 1 reads the first list (English) and
// language 0 uses the Spanish names in kItems. Each row is in the same item order as kItems.
constexpr std::array<NameList, kLanguageCount - 1> kForeignNames{{
    {"Sun",        "Moon",         "Mercury",      "Venus",           "Mars",
     "Jupiter",    "Saturn",       "Uranus",       "Neptune",         "Pluto",
     "North Node", "T North Node", "Lilith",       "T Lilith",        "Earth",
     "Chiron",     "Pholus",       "Ceres",        "Pallas",          "Juno",
     "Vesta",      "South Node",   "T South Node", "Part of Fortune", "Part of Spirit",
     "Priapus",    "True Priapus"},
    {"Soleil",           "Lune",     "Mercure",    "Vénus",    "Mars",       "Jupiter",
     "Saturne",          "Uranus",   "Neptune",    "Pluton",   "Nœud Nord",  "Nœud Nord V",
     "Lilith",           "Lilith V", "Terre",      "Chiron",   "Pholus",     "Cérès",
     "Pallas",           "Junon",    "Vesta",      "Nœud Sud", "Nœud Sud V", "Part de la Fortune",
     "Part de l Esprit", "Priape",   "Priape Vrai"},
    {"Sol",
     "Lua",
     "Mercúrio",
     "Vênus",
     "Marte",
     "Júpiter",
     "Saturno",
     "Urano",
     "Netuno",
     "Plutão",
     "Nodo Norte",
     "Nodo Norte V",
     "Lilith",
     "Lilith V",
     "Terra",
     "Quíron",
     "Pholus",
     "Ceres",
     "Palas",
     "Juno",
     "Vesta",
     "Nodo Sul",
     "Nodo Sul V",
     "Parte da Fortuna",
     "Parte do Espírito",
     "Príapo",
     "Príapo V"},
    {"Sole",
     "Luna",
     "Mercurio",
     "Venere",
     "Marte",
     "Giove",
     "Saturno",
     "Urano",
     "Nettuno",
     "Plutone",
     "Nodo Nord",
     "Nodo Nord V",
     "Lilith",
     "Lilith V",
     "Terra",
     "Chirone",
     "Pholus",
     "Cerere",
     "Pallade",
     "Giunone",
     "Vesta",
     "Nodo Sud",
     "Nodo Sud V",
     "Parte della Fortuna",
     "Parte dello Spirito",
     "Priapo",
     "Priapo V"},
    {"Sonne",      "Mond",     "Merkur",   "Venus",     "Mars",        "Jupiter",
     "Saturn",     "Uranus",   "Neptun",   "Pluto",     "Nordknoten",  "W Nordknoten",
     "Lilith",     "W Lilith", "Erde",     "Chiron",    "Pholus",      "Ceres",
     "Pallas",     "Juno",     "Vesta",    "Südknoten", "W Südknoten", "Glückspunkt",
     "Geistpunkt", "Priapos",  "W Priapos"},
}};

// Spanish, English, French, Portuguese, Italian, German
constexpr std::array<std::string_view, kLanguageCount> kWordIn{"en", "in", "en", "em", "in", "im"};

// Both -1 and kItemCount map to 0, so a bad index shows the first item ("Sol") instead of reading
// outside the table.
int clampItem(int index) { return index < 0 || index >= kItemCount ? 0 : index; }

}  // namespace

// The single-argument accessors all go through itemInfo and so share its clamping.
const TItemInfo& itemInfo(int index) { return kItems[clampItem(index)]; }
std::string_view itemAbbr(int index) { return itemInfo(index).abbr; }
std::string_view itemName(int index) { return itemInfo(index).name; }
std::uint32_t itemColour(int index) { return itemInfo(index).colour; }
unsigned char itemGlyph(int index) { return itemInfo(index).glyph; }

// A language of 0 or below, or of kLanguageCount or above, falls back to the Spanish name.
// Otherwise the item index is clamped in the same way as in itemInfo.
std::string_view itemName(int index, int language) {
  if (language <= 0 || language >= kLanguageCount) return itemName(index);
  return kForeignNames[language - 1][clampItem(index)];
}

// An unknown language gives the Spanish word "en", the first entry of kWordIn.
std::string_view wordIn(int language) {
  return language < 0 || language >= kLanguageCount ? kWordIn[0] : kWordIn[language];
}

}  // namespace morvelt
