/*
 * Reads, writes and lists analysis templates, which are INI files whose keys mirror those of the
 * settings file. Most keys go through the shared settings schema: findKey finds a key's entry, and
 * readKey or writeKey reuse it under the template's section, while the local tables add each key's
 * restore group and the value it takes when absent. applyTemplate reads the ticked groups in enum
 * order, then the always-read keys, and last the aspect sets. writeTemplate writes every key
 * whatever the groups say, and saveTemplateFile loads the old file first so keys it does not know
 * survive. The listing half filters a folder by mask and version, then sorts the entries by name.
 */
#include "mainwin/Templates.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "core/AppState.h"
#include "core/AspectSetFile.h"
#include "core/Items.h"

namespace morvelt {
namespace {

constexpr const char* kSectionSelectNat = "SelectAPNat";
constexpr const char* kSectionSelectTra = "SelectAPTra";
constexpr const char* kSectionAspectosDef = "AspectosDef";
// Kestrane's item lists of Radix 1 and Radix 2, under the names templates give them.
constexpr const char* kSectionItemsNat = "ViewAPNat";
constexpr const char* kSectionItemsTra = "ViewAPTra";
// Indexed by rx: 0 is Radix 1 (Nat), 1 is Radix 2 (Tra), as in itemList.
constexpr const char* kItemSections[] = {kSectionItemsNat, kSectionItemsTra};
constexpr const char* kSelectSections[] = {kSectionSelectNat, kSectionSelectTra};

// The kind part of a selection key "id*kind": "12*1" is item 12, "3*2" is cusp 3.
constexpr int kItemKind = 1;
constexpr int kCuspKind = 2;
// The range of Kestrane's progression-speed spinner.
constexpr double kSpeedMin = 0.01;
// readCalc clamps the read speed into this range, so 0 becomes 0.01.
constexpr double kSpeedMax = 100000.0;

// A ViewKestrane key of a template: its restore group and, for some, the value an absent key
// reads as. kAlways keys are read whatever the boxes say; kWriteOnly keys are never read.
constexpr int kAlways = -1;
// readKestraneKeys is only called with a restore group or kAlways, so a group of -2 never matches
// and these keys are only written.
constexpr int kWriteOnly = -2;
// A sentinel no real default uses; readKey swaps it for currentValue of the key before reading.
constexpr int kCur = -1000000;  // no fixed default: the present value stays

// One row of the template tables: group is a TTemplateGroup, kAlways or kWriteOnly, and a row
// without a third field keeps the present value when its key is absent.
struct TTemplateKey {
  const char* key;
  int group;
  int def = kCur;
};

// In the order they are written: display, colour, heptagram, harmonic, aspect and sort keys;
// the glyph and cusp keys with fixed defaults come after the dignity matrix (kGlyphKeys).
constexpr TTemplateKey kKestraneKeys[] = {
    {"ViewEjesNat", kTemplateItemsCusp},
    {"ViewEjesDin", kTemplateItemsCusp},
    {"ViewPosCuspNat", kTemplateItemsCusp},
    {"ViewPosCuspDin", kTemplateItemsCusp},
    {"IdHorizonte", kTemplateItemsCusp},
    {"ViewBackColor", kTemplateVisualiza},
    {"ViewNameRx1", kTemplateVisualiza, 1},
    {"TipViewColor", kTemplateVisualiza},
    {"NacGMT", kTemplateVisualiza},
    {"NacLoc", kTemplateVisualiza},
    {"LugNac", kTemplateVisualiza},
    {"LugDin", kTemplateVisualiza},
    {"ViewEvento", kTemplateVisualiza},
    {"ViewEdad", kTemplateVisualiza},
    {"ViewTraLoc", kTemplateVisualiza},
    {"ViewTraGMT", kTemplateVisualiza},
    {"ViewPos", kTemplateVisualiza},
    {"ViewPosRx", kTemplateVisualiza},
    {"ViewDeca", kTemplateVisualiza},
    {"ViewDodeca", kTemplateVisualiza},
    {"ViewSerHumano", kTemplateVisualiza},
    {"ViewCuspRom", kTemplateVisualiza},
    {"ViewPorPeso", kTemplateVisualiza},
    {"SizePen", kTemplateVisualiza},
    {"ColorDraw", kTemplateVisualiza},
    {"EsquemaColor", kTemplateVisualiza},
    {"AdjustGlifo", kTemplateVisualiza},
    {"ViewRetro", kTemplateVisualiza},
    {"FillAreas", kTemplateVisualiza},
    {"ViewGrados", kTemplateVisualiza},
    {"ViewDescItems", kTemplateVisualiza, 0},
    {"IdTipoHint", kTemplateVisualiza},
    {"IdxDiagrama", kTemplateVisualiza},
    {"ColorHCircle", kTemplateHeptagramas},
    {"ColorHPolo", kTemplateHeptagramas},
    {"ColorCos", kTemplateHeptagramas},
    {"ColorEvo", kTemplateHeptagramas},
    {"ColorHSDiv", kTemplateHeptagramas},
    {"ColorHSCin", kTemplateHeptagramas},
    {"ColorHSCro", kTemplateHeptagramas},
    {"PorHSDiv", kTemplateHeptagramas},
    {"PorHSCin", kTemplateHeptagramas},
    {"PorHSCro", kTemplateHeptagramas},
    {"SWDiv", kTemplateHeptagramas},
    {"SWCin", kTemplateHeptagramas},
    {"SWCro", kTemplateHeptagramas},
    {"SHWCircle", kTemplateHeptagramas},
    {"FSHDiv", kTemplateHeptagramas},
    {"FSHCin", kTemplateHeptagramas},
    {"FSHCro", kTemplateHeptagramas},
    {"NoArmon", kTemplateArmo, 4},
    {"PorArmon", kTemplateArmo, 86},
    {"ArmonOrbe", kTemplateArmo, 5},
    {"ColorArmon", kTemplateArmo, 8421376},
    {"ArmonPtoWidth", kTemplateArmo, 5},
    {"ArmonLineWidth", kTemplateArmo, 2},
    {"ViewArmonOrbe", kTemplateArmo, 1},
    {"ViewArmonLine", kTemplateArmo, 1},
    {"ViewLinePosArmon", kTemplateArmo, 1},
    {"ViewArmonAsp", kTemplateArmo, 0},
    {"ViewArmonPto", kTemplateArmo, 1},
    {"ColorFiguras", kTemplateArmo, 8388736},
    {"FigurasLineWidth", kTemplateArmo, 5},
    {"ViewAspDrawNat", kTemplateAspectos},
    {"ViewAspDrawDin", kTemplateAspectos},
    {"ViewAspDrawNatDin", kTemplateAspectos},
    {"ViewAspDrawDinNat", kTemplateAspectos},
    {"PosAspNat1", kTemplateAspectos},
    {"PosAspNat2", kTemplateAspectos},
    {"PosAspDin1", kTemplateAspectos},
    {"PosAspDin2", kTemplateAspectos},
    {"PosAspNatDin1", kTemplateAspectos},
    {"PosAspNatDin2", kTemplateAspectos},
    {"PosAspDinNat1", kTemplateAspectos},
    {"PosAspDinNat2", kTemplateAspectos},
    {"porMoonPhase", kTemplateAspectos},
    {"FontSizeGlifo", kTemplateAspectos},
    {"TipoOrbe", kTemplateAspectos},
    {"OrbeFijo", kTemplateAspectos},
    {"PesoFijo", kTemplateAspectos},
    {"ViewIconAsp", kTemplateAspectos},
    {"ViewAspII", kTemplateAspectos},
    {"ViewAspIC", kTemplateAspectos},
    {"ViewAspDraw", kTemplateAspectos},
    {"AspViewFuerza", kTemplateAspectos},
    {"AspViewFuerzaRango", kTemplateAspectos},
    {"AspViewOrbe", kTemplateAspectos},
    {"AspViewPeso", kTemplateAspectos},
    {"AspViewPond", kTemplateAspectos},
    {"AspDeltaPor", kTemplateAspectos},
    {"SortPeso", kTemplateAspectos},
    {"SortListAsp", kTemplateAspectos},
    {"anchoHist", kAlways},
    {"Desviacion", kAlways},
    {"PosMenuItems", kAlways},
    {"ViewCountUnit", kWriteOnly},
    {"ViewCountPeso", kWriteOnly},
    {"ViewCountDist", kWriteOnly},
};

// Every row here has a fixed default, so a template lacking, say, SignoTamanoFont resets it to 16
// when the Visualiza group is read.
constexpr TTemplateKey kGlyphKeys[] = {
    {"SignoGlifoPor", kTemplateVisualiza, 89},   {"SignoPorIni", kTemplateVisualiza, 92},
    {"SignoPorEnd", kTemplateVisualiza, 86},     {"ItemsPor", kTemplateVisualiza, 86},
    {"SignoTamanoFont", kTemplateVisualiza, 16}, {"ItemGligoTamanoFont", kTemplateVisualiza, 18},
    {"ItemPosTamano", kTemplateVisualiza, 10},   {"AngItemRx1", kTemplateVisualiza, 6},
    {"AngItemRx2", kTemplateVisualiza, 4},       {"CuspRx1Ini", kTemplateVisualiza, 86},
    {"CuspRx1End", kTemplateVisualiza, 53},      {"CuspRx2Ini", kTemplateVisualiza, 70},
    {"CuspRx2End", kTemplateVisualiza, 50},      {"IdCuspRx1SF", kTemplateVisualiza, 10},
    {"IdCuspRx2SF", kTemplateVisualiza, 10},     {"CuspRx1SF", kTemplateVisualiza, 10},
    {"CuspRx2SF", kTemplateVisualiza, 10},       {"PosCuspRx1", kTemplateVisualiza, 89},
    {"PosCuspRx2", kTemplateVisualiza, 52},      {"GlifoSERSF", kTemplateVisualiza, 30},
    {"TipoSizeAsp", kTemplateVisualiza, 2},      {"ViewSignoGlifo", kTemplateVisualiza, 1},
    {"ViewSignoItem", kTemplateVisualiza, 1},    {"UseItemPorSignoPorEnd", kTemplateVisualiza, 1},
    {"ViewPosCuspRx1", kTemplateVisualiza, 0},   {"ViewOGCuspRx1", kTemplateVisualiza, 0},
    {"ViewPosCuspRx2", kTemplateVisualiza, 0},   {"ViewOGCuspRx2", kTemplateVisualiza, 0},
    {"ViewCircleRx1", kTemplateVisualiza, 0},    {"ViewCircleRx2", kTemplateVisualiza, 0},
};

// The settings table, once: its entries say the type, range and member of every key.
const std::vector<TSettingKey>& schema() {
  // Built on the first call and shared afterwards; findKey's index stores positions into this
  // vector, so it must not change once built.
  static const std::vector<TSettingKey> table = settingsSchema(TFolders{}, TDignityMatrix{});
  return table;
}

const TSettingKey* findKey(std::string_view section, std::string_view key) {
  // Maps (section, key) to a position in schema(); emplace keeps the first entry if a pair
  // repeats, and a pair that is not found yields nullptr, which every caller skips.
  static const std::map<std::pair<std::string, std::string>, std::size_t> index = [] {
    std::map<std::pair<std::string, std::string>, std::size_t> m;
    for (std::size_t i = 0; i < schema().size(); ++i)
      m.emplace(std::make_pair(schema()[i].section, schema()[i].key), i);
    return m;
  }();
  const auto it = index.find({std::string(section), std::string(key)});
  return it == index.end() ? nullptr : &schema()[it->second];
}

// The present value of a key as a number, for "cur" defaults.
double currentValue(const TSettingKey& k, TSettings& s) {
  // bool reads as 1 or 0 and int or double as they are; any other alternative of the reference
  // gives 0.
  const TSettingRef ref = settingRef(k, s);
  if (auto* b = std::get_if<bool*>(&ref)) return **b ? 1.0 : 0.0;
  if (auto* i = std::get_if<int*>(&ref)) return **i;
  if (auto* d = std::get_if<double*>(&ref)) return **d;
  return 0.0;
}

// Reads one key of the settings table from a template under `section`, with `def` as the value
// of an absent key (kCur: the present value). Ranges and types are the settings file's.
void readKey(const TIniFile& ini, TSettingKey k, const char* section, int def, TSettings& s) {
  // k is a copy, so the section, rule and default set here leave the schema untouched; the rule is
  // forced to kReadWrite whatever the schema says.
  k.section = section;
  k.rule = TSettingRule::kReadWrite;
  // With the fixed default of NoArmon (4), an absent key sets 4; with kCur, a present value of 7
  // is read back as 7.
  k.def = def == kCur ? currentValue(k, s) : double(def);
  readSettingKey(ini, k, s);
}

// Only the section is swapped; type and member still come from the schema entry.
void writeKey(TIniFile& ini, TSettingKey k, const char* section, const TSettings& s) {
  k.section = section;
  writeSettingKey(ini, k, s);
}

// Scans both tables and reads the rows whose group equals `group`, including kAlways when that is
// the value passed.
void readKestraneKeys(const TIniFile& ini, int group, TSettings& s) {
  auto read = [&](const TTemplateKey& t) {
    if (t.group != group) return;
    if (const TSettingKey* k = findKey(kSectionKestrane, t.key))
      readKey(ini, *k, kSectionKestrane, t.def, s);
  };
  std::for_each(std::begin(kKestraneKeys), std::end(kKestraneKeys), read);
  std::for_each(std::begin(kGlyphKeys), std::end(kGlyphKeys), read);
}

// ---- Data

std::string radixKey(int radix, int field) {
  // radixKey(0, 2) is "Item0Data2": radixes are counted from 0 in the keys.
  return "Item" + std::to_string(radix) + "Data" + std::to_string(field);
}

int* radixField(TRadixSettings& r, int field) {
  // The order must match kRadixFieldRange and kDirDinaField (4 is DirDina); field is not checked
  // and must be 0..4.
  int* fields[] = {&r.IdData, &r.IdDataItem, &r.IdDataCusp, &r.IdDina, &r.DirDina};
  return fields[field];
}

constexpr int kRadixFieldCount = 5;
constexpr int kDirDinaField = 4;
// Valid values per field; a value outside keeps the present one.
constexpr std::pair<int, int> kRadixFieldRange[] = {
    {0, 1}, {0, 1}, {0, kHouseSystemCount - 1}, {kDinSimbolica, kDinDivisional}, {-1, 1}};

void readCalc(const TIniFile& ini, TTemplateTarget& t) {
  t.FechaDinaIsNac = ini.readBool(kSectionData, "FechaDinaIsNac", false);
  for (int r = 0; r < kRadixCount; ++r) {
    TRadixSettings& radix = t.radix[std::size_t(r)];
    for (int f = 0; f < kRadixFieldCount; ++f) {
      int* field = radixField(radix, f);
      // DirDina falls back to kDirecta when absent; the other fields fall back to their present
      // value.
      const int def = f == kDirDinaField ? kDirecta : *field;
      const int v = ini.readInteger(kSectionData, radixKey(r, f), def);
      const auto [lo, hi] = kRadixFieldRange[f];
      // DirDina ignores its range: kConversa stays kConversa and any other number becomes
      // kDirecta. For the other fields, an out-of-range value such as IdData 3 against {0, 1}
      // keeps the present one.
      if (f == kDirDinaField)
        *field = v == kConversa ? kConversa : kDirecta;
      else if (v >= lo && v <= hi)
        *field = v;
    }
  }
  const double speed = ini.readFloat(kSectionData, "VelocidadProgresion", 1.0);
  t.dynamic.symbolicKey = std::clamp(speed, kSpeedMin, kSpeedMax);
  // An absent VelocidadXCasa keeps the present flag, while an absent FechaDinaIsNac or
  // IntercambiarRx reads as false.
  t.dynamic.symbolicByHouses =
      ini.readBool(kSectionData, "VelocidadXCasa", t.dynamic.symbolicByHouses);
  t.IntercambiarRx = ini.readBool(kSectionData, "IntercambiarRx", false);
  // The house systems travel to the settings, where the chart calculation takes them.
  t.settings.data.IdSysHousesNat = t.radix[0].IdDataCusp;
  t.settings.data.IdSysHousesDin = t.radix[1].IdDataCusp;
}

// Orb keys of the Data section: they are read with the MatDig group but written on every save.
constexpr const char* kOrbKeys[] = {"OrbConj50", "OrbConjPlaOcu", "OrbConjCusp"};

// The orb keys keep their present value when absent, while every dignity-matrix cell absent from
// the template reads as 0.
void readMatDig(const TIniFile& ini, TSettings& s) {
  for (const char* key : kOrbKeys)
    if (const TSettingKey* k = findKey(kSectionData, key)) readKey(ini, *k, kSectionData, kCur, s);
  for (const TSettingKey& k : schema())
    if (k.section == kSectionMatDig) readKey(ini, k, kSectionMatDig, 0, s);
}

// ---- item lists and selections

TViewList& itemList(TSettings& s, int rx) { return rx == 0 ? s.viewNat : s.viewTra; }
// Any rx other than 0 gives the Tra list.
const TViewList& itemList(const TSettings& s, int rx) { return rx == 0 ? s.viewNat : s.viewTra; }

// An absent "Item<n>" shows the item; an absent weight keeps the present one, and a read weight is
// clamped to 0..1000 (1500 becomes 1000).
void readItemLists(const TIniFile& ini, TSettings& s) {
  for (int rx = 0; rx < 2; ++rx) {
    TViewList& list = itemList(s, rx);
    const char* section = kItemSections[rx];
    for (int n = 0; n < kItemCount; ++n) {
      TView& v = list[std::size_t(n)];
      v.shown = ini.readBool(section, "Item" + std::to_string(n), true);
      const int peso = ini.readInteger(section, "Peso" + std::to_string(n), v.peso);
      v.peso = std::clamp(peso, 0, 1000);
    }
  }
}

void writeItemLists(TIniFile& ini, const TSettings& s) {
  for (int rx = 0; rx < 2; ++rx) {
    const TViewList& list = itemList(s, rx);
    const char* section = kItemSections[rx];
    for (int n = 0; n < kItemCount; ++n) {
      const TView& v = list[std::size_t(n)];
      const std::string peso = "Peso" + std::to_string(n);
      // A weight of 0 or less removes its key, so reading the template back keeps whatever weight
      // is present at that time.
      if (v.peso > 0)
        ini.writeInteger(section, peso, v.peso);
      else
        ini.deleteKey(section, peso);
      ini.writeBool(section, "Item" + std::to_string(n), v.shown);
    }
  }
}

// selectKey(12, kItemKind) is "12*1".
std::string selectKey(int id, int kind) { return std::to_string(id) + "*" + std::to_string(kind); }

// "12*1" -> (12, 1); nothing for another form.
std::optional<std::pair<int, int>> parseSelectKey(const std::string& key) {
  // Splits at the first '*': "abc" has none and "12*x" fails to parse, so both give nothing.
  const auto star = key.find('*');
  if (star == std::string::npos) return std::nullopt;
  const auto id = TIniFile::parseInteger(key.substr(0, star));
  const auto kind = TIniFile::parseInteger(key.substr(star + 1));
  if (!id || !kind) return std::nullopt;
  return std::make_pair(*id, *kind);
}

// Each select section is erased before writing, so the keys of items or cusps no longer listed
// disappear. Cusps are written only when the analysis window's list is present.
void writeSelections(TIniFile& ini, const TTemplateTarget& t) {
  for (int rx = 0; rx < 2; ++rx) {
    const char* section = kSelectSections[rx];
    ini.eraseSection(section);
    for (const TView& v : itemList(t.settings, rx))
      ini.writeBool(section, selectKey(v.id, kItemKind), v.selected);
    if (const TCuspSelection* cusps = t.cusps[std::size_t(rx)])
      for (int h = 0; h < kHouseCount; ++h)
        ini.writeBool(section, selectKey(h, kCuspKind), (*cusps)[std::size_t(h)].selected);
  }
  // Keys are the kind indexes "0", "1", … in order; readTemplateSelections reads them back by
  // position, not by name.
  ini.eraseSection(kSectionAspectosDef);
  if (t.aspectKinds)
    for (int k = 0; k < kAspectKindCount; ++k)
      ini.writeBool(kSectionAspectosDef, std::to_string(k), (*t.aspectKinds)[std::size_t(k)]);
}

// ---- aspect sets

void writeAspectSets(TIniFile& ini, const TSettings& s) {
  // Unlike writeKey, each key keeps the section the schema gives it.
  for (const TSettingKey& k : schema())
    if (k.group == TSettingGroup::kAspectSets) writeSettingKey(ini, k, s);
}

// ---- listing

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The extension is compared through matchesMask, so its matching rules apply here too.
bool hasExtension(const std::filesystem::path& p, const std::string& extension) {
  return matchesMask(p.extension().string(), extension);
}

}  // namespace

// Indexed by TTemplateGroup, so the row order must follow the enum.
const std::array<TTemplateGroupInfo, kTemplateGroupCount>& templateGroups() {
  static constexpr std::array<TTemplateGroupInfo, kTemplateGroupCount> groups{{
      {"CBTemplateCalc", "Cálculos"},
      {"CBTemplateItemsCusp", "Items. Cúspides."},
      {"CBTemplateItemsVisualiza", "Visualización"},
      {"CBTemplateItemsAspectos", "Parám. Aspectos"},
      {"CBTemplateMatDig", "Mat.Dig./ Ocup.Reg."},
      {"CBTemplateAspectosSel", "Items  Aspectos"},
      {"CBTemplateHeptagramas", "Heptagramas"},
      {"CBTemplateArmo", "Armón. - Circuitos."},
  }};
  return groups;
}

// cusps and aspectKinds stay null, so selections and aspect kinds of the analysis window are
// skipped.
TTemplateTarget templateTarget(TAppState& state) {
  return TTemplateTarget{state.settings, state.radix, state.dynamicSettings, state.IntercambiarRx,
                         state.FechaDinaIsNac};
}

// Every flag is cleared before reading, so anything the template leaves out ends unselected. An
// item key selects items[id], which hits the item written under that id only while each item's id
// equals its position. Malformed keys, unknown kinds and out-of-range ids are skipped, as are cusp
// keys when there is no cusp list.
void readTemplateSelections(const TIniFile& ini, TTemplateTarget& t) {
  for (int rx = 0; rx < 2; ++rx) {
    TViewList& items = itemList(t.settings, rx);
    TCuspSelection* cusps = t.cusps[std::size_t(rx)];
    for (TView& v : items) v.selected = false;
    if (cusps)
      for (TView& c : *cusps) c.selected = false;
    const char* section = kSelectSections[rx];
    for (const std::string& key : ini.keyNames(section)) {
      const auto parsed = parseSelectKey(key);
      if (!parsed) continue;
      const auto [id, kind] = *parsed;
      const bool on = ini.readBool(section, key, false);
      if (kind == kItemKind && id >= 0 && id < kItemCount)
        items[std::size_t(id)].selected = on;
      else if (kind == kCuspKind && cusps && id >= 0 && id < kHouseCount)
        (*cusps)[std::size_t(id)].selected = on;
    }
  }
  // Without the analysis window the active aspect kinds are neither cleared nor read.
  if (!t.aspectKinds) return;
  t.aspectKinds->fill(false);
  // The n-th line sets the n-th kind, whatever its key says.
  const auto keys = ini.keyNames(kSectionAspectosDef);
  // Lines beyond the number of kinds are ignored; with fewer lines the remaining kinds stay false.
  for (std::size_t n = 0; n < keys.size() && n < t.aspectKinds->size(); ++n)
    (*t.aspectKinds)[n] = ini.readBool(kSectionAspectosDef, keys[n], false);
}

TTemplateReadResult applyTemplate(const TIniFile& ini, TTemplateTarget& t,
                                  const TTemplateGroups& groups,
                                  const std::string& aspectSetFolder) {
  TTemplateReadResult result;
  // The ini is already parsed here; applyTemplateFile replaces this flag with the result of
  // loading.
  result.fileRead = true;
  result.version = ini.readString(kSectionData, "Version", std::string());
  TSettings& s = t.settings;
  if (groups[kTemplateCalc]) readCalc(ini, t);
  if (groups[kTemplateItemsCusp]) {
    readKestraneKeys(ini, kTemplateItemsCusp, s);
    readItemLists(ini, s);
  }
  if (groups[kTemplateVisualiza]) readKestraneKeys(ini, kTemplateVisualiza, s);
  if (groups[kTemplateAspectos]) {
    readKestraneKeys(ini, kTemplateAspectos, s);
    // The sector colours come along when present; templates never write them.
    for (int sign = 0; sign < kSignCount; ++sign)
      if (const TSettingKey* k = findKey(kSectionKestrane, "ColorS" + std::to_string(sign)))
        readKey(ini, *k, kSectionKestrane, kCur, s);
  }
  if (groups[kTemplateMatDig]) readMatDig(ini, s);
  if (groups[kTemplateAspectosSel]) readTemplateSelections(ini, t);
  if (groups[kTemplateHeptagramas]) readKestraneKeys(ini, kTemplateHeptagramas, s);
  if (groups[kTemplateArmo]) readKestraneKeys(ini, kTemplateArmo, s);
  // Read on every application, even when no group is ticked.
  readKestraneKeys(ini, kAlways, s);
  // Read last and only with the Aspectos group; these are the only source of problems.
  if (groups[kTemplateAspectos]) result.problems = readAspectSets(ini, s, aspectSetFolder).problems;
  return result;
}

// The template is applied even when loading fails: keys with fixed defaults reset (NoArmon to 4,
// DirDina to kDirecta, FechaDinaIsNac to false when Calc is ticked) and the rest keep their
// values.
TTemplateReadResult applyTemplateFile(const std::string& path, TTemplateTarget& target,
                                      const TTemplateGroups& groups,
                                      const std::string& aspectSetFolder) {
  TIniFile ini;
  const bool read = ini.load(path);
  TTemplateReadResult result = applyTemplate(ini, target, groups, aspectSetFolder);
  result.fileRead = read;
  return result;
}

std::string progressionSpeedText(double value, char decimalMark) {
  char buffer[64];
  // 1.234 gives "1.23"; with the 100000 upper clamp the text stays far inside the buffer.
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  if (decimalMark == ',') std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Writes Data keys, selections, item lists, the Kestrane table, the dignity matrix, the glyph
// table and the aspect sets, in that order. The Kestrane loop also writes the kAlways and
// kWriteOnly rows, but never the ColorS keys.
void writeTemplate(TIniFile& ini, const TTemplateTarget& t) {
  const TSettings& s = t.settings;
  ini.writeString(kSectionData, "Version", kTemplateVersion);
  ini.writeBool(kSectionData, "FechaDinaIsNac", t.FechaDinaIsNac);
  for (int r = 0; r < kRadixCount; ++r) {
    // A copy, because radixField takes a non-const reference.
    TRadixSettings radix = t.radix[std::size_t(r)];
    for (int f = 0; f < kRadixFieldCount; ++f)
      ini.writeInteger(kSectionData, radixKey(r, f), *radixField(radix, f));
  }
  // The decimal mark comes from the ini, which saveTemplateFile sets before calling this.
  ini.writeString(kSectionData, "VelocidadProgresion",
                  progressionSpeedText(t.dynamic.symbolicKey, ini.decimalMark()));
  ini.writeBool(kSectionData, "VelocidadXCasa", t.dynamic.symbolicByHouses);
  ini.writeBool(kSectionData, "IntercambiarRx", t.IntercambiarRx);
  for (const char* key : kOrbKeys)
    if (const TSettingKey* k = findKey(kSectionData, key)) writeKey(ini, *k, kSectionData, s);
  writeSelections(ini, t);
  writeItemLists(ini, s);
  for (const TTemplateKey& tk : kKestraneKeys)
    if (const TSettingKey* k = findKey(kSectionKestrane, tk.key))
      writeKey(ini, *k, kSectionKestrane, s);
  // Only cells of 1 or more are written; a lower cell removes its key.
  for (const TSettingKey& k : schema())
    if (k.section == kSectionMatDig) writeSettingKey(ini, k, s);
  for (const TTemplateKey& tk : kGlyphKeys)
    if (const TSettingKey* k = findKey(kSectionKestrane, tk.key))
      writeKey(ini, *k, kSectionKestrane, s);
  writeAspectSets(ini, s);
}

bool saveTemplateFile(const std::string& path, const TTemplateTarget& target, char decimalMark,
                      std::string* error) {
  TIniFile ini;
  ini.load(path);  // a new template starts empty
  // Must come before writeTemplate, which formats VelocidadProgresion with this mark.
  ini.setDecimalMark(decimalMark);
  writeTemplate(ini, target);
  return ini.save(path, error);
}

// A version equal to this program's is always listed. Any other version, including an empty one,
// is hidden in the example folder. In the user folder it is hidden only when the name starts with
// '9' and two digits: "912 Tránsitos" of version "1.60" is hidden, while "91A" and "Natal" stay
// listed.
bool templateListed(const std::string& name, const std::string& version, bool exampleFolder) {
  if (version == kTemplateVersion) return true;
  if (exampleFolder) return false;
  const bool nineHundreds = name.size() >= 3 && name[0] == '9' &&
                            std::isdigit((unsigned char)name[1]) &&
                            std::isdigit((unsigned char)name[2]);
  return !nineHundreds;
}

std::vector<TTemplateEntry> listTemplates(const std::string& folder, const std::string& extension,
                                          const std::string& filter, bool exampleFolder) {
  namespace fs = std::filesystem;
  std::vector<TTemplateEntry> entries;
  // With an empty filter the mask is "**.tdu", which matches every name ending in the extension.
  const std::string mask = "*" + filter + "*" + extension;
  std::error_code ec;
  // With an error code, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& file : fs::directory_iterator(folder, ec)) {
    if (!file.is_regular_file(ec) || !hasExtension(file.path(), extension)) continue;
    const std::string fileName = file.path().filename().string();
    if (!matchesMask(fileName, mask)) continue;
    TIniFile ini;
    // A failed load leaves no Version, so the file counts as another version for templateListed.
    ini.load(file.path().string());
    TTemplateEntry e;
    e.name = file.path().stem().string();
    e.version = ini.readString(kSectionData, "Version", std::string());
    e.birthAsEvent = ini.readBool(kSectionData, "FechaDinaIsNac", false);
    if (!templateListed(e.name, e.version, exampleFolder)) continue;
    e.text = (e.birthAsEvent ? std::string(kBirthTemplateMark) : std::string()) + e.name;
    entries.push_back(std::move(e));
  }
  // Only ASCII letters are lowered, so bytes of letters such as "Á" compare unchanged. Names equal
  // after lowering fall back to byte order, which puts "ABC" before "abc".
  std::sort(entries.begin(), entries.end(), [](const TTemplateEntry& a, const TTemplateEntry& b) {
    std::string la = a.name, lb = b.name;
    std::transform(la.begin(), la.end(), la.begin(), lowerAscii);
    std::transform(lb.begin(), lb.end(), lb.begin(), lowerAscii);
    return la != lb ? la < lb : a.name < b.name;
  });
  return entries;
}

std::string templateNameOf(const std::string& entryText) {
  const std::string mark = kBirthTemplateMark;
  // The mark is removed only at the very start of the text; "Natal" comes back as it is.
  if (entryText.compare(0, mark.size(), mark) == 0) return entryText.substr(mark.size());
  return entryText;
}

std::string templatePath(const std::string& folder, const std::string& entryText,
                         const std::string& extension) {
  // Plain concatenation: folder must end with its separator, as in "plantillas/" + "Natal" +
  // ".tdu".
  return folder + templateNameOf(entryText) + extension;
}

bool validTemplateName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Bytes of 0x80 and above pass, so UTF-8 letters are allowed, and so are dots inside a name such
  // as "a.b".
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || (static_cast<unsigned char>(c) < 0x20);
  });
}

// The count and the never-replace rule come from copyMissingTemplateFiles, given the example
// extension.
int copyMissingExampleTemplates(const TFolders& folders) {
  return copyMissingTemplateFiles(folders, kExampleTemplateExtension);
}

}  // namespace morvelt
