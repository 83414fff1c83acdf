#include "text/PromptExpansion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

bool sameIgnoringAsciiCase(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

std::size_t findFrom(const std::string& text, std::string_view what, std::size_t from,
                     bool anyCase) {
  if (!anyCase) return text.find(what, from);
  if (what.empty() || text.size() < what.size()) return std::string::npos;
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    if (text[i] != '[') continue;
    std::size_t k = 0;
    while (k < what.size() && sameIgnoringAsciiCase(text[i + k], what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::string::npos;
}

bool contains(const std::string& text, std::string_view what, bool anyCase = false) {
  return findFrom(text, what, 0, anyCase) != std::string::npos;
}

// Returns whether the placeholder occurred.
bool replaceAll(std::string& text, std::string_view what, std::string_view with,
                bool anyCase = false) {
  std::size_t at = findFrom(text, what, 0, anyCase);
  const bool found = at != std::string::npos;
  while (at != std::string::npos) {
    text.replace(at, what.size(), with);
    at = findFrom(text, what, at + with.size(), anyCase);
  }
  return found;
}

// Replaces a placeholder whose text is only worth computing when it occurs.
template <class F>
bool replaceLazy(std::string& text, std::string_view what, F make, bool anyCase = false) {
  return contains(text, what, anyCase) && replaceAll(text, what, make(), anyCase);
}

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

struct TPersonKeys {
  std::string_view nombre, apellido, edad, edadMes, genero, fechaNac, horaNac, lugarNac;
};
constexpr TPersonKeys kRx1Keys{"[nombre]", "[apellido]",  "[edad]",     "[edad_mes]",
                               "[genero]", "[fecha_nac]", "[hora_nac]", "[lugar_nac]"};
constexpr TPersonKeys kRx2Keys{"[nombre_2]", "[apellido_2]",  "[edad_2]",     "[edad_mes_2]",
                               "[genero_2]", "[fecha_nac_2]", "[hora_nac_2]", "[lugar_nac_2]"};

// Steps 1 to 3 of a chart (its names, its ages, its sex and birth); each returns whether it
// changed the text.
bool expandNames(std::string& text, const TDataRegistro& r, const TPersonKeys& k) {
  bool changed = replaceAll(text, k.nombre, r.data.nombre);
  changed |= replaceAll(text, k.apellido, r.data.apellido);
  return changed;
}

bool expandAges(std::string& text, const TDataRegistro& r, const TPersonKeys& k,
                const TPromptOptions& o) {
  const double birth = r.evento.dateEvento;
  bool changed =
      replaceLazy(text, k.edad, [&] { return ageText(o.now, birth, false, false, true); });
  changed |= replaceLazy(text, k.edadMes, [&] { return ageText(o.now, birth, true, false, true); });
  return changed;
}

bool expandBirth(std::string& text, const TDataRegistro& r, const TPersonKeys& k) {
  bool changed = replaceAll(text, k.genero, r.data.sexo == "m" ? "hombre" : "mujer", true);
  changed |= replaceLazy(
      text, k.fechaNac, [&] { return eventDateText(r.evento, 0, false); }, true);
  changed |= replaceLazy(
      text, k.horaNac, [&] { return eventDateText(r.evento, 7, false); }, true);
  changed |= replaceAll(text, k.lugarNac, r.lugar.nombre + "," + r.lugar.pais, true);
  return changed;
}

// ---- items

bool expandItemsOneByOne(std::string& text, const TPromptInput& in, const TDataRegistro& chart,
                         std::string_view suffix, const TPromptOptions& o) {
  std::string key;
  auto placeholder = [&](std::string_view stem, std::string_view part) -> const std::string& {
    key.assign("[").append(stem).append(part).append(suffix).append("]");
    return key;
  };
  bool changed = false;
  for (int i = 0; i < kItemCount; ++i) {
    const std::string_view stem = kStems[std::size_t(i)];
    // The bare item name has no chart suffix.
    changed |= replaceAll(text, "[" + cstr(stem) + "]", kItemNames[std::size_t(i)]);
    const TPlaneta& p = chart.astro().planetas[std::size_t(i)];
    changed |= replaceLazy(text, placeholder(stem, "_pos"),
                           [&] { return promptPosition(p.lon, o.degreeFormat, o.decimalMark); });
    changed |= replaceAll(text, placeholder(stem, "_sig"), signNameOne(p.sign));
    changed |=
        replaceLazy(text, placeholder(stem, "_sig_pp"), [&] { return signSplit(in, chart, i, o); });
    changed |=
        replaceLazy(text, placeholder(stem, "_reg"), [&] { return houseText(chart, i, true, o); });
    changed |=
        replaceLazy(text, placeholder(stem, "_ocu"), [&] { return houseText(chart, i, false, o); });
  }
  return changed;
}

// Placeholder parts of an item after its stem; the bare name has no chart suffix.
enum TItemPart : int { kPartName, kPartPos, kPartSig, kPartSigPp, kPartReg, kPartOcu };
constexpr std::array<std::string_view, 6> kItemParts{"", "_pos", "_sig", "_sig_pp", "_reg", "_ocu"};

// The item and part a bracketed text names for the chart with this suffix, if any.
std::optional<std::pair<int, int>> itemPlaceholder(std::string_view inner,
                                                   std::string_view suffix) {
  for (int i = 0; i < kItemCount; ++i) {
    const std::string_view stem = kStems[std::size_t(i)];
    if (!inner.starts_with(stem)) continue;
    const std::string_view rest = inner.substr(stem.size());
    if (rest.empty()) return std::pair{i, int(kPartName)};
    for (int part = kPartPos; part <= kPartOcu; ++part) {
      const std::string_view name = kItemParts[std::size_t(part)];
      if (rest.size() == name.size() + suffix.size() && rest.starts_with(name) &&
          rest.ends_with(suffix))
        return std::pair{i, part};
    }
  }
  return std::nullopt;
}

// Whether every '[' is closed before the next one opens. Then each placeholder is a bracket pair
// of its own, and as no item text holds a bracket, no replacement can make a new placeholder.
bool bracketsPaired(const std::string& text) {
  bool open = false;
  for (char c : text) {
    if (c == '[') {
      if (open) return false;
      open = true;
    } else if (c == ']') {
      open = false;
    }
  }
  return true;
}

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

// One pass over the text: what the placeholder-by-placeholder replacement gives when the brackets
// pair up, without searching the text again for each of the 162 placeholders of a chart.
bool expandItemsInOnePass(std::string& text, const TPromptInput& in, const TDataRegistro& chart,
                          std::string_view suffix, const TPromptOptions& o) {
  std::array<std::array<std::optional<std::string>, kItemParts.size()>, kItemCount> made;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    const std::size_t close = text.find(']', at + 1);
    if (close == std::string::npos) break;
    const auto hit = itemPlaceholder(std::string_view(text).substr(at + 1, close - at - 1), suffix);
    if (!hit) continue;
    std::optional<std::string>& value = made[std::size_t(hit->first)][std::size_t(hit->second)];
    if (!value) value = itemText(in, chart, hit->first, hit->second, o);
    if (out.empty()) out.reserve(text.size());
    out.append(text, from, at - from).append(*value);
    from = close + 1;
    at = close;
  }
  if (from == 0) return false;
  out.append(text, from, std::string::npos);
  text.swap(out);
  return true;
}

bool expandItems(std::string& text, const TPromptInput& in, const TDataRegistro& chart,
                 std::string_view suffix, const TPromptOptions& o) {
  return bracketsPaired(text) ? expandItemsInOnePass(text, in, chart, suffix, o)
                              : expandItemsOneByOne(text, in, chart, suffix, o);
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

// Aspects, counts and cusp lists (steps 8 to 10) in one pass over the text: their texts are by
// far the longest (over a megabyte for two full charts), and scanning the growing prompt once per
// placeholder cost more than building them. What they insert holds no placeholders, so one pass
// gives what replacing one placeholder after the other gives. The pass cuts the text into pieces;
// the prompt is then written straight into its final string, each text where it first occurs,
// so no second copy of a megabyte is made and freed at every key press. Whoever follows the
// expansion step by step also gets the text after steps 8 and 9; only then are the texts kept.
class TTailExpansion {
 public:
  TTailExpansion(const std::string& text, const TPromptInput& in, const TPromptOptions& o,
                 bool keepTexts)
      : text_(text), in_(in), o_(o), keep_(keepTexts), aspects_(in, o) {
    for (int mode = 1; mode <= kAspectModeCount; ++mode)
      tails_.push_back({aspectModePlaceholder(mode), 8});
    for (int kind = 1; kind <= kCountKindCount; ++kind)
      tails_.push_back({countPlaceholder(kind), 9});
    tails_.push_back({"[valor_cuspides_Rx1]", 10});
    tails_.push_back({"[valor_cuspides_Rx2]", 10});
    cut();
  }

  // Whether a placeholder of the step occurs.
  bool changes(int step) const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [&](const TPiece& p) { return p.tail && p.tail->step == step; });
  }

  // The text with the placeholders of the steps up to the one given replaced.
  std::string text(int upToStep) {
    std::string out;
    out.reserve(text_.size());
    for (TTail& t : tails_) t.written = std::string::npos;
    for (const TPiece& p : pieces_) {
      TTail* t = p.tail;
      if (!t || t->step > upToStep) {
        out.append(text_, p.at, p.size);
      } else if (t->kept) {
        out += *t->kept;
      } else if (t->written != std::string::npos) {
        out.append(out, t->written, t->size);
      } else {
        t->written = out.size();
        make(*t, out);
        t->size = out.size() - t->written;
        if (keep_) t->kept = out.substr(t->written);
      }
    }
    return out;
  }

 private:
  struct TTail {
    std::string_view key;
    int step;
    std::optional<std::string> kept{};
    // Where the text stands in the string being written, once written there.
    std::size_t written = std::string::npos;
    std::size_t size = 0;
  };
  struct TPiece {
    std::size_t at, size;
    TTail* tail;  // the placeholder there, or none for plain text
  };

  void cut() {
    std::size_t from = 0;
    for (std::size_t at = text_.find('['); at != std::string::npos; at = text_.find('[', at + 1)) {
      TTail* hit = nullptr;
      for (TTail& t : tails_)
        if (text_.compare(at, t.key.size(), t.key) == 0) {
          hit = &t;
          break;
        }
      if (!hit) continue;
      if (at > from) pieces_.push_back({from, at - from, nullptr});
      pieces_.push_back({at, hit->key.size(), hit});
      from = at + hit->key.size();
      at = from - 1;
    }
    if (from < text_.size()) pieces_.push_back({from, text_.size() - from, nullptr});
  }

  // Appends the text of a placeholder.
  void make(const TTail& t, std::string& out) {
    const auto index = std::size_t(&t - tails_.data());
    if (index < std::size_t(kAspectModeCount)) {
      aspects_.write(out, int(index) + 1);
    } else if (index < std::size_t(kAspectModeCount + kCountKindCount)) {
      const int kind = int(index) - kAspectModeCount + 1;
      out += countText(countTable(in_, kind, o_), kind, o_.roundPercent, o_.decimalMark);
    } else {
      out += cuspList(index + 1 == tails_.size() ? in_.rx2 : in_.rx1, o_);
    }
  }

  const std::string& text_;
  const TPromptInput& in_;
  const TPromptOptions& o_;
  bool keep_;
  TAspectWriter aspects_;
  std::vector<TTail> tails_;
  std::vector<TPiece> pieces_;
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
  std::string text(source);
  // Each step tells its text as soon as it has changed it.
  auto step = [&](int number, bool changed) {
    if (changed && progress) progress(number, text);
  };
  step(1, expandNames(text, in.rx1, kRx1Keys));
  step(2, expandAges(text, in.rx1, kRx1Keys, o));
  step(3, expandBirth(text, in.rx1, kRx1Keys));
  bool rx2 = expandNames(text, in.rx2, kRx2Keys);
  rx2 |= expandAges(text, in.rx2, kRx2Keys, o);
  step(4, expandBirth(text, in.rx2, kRx2Keys) || rx2);
  bool affinity = replaceLazy(
      text, "[afinidad]", [&] { return affinityText(in, o); }, true);
  affinity |= replaceLazy(
      text, "[afinidad_dist]", [&] { return affinityDistribution(in, o); }, true);
  step(5, affinity);
  step(6, expandItems(text, in, in.rx2, "2", o));
  step(7, expandItems(text, in, in.rx1, "", o));
  TTailExpansion tail(text, in, o, bool(progress));
  for (int last : {8, 9, 10})
    if (progress && tail.changes(last)) progress(last, tail.text(last));
  return tail.text(10);
}

}  // namespace morvelt
