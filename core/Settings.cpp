/*
 * Keeps every settings key in one table and reads, writes and resets the settings by walking it.
 * settingsSchema builds the table, each key carrying its section, name, type, range, rule, default
 * and a function that returns a pointer to its member; readSettingKey, writeSettingKey and
 * applySettingDefault act on one key through that pointer. The table is built again on each walk.
 * Loading parses the file if it is readable, reads every key and takes the aspect sets from the
 * file or from ".dat" files; saving starts from the file on disk, moves an unreadable one aside,
 * then writes and saves.
 */
#include "core/Settings.h"

#include <algorithm>
#include <filesystem>

#include "core/AspectSetFile.h"
#include "core/AtomicFile.h"
#include "core/IniFileCheck.h"

namespace morvelt {
namespace {

// "morvelt.ini.dañado" (or "-2", "-3" ... when taken): where a settings file that could not be
// read is kept when the settings are saved over it.
std::string damagedSettingsName(const std::string& path) {
  // The error_code overload keeps a filesystem error from throwing.
  std::error_code ec;
  std::string name = path + ".dañado";
  // A dangling link counts as taken too, since symlink_status looks at the link itself.
  for (int n = 2; n < 1000 && std::filesystem::symlink_status(name, ec).type() !=
                                  std::filesystem::file_type::not_found;
       ++n)
    name = path + ".dañado-" + std::to_string(n);
  return name;
}

// MV_ADD passes each default as written, so overload resolution picks def for numbers and defText
// for texts.
void setDefault(TSettingKey& k, double value) { k.def = value; }
void setDefault(TSettingKey& k, const std::string& value) { k.defText = value; }

TSettingKey makeKey(const char* section, std::string key, TSettingType type, double min, double max,
                    TSettingRule rule, TSettingRef (*ref)(TSettings&, int), int index = 0) {
  TSettingKey k;
  k.section = section;
  k.key = std::move(key);
  k.type = type;
  k.min = min;
  k.max = max;
  k.rule = rule;
  k.ref = ref;
  k.index = index;
  return k;
}

// The sector colours of the signs in the "Morvelt" table, Aries first.
constexpr std::array<int, kSignCount> kSignColourDefaults{65535,    4760831, 3866472,  16757789,
                                                          6479586,  8963327, 5691765,  12035680,
                                                          11468799, 9876689, 13168337, 13946286};

// Items of the dynamic weighted-points list past this index are never shown.
constexpr int kLastAPTraItem = 8;
constexpr int kPesoMax = 1000;

// The order here is the list number used in the schema: 0 ViewNat, 1 ViewTra, 2 ViewAPNat, 3
// ViewAPTra.
constexpr TViewList TSettings::*kViewLists[] = {&TSettings::viewNat, &TSettings::viewTra,
                                                &TSettings::viewAPNat, &TSettings::viewAPTra};
constexpr int kViewAPTraList = 3;
constexpr const char* kViewSections[] = {kSectionViewNat, kSectionViewTra, kSectionViewAPNat,
                                         kSectionViewAPTra};
constexpr TAspectSet TSettings::*kAspectSets[] = {&TSettings::aspNat, &TSettings::aspDin,
                                                  &TSettings::aspNatDin};
constexpr const char* kAspectSections[] = {kSectionAspNat, kSectionAspDin, kSectionAspNatDin};

// Splits the flat index list * kItemCount + n that the schema stores back into the list and its
// item.
TView& viewEntry(TSettings& s, int index) {
  return (s.*kViewLists[index / kItemCount])[index % kItemCount];
}
TSetupAspecto& aspectEntry(TSettings& s, int index) {
  return (s.*kAspectSets[index / kAspectKindCount])[index % kAspectKindCount];
}

}  // namespace

std::vector<TSettingKey> settingsSchema(const TFolders& folders,
                                        const TDignityMatrix& matDigDefault) {
  using enum TSettingType;
  constexpr auto RW = TSettingRule::kReadWrite;
  constexpr auto R = TSettingRule::kReadOnly;
  constexpr auto W = TSettingRule::kWriteOnly;

  std::vector<TSettingKey> table;
  table.reserve(1400);

// #key gives the key's name in the file, k##type picks the enum value, and the captureless lambda
// converts to the ref function pointer and ignores the index.
#define MV_ADD(sectionName, member, type, key, def, lo, hi, rule)                             \
  {                                                                                           \
    table.push_back(makeKey(sectionName, #key, k##type, lo, hi, rule,                         \
                            [](TSettings& s, int) -> TSettingRef { return &s.member.key; })); \
    setDefault(table.back(), def);                                                            \
  }
// Each inclusion of SettingsKeys.def below expands one section's macro into MV_ADD, adding that
// section's keys to the matching member.
#define MV_DATA(type, key, def, lo, hi, rule) \
  MV_ADD(kSectionData, data, type, key, def, lo, hi, rule)
#include "core/SettingsKeys.def"
#define MV_VIEW(type, key, def, lo, hi, rule) \
  MV_ADD(kSectionView, view, type, key, def, lo, hi, rule)
#include "core/SettingsKeys.def"
#define MV_APPS(type, key, def, lo, hi, rule) \
  MV_ADD(kSectionApps, apps, type, key, def, lo, hi, rule)
#include "core/SettingsKeys.def"

  // Item views: "Item<n>" shown flag, "Peso<n>" weight.
  for (int list = 0; list < 4; ++list) {
    for (int n = 0; n < kItemCount; ++n) {
      const int index = list * kItemCount + n;
      // ViewAPTra items past 8 are marked kForcedOff, so reading leaves them false whatever the
      // file holds.
      const bool forcedOff = list == kViewAPTraList && n > kLastAPTraItem;
      table.push_back(makeKey(
          kViewSections[list], "Item" + std::to_string(n), kBool, 0, 1,
          forcedOff ? TSettingRule::kForcedOff : RW,
          [](TSettings& s, int i) -> TSettingRef { return &viewEntry(s, i).shown; }, index));
      // These defaults are replaced by makeViewList in resetSettings; they serve where a key's
      // default is applied alone.
      setDefault(table.back(), 1.0);
      // Under kPositiveOnly a weight of 0 leaves the file rather than being written.
      table.push_back(makeKey(
          kViewSections[list], "Peso" + std::to_string(n), kInt, 0, kPesoMax,
          TSettingRule::kPositiveOnly,
          [](TSettings& s, int i) -> TSettingRef { return &viewEntry(s, i).peso; }, index));
      setDefault(table.back(), 0.0);
    }
  }

#define MV_KESTRANE(type, key, def, lo, hi, rule) \
  MV_ADD(kSectionKestrane, kestrane, type, key, def, lo, hi, rule)
#include "core/SettingsKeys.def"
#undef MV_ADD

  for (int sign = 0; sign < kSignCount; ++sign) {
    table.push_back(makeKey(
        kSectionKestrane, "ColorS" + std::to_string(sign), kColour, 0, 0xFFFFFF, RW,
        [](TSettings& s, int i) -> TSettingRef { return &s.kestrane.ColorS[i]; }, sign));
    setDefault(table.back(), kSignColourDefaults[sign]);
  }

  // Dignity matrix cells 0..4; a cell not above 0 leaves the file and falls back to the
  // rulership system's value at the next start.
  for (int item = 0; item < kItemCount; ++item) {
    for (int sign = 0; sign < kSignCount; ++sign) {
      table.push_back(makeKey(
          kSectionMatDig, "valmatdig_" + std::to_string(item) + "_" + std::to_string(sign), kIndex,
          0, 4, TSettingRule::kPositiveOnly,
          [](TSettings& s, int i) -> TSettingRef {
            return &s.matDig[i / kSignCount][i % kSignCount];
          },
          item* kSignCount + sign));
      setDefault(table.back(), matDigDefault[item][sign]);
    }
  }

  for (int set = 0; set < 3; ++set) {
    for (int k = 0; k < kAspectKindCount; ++k) {
      const int index = set * kAspectKindCount + k;
      const char* section = kAspectSections[set];
      // Every aspect key gets group kAspectSets, which readSettings skips so that readAspectSets
      // alone decides where the sets come from.
      auto add = [&](TAspectField field, TSettingType type, double max,
                     TSettingRef (*ref)(TSettings&, int)) {
        table.push_back(makeKey(section, aspectKey(k, field), type, 0, max, RW, ref, index));
        table.back().group = TSettingGroup::kAspectSets;
        setDefault(table.back(), double(kAspectKeyDefault));
      };
      add(TAspectField::kColor, kColour, kAspectColourMax,
          [](TSettings& s, int i) -> TSettingRef { return &aspectEntry(s, i).colour; });
      add(TAspectField::kWidth, kInt, kAspectWidthMax,
          [](TSettings& s, int i) -> TSettingRef { return &aspectEntry(s, i).width; });
      add(TAspectField::kOrbe, kFloat, kAspectOrbMax,
          [](TSettings& s, int i) -> TSettingRef { return &aspectEntry(s, i).orb; });
      add(TAspectField::kPeso, kInt, kAspectPesoMax,
          [](TSettings& s, int i) -> TSettingRef { return &aspectEntry(s, i).peso; });
    }
  }
  return table;
}

void readSettingKey(const TIniFile& ini, const TSettingKey& k, TSettings& settings) {
  const TSettingRef ref = settingRef(k, settings);
  // This happens before the type switch, so the file's value for such a key is never read.
  if (k.rule == TSettingRule::kForcedOff) {
    *std::get<bool*>(ref) = false;
    return;
  }
  switch (k.type) {
    case TSettingType::kBool:
      *std::get<bool*>(ref) = ini.readBool(k.section, k.key, k.def != 0);
      break;
    case TSettingType::kInt:
      *std::get<int*>(ref) =
          std::clamp(ini.readInteger(k.section, k.key, int(k.def)), int(k.min), int(k.max));
      break;
    case TSettingType::kIndex:
    case TSettingType::kColour: {
      // A choice or a colour out of range means something else wrote it: take the default
      // rather than a neighbouring value that would mean something different.
      const int v = ini.readInteger(k.section, k.key, int(k.def));
      *std::get<int*>(ref) = (v < k.min || v > k.max) ? int(k.def) : v;
      break;
    }
    case TSettingType::kFloat:
      *std::get<double*>(ref) = std::clamp(ini.readFloat(k.section, k.key, k.def), k.min, k.max);
      break;
    case TSettingType::kText:
      *std::get<std::string*>(ref) = ini.readString(k.section, k.key, k.defText);
      break;
  }
}

void writeSettingKey(TIniFile& ini, const TSettingKey& k, const TSettings& settings) {
  // The table hands out mutable references only; writing never changes the settings.
  const TSettingRef ref = settingRef(k, const_cast<TSettings&>(settings));
  switch (k.type) {
    case TSettingType::kBool:
      ini.writeBool(k.section, k.key, *std::get<bool*>(ref));
      break;
    case TSettingType::kInt:
    case TSettingType::kIndex:
    case TSettingType::kColour: {
      const int v = *std::get<int*>(ref);
      // Example: a dignity cell set to 0 removes its key, so the next start reads the matrix
      // default in its place.
      if (k.rule == TSettingRule::kPositiveOnly && v <= 0)
        ini.deleteKey(k.section, k.key);
      else
        ini.writeInteger(k.section, k.key, v);
      break;
    }
    case TSettingType::kFloat:
      ini.writeFloat(k.section, k.key, *std::get<double*>(ref));
      break;
    case TSettingType::kText:
      ini.writeString(k.section, k.key, *std::get<std::string*>(ref));
      break;
  }
}

void applySettingDefault(const TSettingKey& k, TSettings& settings) {
  const TSettingRef ref = settingRef(k, settings);
  switch (k.type) {
    case TSettingType::kBool:
      *std::get<bool*>(ref) = k.def != 0;
      break;
    case TSettingType::kInt:
    case TSettingType::kIndex:
    case TSettingType::kColour:
      *std::get<int*>(ref) = int(k.def);
      break;
    case TSettingType::kFloat:
      *std::get<double*>(ref) = k.def;
      break;
    case TSettingType::kText:
      *std::get<std::string*>(ref) = k.defText;
      break;
  }
}

void resetSettings(TSettings& settings, const TFolders& folders,
                   const TDignityMatrix& matDigDefault) {
  for (const TSettingKey& k : settingsSchema(folders, matDigDefault))
    applySettingDefault(k, settings);
  // The lists and sets start as created, not with the defaults of their keys; reading the file
  // decides their final values.
  settings.viewNat = makeViewList(2);
  settings.viewTra = makeViewList(2);
  settings.viewAPNat = makeViewList(10);
  settings.viewAPTra = makeViewList(0);
  settings.aspNat = makeAspectSet();
  settings.aspDin = makeAspectSet();
  settings.aspNatDin = makeAspectSet();
}

TSettingsReadResult readAspectSets(const TIniFile& ini, TSettings& settings,
                                   const std::string& aspectSetFolder) {
  TSettingsReadResult result;
  // Read with -1 as default: an absent key is what sends the sets to their own files.
  result.aspectSetsFromFiles =
      ini.readInteger(kSectionAspDin, aspectKey(0, TAspectField::kWidth), -1) == -1;
  if (result.aspectSetsFromFiles) {
    // A set whose file fails adds its message and leaves the other sets loading.
    for (int set = 0; set < 3; ++set) {
      const auto status =
          loadAspectSetFile(aspectSetFilePath(aspectSetFolder, kAspectSections[set]),
                            kAspectSections[set], settings.*kAspectSets[set]);
      if (!status.ok) result.problems.push_back(status.message);
    }
    return result;
  }
  // Empty folders and matrix are enough here: only aspect keys are read, and their defaults do not
  // come from either.
  for (const TSettingKey& k : settingsSchema(TFolders{}, TDignityMatrix{}))
    if (k.group == TSettingGroup::kAspectSets) readSettingKey(ini, k, settings);
  return result;
}

TSettingsReadResult readSettings(const TIniFile& ini, TSettings& settings, const TFolders& folders,
                                 const TDignityMatrix& matDigDefault,
                                 const std::string& aspectSetFolder) {
  for (const TSettingKey& k : settingsSchema(folders, matDigDefault)) {
    // Aspect keys are left to readAspectSets, called after the loop.
    if (k.rule == TSettingRule::kWriteOnly || k.group == TSettingGroup::kAspectSets) continue;
    readSettingKey(ini, k, settings);
  }
  return readAspectSets(ini, settings, aspectSetFolder);
}

void writeSettings(TIniFile& ini, const TSettings& settings) {
  // Writing uses no defaults, so the schema is built from empty folders and an empty matrix.
  for (const TSettingKey& k : settingsSchema(TFolders{}, TDignityMatrix{})) {
    if (k.rule == TSettingRule::kReadOnly) continue;
    writeSettingKey(ini, k, settings);
  }
}

TSettingsReadResult loadSettingsFile(TSettings& settings, const TFolders& folders,
                                     const TDignityMatrix& matDigDefault) {
  TIniFile ini;
  std::string bytes, refusal;
  // Missing: every key takes its default. Not a settings file at all: the same, and the user is
  // told.
  if (readIniBytes(folders.settingsFile, bytes, &refusal)) ini = TIniFile::parse(bytes);
  TSettingsReadResult result =
      readSettings(ini, settings, folders, matDigDefault, folders.templatesDir);
  // The refusal goes first in the list, ahead of any aspect-set problems.
  if (!refusal.empty())
    result.problems.insert(result.problems.begin(),
                           refusal +
                               "\rSe usan los valores por defecto. Al cerrar se guarda una "
                               "configuración nueva, y ese archivo se conserva como \"" +
                               damagedSettingsName(folders.settingsFile) + "\".");
  return result;
}

bool saveSettingsFile(const std::string& path, const TSettings& settings, char decimalMark,
                      std::string* error) {
  // Start from the file as it is, so keys this version does not know survive.
  TIniFile ini;
  std::string bytes, refusal;
  if (readIniBytes(path, bytes, &refusal)) {
    ini = TIniFile::parse(bytes);
  } else if (!refusal.empty()) {
    // A file that is no settings file (binary, or huge) is not carried into the new one, nor
    // lost: it is kept beside it under another name.
    std::error_code ec;
    const std::string damaged = resolveLinks(path);
    // When the rename fails, saving stops, so the unreadable file is not written over.
    std::filesystem::rename(damaged, damagedSettingsName(damaged), ec);
    if (ec) {
      if (error) *error = damaged + ": " + ec.message();
      return false;
    }
  }
  // The mark is set before writeSettings, so it is in place for every value written.
  ini.setDecimalMark(decimalMark);
  writeSettings(ini, settings);
  return ini.save(path, error);
}

}  // namespace morvelt
