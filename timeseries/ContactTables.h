#pragma once
// The short item table of the contact files and agendas (ids 1..16), and the sign and aspect
// names the range CSV, the prompt sentences and the agenda print.

#include <string_view>

namespace morvelt {

inline constexpr int kContactIdCount = 16;

struct TContactItem {
  int id;
  std::string_view abbr;
  std::string_view name;
};

// Id 1..16 of an item abbreviation ("Jup" is read as "Júp"); 0 for any other item.
int contactItemId(std::string_view abbr);
// Long name of id 1..16; empty for any other id.
std::string_view contactItemName(int id);
// Abbreviation of id 1..16; empty for any other id.
std::string_view contactItemAbbr(int id);
// Item index 0..26 of the chart of id 1..16, -1 for any other id.
int contactItemIndex(int id);

// Sign 1..12 as the agenda names it ("Aries"), as the prompt names it ("ARIES"), or
// "Signo desconocido" for any other value.
std::string_view agendaSignName(int sign);
std::string_view promptSignName(int sign);

// Aspect name of the agenda by angle div 30 ("Conjunción" .. "Opocisión"); empty beyond.
std::string_view agendaAspectName(int angle);
// Aspect name of the prompt by exact angle; "MÚLTIPLO DE 15" for every other angle.
std::string_view promptAspectName(int angle);

}  // namespace morvelt
