#include "text/PromptExpansion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>

#include "analysis/stats/Affinity.h"
#include "analysis/stats/Distribution.h"
#include "core/AspectKinds.h"
#include "core/NotationAge.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/NumberText.h"
#include "core/Signs.h"

namespace morvelt {

namespace {

constexpr std::string_view kBr = "\r\n";

// The placeholder vocabulary is a file format of the user's templates: it keeps its own tables
// so a change of the item abbreviations elsewhere never breaks a stored template.
constexpr std::array<std::string_view, kItemCount> kStems{
    "Sol", "Lun", "Mer",  "Ven",  "Mar",   "Júp", "Sat", "Ura", "Nep",
    "Plu", "Nod", "NodT", "Lil",  "LilT",  "Tie", "Qui", "Pho", "Cer",
    "Pal", "Jun", "Ves",  "NodS", "NodST", "RfD", "RfN", "Pr",  "PrT"};

constexpr std::array<std::string_view, kItemCount> kItemNames{
    "Sol",        "Luna",         "Mercurio",  "Venus",         "Marte",
    "Júpiter",    "Saturno",      "Urano",     "Neptuno",       "Plutón",
    "Nodo Norte", "Nodo Norte V", "Lilith",    "Lilith V",      "Tierra",
    "Quirón",     "Pholus",       "Ceres",     "Palas",         "Juno",
    "Vesta",      "Nodo Sur",     "Nod Sur V", "Parte Fortuna", "Parte Espíritu",
    "Priapo",     "Priapo V"};

constexpr std::array<std::string_view, 12> kSignNames{
    "Aries", "Tauro",    "Géminis",   "Cáncer",      "Leo",     "Virgo",
    "Libra", "Escorpio", "Sagitario", "Capricornio", "Acuario", "Piscis"};

constexpr std::array<std::string_view, 5> kRelationNames{"POTENCIADA", "NATURAL", "TENSA",
                                                         "ADAPTABLE", "COMPLEMENTARIA"};

constexpr std::array<std::string_view, kAspectModeCount> kModePlaceholders{
    "[aspectos]",         "[aspectos_signo]",         "[aspectos_detalle]",
    "[aspectos_Rx1_Rx2]", "[aspectos_signo_Rx1_Rx2]", "[aspectos_detalle_Rx1_Rx2]",
    "[transito_Rx1_Rx2]", "[transito_signo_Rx1_Rx2]", "[transito_detalle_Rx1_Rx2]",
    "[transito_Rx2_Rx1]", "[transito_signo_Rx2_Rx1]", "[transito_detalle_Rx2_Rx1]"};

constexpr std::array<std::string_view, kCountKindCount> kCountPlaceholders{
    "[Conteo_signos_unitario]",     "[Conteo_signos_peso]",     "[Conteo_signos_dist_normal]",
    "[Conteo_elementos_unitario]",  "[Conteo_elementos_peso]",  "[Conteo_elementos_dist_normal]",
    "[Conteo_cualidades_unitario]", "[Conteo_cualidades_peso]", "[Conteo_cualidades_dist_normal]",
    "[Conteo_intereses_unitario]",  "[Conteo_intereses_peso]",  "[Conteo_intereses_dist_normal]"};

std::string format(const char* pattern, auto... values) {
  char buf[512];
  const int n = std::snprintf(buf, sizeof buf, pattern, values...);
  if (n < int(sizeof buf)) return std::string(buf, std::size_t(n < 0 ? 0 : n));
  std::string big(std::size_t(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), pattern, values...);
  big.pop_back();
  return big;
}

// A number printed with the C locale's point, then given the user's decimal mark.
std::string withMark(std::string text, char mark) {
  if (mark != '.')
    for (char& c : text)
      if (c == '.') c = mark;
  return text;
}

std::string percentText(double value, bool round, char mark) {
  return formatFixed(value, round ? 0 : 2, mark);
}

std::string cstr(std::string_view s) { return std::string(s); }

std::string_view signNameOne(int sign1) {
  return kSignNames[std::size_t(((sign1 - 1) % 12 + 12) % 12)];
}
std::string_view signNameZero(int sign0) { return kSignNames[std::size_t((sign0 % 12 + 12) % 12)]; }

std::vector<int> houseNumbers(const std::string& list) {
  std::vector<int> out;
  int value = 0;
  bool inNumber = false;
  for (char c : list) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      inNumber = true;
    } else if (inNumber) {
      out.push_back(value);
      value = 0;
      inNumber = false;
    }
  }
  if (inNumber) out.push_back(value);
  return out;
}

std::string houseText(const TDataRegistro& chart, int item, bool ruled, const TPromptOptions& o) {
  const TPlaneta& p = chart.astro().planetas[std::size_t(item)];
  std::string out;
  for (int h : houseNumbers(ruled ? p.ruled : p.occupied)) {
    if (!out.empty()) out += ". ";
    out += format(ruled ? "%s rige Casa %d" : "%s ocupa Casa %d",
                  kItemNames[std::size_t(item)].data(), h);
    if (o.cuspSign && h >= 1 && h <= 12)
      out += format(". La cúspide de la Casa %d esta en %s", h,
                    cstr(signNameZero(chart.astro().casas[std::size_t(h - 1)].sign)).c_str());
  }
  return out;
}

std::string signSplit(const TPromptInput& in, const TDataRegistro& chart, int item,
                      const TPromptOptions& o) {
  const TPlaneta& p = chart.astro().planetas[std::size_t(item)];
  const double centre = p.sign * 30.0 - 15.0;
  const double w = normalShare(p.lon, centre, o.desviacion);
  // The rest falls on the side of the sign's middle where the item stands.
  const bool before = p.lon < centre;
  const int neighbour = before ? (p.sign == 1 ? 12 : p.sign - 1) : (p.sign == 12 ? 1 : p.sign + 1);
  const double v = normalShare(p.lon, before ? centre - 30.0 : centre + 30.0, o.desviacion);
  std::string text = percentText(w * 100.0, o.roundPercent, o.decimalMark) + "% en " +
                     cstr(signNameOne(p.sign)) + " y " +
                     percentText(v * 100.0, o.roundPercent, o.decimalMark) + "% en " +
                     cstr(signNameOne(neighbour));
  if (o.itemWeight) text += format(" (Peso:%d puntos)", in.natalItems[std::size_t(item)].peso);
  return text;
}

std::string cuspList(const TDataRegistro& chart, const TPromptOptions& o) {
  std::string out;
  for (int h = 0; h < kHouseCount; ++h) {
    const TCasa& c = chart.astro().casas[std::size_t(h)];
    out += kBr;
    out += format("- Cúspide Casa %d en %s de %s.", h + 1,
                  promptPosition(c.lon, o.degreeFormat, o.decimalMark).c_str(),
                  cstr(signNameZero(c.sign)).c_str());
  }
  return out;
}

// ---- persons

enum TPersonField : int {
  kNombre,
  kApellido,
  kEdad,
  kEdadMes,
  kGenero,
  kFechaNac,
  kHoraNac,
  kLugarNac,
  kPersonFieldCount
};

// The person placeholders without their brackets and Radix 2's "_2"; the names match only as
// written, the sex, birth and place in any case.
struct TPersonKey {
  std::string_view inner;
  bool anyCase;
  int step;  // of Radix 1; Radix 2's all belong to step 4
};
constexpr std::array<TPersonKey, kPersonFieldCount> kPersonKeys{{{"nombre", false, 1},
                                                                 {"apellido", false, 1},
                                                                 {"edad", false, 2},
                                                                 {"edad_mes", false, 2},
                                                                 {"genero", true, 3},
                                                                 {"fecha_nac", true, 3},
                                                                 {"hora_nac", true, 3},
                                                                 {"lugar_nac", true, 3}}};

std::string personText(const TDataRegistro& r, int field, const TPromptOptions& o) {
  switch (field) {
    case kNombre:
      return r.data.nombre;
    case kApellido:
      return r.data.apellido;
    case kEdad:
      return ageText(o.now, r.evento.dateEvento, false, false, true);
    case kEdadMes:
      return ageText(o.now, r.evento.dateEvento, true, false, true);
    case kGenero:
      return r.data.sexo == "m" ? "hombre" : "mujer";
    case kFechaNac:
      return eventDateText(r.evento, 0, false);
    case kHoraNac:
      return eventDateText(r.evento, 7, false);
    default:
      return r.lugar.nombre + "," + r.lugar.pais;
  }
}

// ---- items

// Placeholder parts of an item after its stem; the bare name has no chart suffix.
enum TItemPart : int { kPartName, kPartPos, kPartSig, kPartSigPp, kPartReg, kPartOcu };
constexpr std::array<std::string_view, 6> kItemParts{"", "_pos", "_sig", "_sig_pp", "_reg", "_ocu"};

std::string itemText(const TPromptInput& in, const TDataRegistro& chart, int item, int part,
                     const TPromptOptions& o) {
  const TPlaneta& p = chart.astro().planetas[std::size_t(item)];
  switch (part) {
    case kPartName:
      return cstr(kItemNames[std::size_t(item)]);
    case kPartPos:
      return promptPosition(p.lon, o.degreeFormat, o.decimalMark);
    case kPartSig:
      return cstr(signNameOne(p.sign));
    case kPartSigPp:
      return signSplit(in, chart, item, o);
    default:
      return houseText(chart, item, part == kPartReg, o);
  }
}

// ---- affinity

std::vector<TInteraction> interactions(const TPromptInput& in, bool both) {
  return affinityInteractions(in.rx1.astro(), both ? in.rx2.astro() : in.rx1.astro(), !both);
}

std::string personalBlock(const TDataRegistro& r) {
  std::string out;
  for (int i = 0; i < kAffinityItems; ++i)
    out += ".- " + cstr(kItemNames[std::size_t(i)]) + " en " +
           cstr(signNameOne(r.astro().planetas[std::size_t(i)].sign)) + "." + cstr(kBr);
  return out;
}

std::string affinityText(const TPromptInput& in, const TPromptOptions& o) {
  const bool both = o.affinityBoth;
  const TDataRegistro& other = both ? in.rx2 : in.rx1;
  std::string out = in.rx1.data.nombre +
                    " tiene sus planetas personales distribuidos así:" + cstr(kBr) +
                    personalBlock(in.rx1);
  if (both) out += cstr(kBr) + personalBlock(in.rx2);
  out += cstr(kBr) + "Generando las siguientes interacciones astrológicas:" + cstr(kBr);
  for (const TInteraction& x : interactions(in, both)) {
    out += format("%d. ", x.position) + cstr(kItemNames[std::size_t(x.first)]) + " en " +
           cstr(signNameOne(in.rx1.astro().planetas[std::size_t(x.first)].sign));
    if (both) out += " de " + in.rx1.data.nombre + " ";
    out += " con " + cstr(kItemNames[std::size_t(x.second)]) + " en " +
           cstr(signNameOne(other.astro().planetas[std::size_t(x.second)].sign));
    if (both) out += " de " + in.rx2.data.nombre + " ";
    out += ": " + cstr(kRelationNames[std::size_t(x.relation)]) + "." + cstr(kBr);
  }
  return out;
}

std::string affinityDistribution(const TPromptInput& in, const TPromptOptions& o) {
  const TAffinityCounts counts = interactionCounts(interactions(in, o.affinityBoth));
  int total = 0;
  for (int c : counts) total += c;
  std::string out;
  for (std::size_t k = 0; k < counts.size(); ++k)
    if (counts[k] > 0)
      out += format("%.0f%% %s. ", counts[k] * 100.0 / total, kRelationNames[k].data());
  return out;
}

// ---- aspects

struct TPoint {
  bool house = false;
  int index = 0;
  const TDataRegistro* chart = nullptr;
};

// The two points of an aspect as the sentences name them. In the two-chart modes the moving
// point (Radix 2's item) leads; an item of Radix 1 against a cusp of Radix 2 keeps its order and
// each point is named with the chart it belongs to.
std::pair<TPoint, TPoint> aspectPoints(const TDataAspecto& a, bool cross, const TPromptInput& in) {
  if (!cross) return {{false, a.first, &in.rx1}, {a.pairType != kItemItem, a.second, &in.rx1}};
  switch (a.pairType) {
    case kItemItem:
      return {{false, a.second, &in.rx2}, {false, a.first, &in.rx1}};
    case kItemCusp:
      return {{false, a.first, &in.rx2}, {true, a.second, &in.rx1}};
    default:
      return {{false, a.first, &in.rx1}, {true, a.second, &in.rx2}};
  }
}

constexpr std::array<std::string_view, kHouseCount> kHouseNames{
    "Casa 1", "Casa 2", "Casa 3", "Casa 4",  "Casa 5",  "Casa 6",
    "Casa 7", "Casa 8", "Casa 9", "Casa 10", "Casa 11", "Casa 12"};

std::string_view pointName(const TPoint& p) {
  return p.house ? kHouseNames[std::size_t(p.index)] : kItemNames[std::size_t(p.index)];
}

std::string_view pointSign(const TPoint& p) {
  const TDataAstro& a = p.chart->astro();
  return p.house ? signNameZero(a.casas[std::size_t(p.index)].sign)
                 : signNameOne(a.planetas[std::size_t(p.index)].sign);
}

std::string_view ownerName(const TPoint& p) { return p.chart->data.nombre; }

void add(std::string& out, auto... parts) { (out.append(std::string_view(parts)), ...); }

void writeSentence(std::string& out, int mode, const TPoint& a, const TPoint& b,
                   std::string_view kind) {
  const std::string_view an = pointName(a);
  const std::string_view bn = pointName(b);
  switch (mode) {
    case 1:
      return add(out, an, " ", kind, " ", bn, ".");
    case 2:
    case 3:
    case 6:
    case 9:
    case 12:
      return add(out, an, " en ", pointSign(a), " ", kind, " ", bn, " en ", pointSign(b), ".");
    case 4:
      return add(out, an, " de ", ownerName(a), " en ", kind, " con ", bn, " de ", ownerName(b),
                 ".");
    case 5:
      return add(out, an, " de ", ownerName(a), " en ", pointSign(a), " en ", kind, " con ", bn,
                 " de ", ownerName(b), " en ", pointSign(b), ".");
    case 7:
    case 10:
      return add(out, an, " en tránsito haciendo ", kind, " a ", bn, " natal de ", ownerName(b),
                 ".");
    case 8:
      if (!b.house)
        return add(out, an, " en ", pointSign(a), " en tránsito haciendo ", kind, " a ", bn, " de ",
                   ownerName(b), " natal en ", pointSign(b), ".");
      [[fallthrough]];
    default:  // 11, and 8 for a house
      return add(out, an, " en ", pointSign(a), " en tránsito haciendo ", kind, " a ", bn,
                 " natal de ", ownerName(b), " en ", pointSign(b), ".");
  }
}

std::string measureLine(const TDataAspecto& a, const TPromptOptions& o) {
  if (!o.fuerza && !o.pesoPond && !o.orbe) return {};
  std::string out(kBr);
  // The user's decimal mark goes into the number only, never into the full stop after it.
  if (o.fuerza) add(out, "Fuerza ", formatFixed(double(a.strength), 0), "%.  ");
  if (o.pesoPond) add(out, "PP ", formatFixed(double(a.pp), 2, o.decimalMark), ".  ");
  // The orb of an aspect is how far it stands from exact.
  if (o.orbe) out += "Orbe " + degreeText(double(a.deviation), false, false) + ".";
  return out;
}

std::string itemPart(const TPoint& p, const TPromptOptions& o) {
  std::string out;
  const std::string ruled = houseText(*p.chart, p.index, true, o);
  if (!p.chart->astro().planetas[std::size_t(p.index)].ruled.empty()) out += ruled + ". ";
  return out + houseText(*p.chart, p.index, false, o) + ".";
}

bool detailed(int mode) { return mode == 3 || mode == 6 || mode == 9 || mode == 12; }

const std::vector<std::string>& modeSelection(const TPromptInput& in, int mode) {
  if (mode <= 3) return in.selection.natal;
  return mode <= 9 ? in.selection.natalDin : in.selection.dinNatal;
}

const std::string& upperKindNameOf(int kind) {
  static const std::array<std::string, kAspectKindCount> names = [] {
    std::array<std::string, kAspectKindCount> n;
    for (int k = 0; k < kAspectKindCount; ++k) n[std::size_t(k)] = upperKindName(k);
    return n;
  }();
  return names[std::size_t(kind)];
}

// Writes the aspect texts of one expansion. The twelve modes go over the same two lists again
// and again: with 27 items per chart that is over a thousand entries per mode, so what does not
// depend on the mode (an aspect found by its key, its measure line, an item's house texts) is
// worked out once per expansion and only copied after.
class TAspectWriter {
 public:
  TAspectWriter(const TPromptInput& in, const TPromptOptions& o) : in_(in), o_(o) {}

  void write(std::string& out, int mode) {
    if (mode < 1 || mode > kAspectModeCount) return;
    const bool cross = mode >= 4;
    const TAspectList& list = cross ? in_.cross : in_.natal;
    TListCache& cache = lists_[cross ? 1 : 0];
    if (!cache.indexed) index(cache, list);
    int number = 0;
    char digits[16];
    for (const std::string& key : modeSelection(in_, mode)) {
      const auto hit = cache.byKey.find(key);
      if (hit == cache.byKey.end()) continue;
      const TDataAspecto& found = list[hit->second];
      const auto [a, b] = aspectPoints(found, cross, in_);
      const auto end = std::to_chars(digits, digits + sizeof digits, ++number).ptr;
      add(out, std::string_view(digits, std::size_t(end - digits)), ") ");
      writeSentence(out, mode, a, b, kindName(found.kind));
      if (!(detailed(mode) && b.house)) out += measure(cache, found, hit->second);
      if (detailed(mode)) {
        add(out, kBr, part(a));
        if (!b.house) add(out, kBr, part(b), kBr);
      }
      out += kBr;
      if (cross) out += kBr;
      if (o_.lineBreak) out += kBr;
    }
  }

 private:
  struct TListCache {
    bool indexed = false;
    // The first aspect of the list under each key.
    std::unordered_map<std::string_view, std::size_t> byKey;
    std::vector<std::optional<std::string>> measures;
  };

  static void index(TListCache& cache, const TAspectList& list) {
    cache.byKey.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) cache.byKey.emplace(list[i].keyText(), i);
    cache.measures.resize(list.size());
    cache.indexed = true;
  }

  const std::string& measure(TListCache& cache, const TDataAspecto& a, std::size_t at) {
    std::optional<std::string>& m = cache.measures[at];
    if (!m) m = measureLine(a, o_);
    return *m;
  }

  const std::string& part(const TPoint& p) {
    std::optional<std::string>& c = parts_[p.chart == &in_.rx1 ? 0 : 1][std::size_t(p.index)];
    if (!c) c = itemPart(p, o_);
    return *c;
  }

  std::string_view kindName(int kind) {
    if (kind >= 0 && kind < kAspectKindCount) return upperKindNameOf(kind);
    other_ = upperKindName(kind);
    return other_;
  }

  const TPromptInput& in_;
  const TPromptOptions& o_;
  std::array<TListCache, 2> lists_;
  std::array<std::array<std::optional<std::string>, kItemCount>, 2> parts_;
  std::string other_;
};

// ---- the vocabulary and the one pass

// What a placeholder stands for. Steps are the order in which the placeholders used to be
// replaced one after the other; the prompt window still follows the expansion by them.
enum class TSlot : std::uint8_t { kPerson, kAffinity, kItem, kAspects, kCount, kCusps };
struct TPlaceholder {
  TSlot slot;
  int step;
  int chart;  // 0 Radix 1, 1 Radix 2
  int index;  // person field, affinity text (0 list, 1 shares), item, mode or count kind
  int part;   // of an item
};

constexpr std::string_view kAffinityKeys[] = {"afinidad", "afinidad_dist"};

std::string foldAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Every placeholder of the vocabulary, found by the text between its brackets.
class TVocabulary {
 public:
  static const TVocabulary& get() {
    static const TVocabulary v;
    return v;
  }

  const TPlaceholder* find(std::string_view inner) const {
    if (inner.size() > longest_) return nullptr;
    if (const auto it = exact_.find(std::string(inner)); it != exact_.end())
      return &all_[it->second];
    if (const auto it = anyCase_.find(foldAscii(inner)); it != anyCase_.end())
      return &all_[it->second];
    return nullptr;
  }
  // Characters between the brackets of the longest placeholder.
  std::size_t longest() const { return longest_; }
  std::size_t size() const { return all_.size(); }
  std::size_t indexOf(const TPlaceholder* p) const { return std::size_t(p - all_.data()); }

 private:
  TVocabulary() {
    for (int chart = 0; chart < 2; ++chart)
      for (int f = 0; f < kPersonFieldCount; ++f) {
        const TPersonKey& k = kPersonKeys[std::size_t(f)];
        add(std::string(k.inner) + (chart ? "_2" : ""), k.anyCase,
            {TSlot::kPerson, chart ? 4 : k.step, chart, f, 0});
      }
    for (int a = 0; a < 2; ++a)
      add(std::string(kAffinityKeys[a]), true, {TSlot::kAffinity, 5, 0, a, 0});
    // Radix 2's items first: the bare name ("[Sol]") was replaced with them.
    for (int chart = 1; chart >= 0; --chart)
      for (int i = 0; i < kItemCount; ++i)
        for (int part = kPartName; part <= kPartOcu; ++part) {
          if (part == kPartName && chart == 0) continue;
          const std::string suffix = part != kPartName && chart == 1 ? "2" : "";
          add(std::string(kStems[std::size_t(i)]) + std::string(kItemParts[std::size_t(part)]) +
                  suffix,
              false, {TSlot::kItem, chart ? 6 : 7, chart, i, part});
        }
    for (int mode = 1; mode <= kAspectModeCount; ++mode)
      add(inner(aspectModePlaceholder(mode)), false, {TSlot::kAspects, 8, 0, mode, 0});
    for (int kind = 1; kind <= kCountKindCount; ++kind)
      add(inner(countPlaceholder(kind)), false, {TSlot::kCount, 9, 0, kind, 0});
    add("valor_cuspides_Rx1", false, {TSlot::kCusps, 10, 0, 0, 0});
    add("valor_cuspides_Rx2", false, {TSlot::kCusps, 10, 1, 0, 0});
  }

  static std::string inner(std::string_view bracketed) {
    return std::string(bracketed.substr(1, bracketed.size() - 2));
  }

  void add(const std::string& key, bool anyCase, TPlaceholder p) {
    all_.push_back(p);
    (anyCase ? anyCase_ : exact_).emplace(anyCase ? foldAscii(key) : key, all_.size() - 1);
    longest_ = std::max(longest_, key.size());
  }

  std::vector<TPlaceholder> all_;
  std::unordered_map<std::string, std::size_t> exact_;
  std::unordered_map<std::string, std::size_t> anyCase_;
  std::size_t longest_ = 0;
};

// The expansion of one text. The text is read once, from left to right, and cut into plain
// pieces and placeholders; the prompt is then written from the pieces. So what a placeholder
// puts into the prompt is never read again: a person named "[apellido] [Sol_pos]" keeps that
// name, and a text of megabytes costs what its size costs, whatever it holds. A bracket that
// never closes is given up after the longest placeholder's length.
//
// Each text is made once, where its placeholder first occurs, straight into the prompt; later
// occurrences copy it from there, so no second copy of a megabyte of aspects is made and freed
// at every key press. Whoever follows the expansion step by step gets the prompt after every
// step; only then are the texts kept between the writings.
class TExpansion {
 public:
  TExpansion(std::string_view text, const TPromptInput& in, const TPromptOptions& o, bool keepTexts)
      : text_(text), in_(in), o_(o), keep_(keepTexts), aspects_(in, o), made_(vocabulary_.size()) {
    cut();
  }

  // Whether a placeholder of the step occurs.
  bool changes(int step) const {
    return std::any_of(pieces_.begin(), pieces_.end(), [&](const TPiece& p) {
      return p.placeholder && p.placeholder->step == step;
    });
  }

  // The text with the placeholders of the steps up to the one given replaced.
  std::string text(int upToStep) {
    std::string out;
    out.reserve(text_.size());
    for (TMade& m : made_) m.written = std::string::npos;
    for (const TPiece& p : pieces_) {
      const TPlaceholder* ph = p.placeholder;
      if (!ph || ph->step > upToStep) {
        out.append(text_.substr(p.at, p.size));
        continue;
      }
      TMade& m = made_[vocabulary_.indexOf(ph)];
      if (m.kept) {
        out += *m.kept;
      } else if (m.written != std::string::npos) {
        out.append(out, m.written, m.size);
      } else {
        m.written = out.size();
        make(*ph, out);
        m.size = out.size() - m.written;
        if (keep_) m.kept = out.substr(m.written);
      }
    }
    return out;
  }

 private:
  struct TPiece {
    std::size_t at, size;
    const TPlaceholder* placeholder;  // none for plain text
  };
  struct TMade {
    std::optional<std::string> kept{};
    // Where the text stands in the prompt being written, once written there.
    std::size_t written = std::string::npos;
    std::size_t size = 0;
  };

  void cut() {
    const std::size_t reach = vocabulary_.longest() + 1;
    std::size_t from = 0;
    std::size_t at = text_.find('[');
    while (at != std::string_view::npos) {
      // The closing bracket, if it comes before another opening one and within reach.
      const std::size_t limit = std::min(text_.size(), at + 1 + reach);
      std::size_t close = at + 1;
      while (close < limit && text_[close] != ']' && text_[close] != '[') ++close;
      const TPlaceholder* hit = nullptr;
      if (close < limit && text_[close] == ']')
        hit = vocabulary_.find(text_.substr(at + 1, close - at - 1));
      if (hit) {
        if (at > from) pieces_.push_back({from, at - from, nullptr});
        pieces_.push_back({at, close + 1 - at, hit});
        from = close + 1;
        at = text_.find('[', from);
      } else {
        at = close < text_.size() && text_[close] == '[' ? close : text_.find('[', close);
      }
    }
    if (from < text_.size()) pieces_.push_back({from, text_.size() - from, nullptr});
  }

  const TDataRegistro& chart(const TPlaceholder& p) const { return p.chart ? in_.rx2 : in_.rx1; }

  // Appends the text of a placeholder.
  void make(const TPlaceholder& p, std::string& out) {
    switch (p.slot) {
      case TSlot::kPerson:
        out += personText(chart(p), p.index, o_);
        break;
      case TSlot::kAffinity:
        out += p.index == 0 ? affinityText(in_, o_) : affinityDistribution(in_, o_);
        break;
      case TSlot::kItem:
        out += itemText(in_, chart(p), p.index, p.part, o_);
        break;
      case TSlot::kAspects:
        aspects_.write(out, p.index);
        break;
      case TSlot::kCount:
        out += countText(countTable(in_, p.index, o_), p.index, o_.roundPercent, o_.decimalMark);
        break;
      case TSlot::kCusps:
        out += cuspList(chart(p), o_);
        break;
    }
  }

  const TVocabulary& vocabulary_ = TVocabulary::get();
  std::string_view text_;
  const TPromptInput& in_;
  const TPromptOptions& o_;
  bool keep_;
  TAspectWriter aspects_;
  std::vector<TPiece> pieces_;
  std::vector<TMade> made_;
};

}  // namespace

namespace {

// The analysis window lists aspects by their identification text unless the user sorts them
// otherwise, so everything selected reads in that order too: the command line then writes what
// the window writes with every aspect of its lists selected.
TAspectSelection inListOrder(TAspectSelection s) {
  for (auto* keys : {&s.natal, &s.natalDin}) std::sort(keys->begin(), keys->end());
  s.dinNatal = s.natalDin;
  return s;
}

}  // namespace

TAspectSelection selectEverything(const TAspectLists& lists) {
  TAspectSelection s;
  for (const TDataAspecto& a : lists.natal) s.natal.emplace_back(a.keyText());
  for (const TDataAspecto& a : lists.cross) s.natalDin.emplace_back(a.keyText());
  return inListOrder(std::move(s));
}

TAspectSelection selectEverything(const TAspectLists& lists, const std::vector<int>& movingItems) {
  if (movingItems.empty()) return selectEverything(lists);
  TAspectSelection s;
  for (const TDataAspecto& a : lists.natal) s.natal.emplace_back(a.keyText());
  for (const TDataAspecto& a : lists.cross) {
    const int moving = a.pairType == kItemItem ? a.second : a.pairType == kItemCusp ? a.first : -1;
    if (std::find(movingItems.begin(), movingItems.end(), moving) != movingItems.end())
      s.natalDin.emplace_back(a.keyText());
  }
  return inListOrder(std::move(s));
}

std::string_view aspectModePlaceholder(int mode) {
  return mode >= 1 && mode <= kAspectModeCount ? kModePlaceholders[std::size_t(mode - 1)] : "";
}

std::string_view countPlaceholder(int kind) {
  return kind >= 1 && kind <= kCountKindCount ? kCountPlaceholders[std::size_t(kind - 1)] : "";
}

std::string_view promptStem(int item) {
  return item >= 0 && item < kItemCount ? kStems[std::size_t(item)] : "";
}

std::string promptPosition(double longitude, int degreeFormat, char decimalMark) {
  switch (degreeFormat) {
    case kDegreesGMS:
      return degreeText(longitude, true, true);
    case kDegreesDecimal:
      return withMark(format("%.5f", longitude), decimalMark);
    default:
      return degreeText(longitude, true, false);
  }
}

std::string upperKindName(int kind) {
  std::string s(aspectName(kind));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'a' && c <= 'z') {
      s[i] = char(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < s.size()) {
      // Latin-1 supplement lower-case letters (á é í ó ú ñ ü) sit 0x20 above their capitals.
      const auto d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) s[i + 1] = char(d - 0x20);
      ++i;
    }
  }
  return s;
}

std::string aspectText(const TPromptInput& in, int mode, const TPromptOptions& o) {
  std::string out;
  TAspectWriter(in, o).write(out, mode);
  return out;
}

std::vector<double> countTable(const TPromptInput& in, int kind, const TPromptOptions& o) {
  if (kind < 1 || kind > kCountKindCount) return {};
  // Kinds go by group (signs, elements, qualities, interests), three measures each.
  return morvelt::countTable(in.rx1.astro(), in.natalItems, (kind - 1) / 3, (kind - 1) % 3,
                             o.desviacion);
}

std::string countText(const std::vector<double>& table, int kind, bool roundPercent,
                      char decimalMark) {
  double total = 0.0;
  for (double v : table) total += v;
  if (!(total > 0.0) || kind < 1 || kind > kCountKindCount) return {};
  const int group = (kind - 1) / 3;
  std::string out;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string_view name = group == 0   ? kSignNames[i]
                                  : group == 1 ? kElementNames[i]
                                  : group == 2 ? kQualityNames[i]
                                               : kInterestNames[i];
    out += cstr(name) + " " + percentText(table[i] * 100.0 / total, roundPercent, decimalMark) +
           "%" + cstr(kBr);
  }
  return out;
}

int wordCount(std::string_view text) {
  if (text.empty()) return 0;
  int blanks = 0;
  for (char c : text)
    if (c == ' ') ++blanks;
  return blanks + 1;
}

std::string expandPrompt(std::string_view source, const TPromptInput& in, const TPromptOptions& o,
                         const TPromptProgress& progress) {
  TExpansion expansion(source, in, o, bool(progress));
  if (!progress) return expansion.text(10);
  // Each step that replaces something tells its text; the last one told is the prompt.
  std::string text(source);
  for (int step = 1; step <= 10; ++step)
    if (expansion.changes(step)) {
      text = expansion.text(step);
      progress(step, text);
    }
  return text;
}

}  // namespace morvelt
