/*
 * Maps contact ids 1..16 to abbreviation, long name and chart item index through one constant
 * table indexed by id - 1. It also holds the sign and aspect names in two spellings, one for the
 * agenda and one for the prompt.
 */
#include "timeseries/ContactTables.h"

#include <array>

#include "core/Items.h"

namespace morvelt {
namespace {

struct TContactRow {
  TContactItem item;
  int chartIndex;
};

// rowOf indexes by id - 1, so the row with id n must sit at position n - 1.
constexpr std::array<TContactRow, kContactIdCount> kContactItems{{
    {{1, "Sol", "Sol"}, kSol},
    {{2, "Lun", "Luna"}, kLuna},
    {{3, "Mer", "Mercurio"}, kMercurio},
    {{4, "Ven", "Venus"}, kVenus},
    {{5, "Mar", "Marte"}, kMarte},
    {{6, "Júp", "Júpiter"}, kJupiter},
    {{7, "Sat", "Saturno"}, kSaturno},
    {{8, "Ura", "Urano"}, kUrano},
    {{9, "Nep", "Neptuno"}, kNeptuno},
    {{10, "Plu", "Plutón"}, kPluton},
    {{11, "Nod", "Nodo Norte"}, kNodo},
    {{12, "NodS", "Nodo Sur"}, kNodoSur},
    {{13, "Lil", "Lilith"}, kLilith},
    {{14, "Qui", "Quirón"}, kQuiron},
    {{15, "RfD", "Parte Fortuna"}, kParteFortuna},
    {{16, "RfN", "Parte Espíritu"}, kParteEspiritu},
}};

constexpr std::array<std::string_view, 12> kAgendaSigns{
    "Aries", "Tauro",    "Géminis",   "Cáncer",      "Leo",     "Virgo",
    "Libra", "Escorpio", "Sagitario", "Capricornio", "Acuario", "Piscis"};
constexpr std::array<std::string_view, 12> kPromptSigns{
    "ARIES", "TAURO",    "GEMINIS",   "CÁNCER",      "LEO",     "VIRGO",
    "LIBRA", "ESCORPIO", "SAGITARIO", "CAPRICORNIO", "ACUARIO", "PISCIS"};
constexpr std::string_view kUnknownSign = "Signo desconocido";

constexpr std::array<std::string_view, 7> kAgendaAspects{
    "Conjunción", "Semi Sextil", "Sextil", "Cuadratura", "Trígono", "Quincuncio", "Opocisión"};
constexpr std::array<std::string_view, 7> kPromptAspects{
    "CONJUNCIÓN (0°)", "SEMI SEXTIL (30°)", "SEXTIL (60°)",    "CUADRATURA (90°)",
    "TRIGONO (120°)",  "QUINCUNCIO (150°)", "OPOCISION (180°)"};

const TContactRow* rowOf(int id) {
  // Rejects ids outside 1..16 before indexing, so every accessor returns its empty or -1 value for
  // them.
  if (id < 1 || id > kContactIdCount) return nullptr;
  return &kContactItems[id - 1];
}

}  // namespace

int contactItemId(std::string_view abbr) {
  // The unaccented "Jup" is rewritten before the compare so both spellings find id 6.
  if (abbr == "Jup") abbr = "Júp";
  for (const TContactRow& r : kContactItems)
    if (r.item.abbr == abbr) return r.item.id;
  return 0;
}

std::string_view contactItemName(int id) {
  const TContactRow* r = rowOf(id);
  return r ? r->item.name : std::string_view();
}

std::string_view contactItemAbbr(int id) {
  const TContactRow* r = rowOf(id);
  return r ? r->item.abbr : std::string_view();
}

int contactItemIndex(int id) {
  const TContactRow* r = rowOf(id);
  return r ? r->chartIndex : -1;
}

std::string_view agendaSignName(int sign) {
  return sign >= 1 && sign <= 12 ? kAgendaSigns[sign - 1] : kUnknownSign;
}

std::string_view promptSignName(int sign) {
  return sign >= 1 && sign <= 12 ? kPromptSigns[sign - 1] : kUnknownSign;
}

std::string_view agendaAspectName(int angle) {
  // The index is the angle divided by 30, so 135 gives "Trígono" and 210 gives empty. The angle >=
  // 0 test is needed because -10 / 30 is 0 and would otherwise pick "Conjunción".
  const int i = angle / 30;
  return angle >= 0 && i < int(kAgendaAspects.size()) ? kAgendaAspects[i] : std::string_view();
}

std::string_view promptAspectName(int angle) {
  // Only exact multiples of 30 from 0 to 180 are named. 135 gets "MÚLTIPLO DE 15" here even though
  // the agenda names it "Trígono".
  if (angle >= 0 && angle <= 180 && angle % 30 == 0) return kPromptAspects[angle / 30];
  return "MÚLTIPLO DE 15";
}

}  // namespace morvelt
