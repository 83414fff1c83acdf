#pragma once
// The program-wide settings: every key of the settings file as a typed member, named as in the
// file (settings.data.FileZKD, settings.view.SizePen, settings.kestrane.ViewNameRx1).
//
// The keys are declared once, in SettingsKeys.def (single keys) and settingsSchema() (the
// indexed families). Defaults, reading, writing, templates and tests all walk that table.

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "core/AspectSet.h"
#include "core/DignityMatrix.h"
#include "core/Folders.h"
#include "core/IniFile.h"
#include "core/Items.h"
#include "core/Signs.h"
#include "core/ViewList.h"

namespace morvelt {

#define MV_CPP_Bool bool
#define MV_CPP_Int int
#define MV_CPP_Index int
#define MV_CPP_Colour int
#define MV_CPP_Float double
#define MV_CPP_Text std::string
#define MV_MEMBER(type, key, def, lo, hi, rule) MV_CPP_##type key{};

struct TSettingsData {
#define MV_DATA MV_MEMBER
#include "core/SettingsKeys.def"
};

struct TSettingsView {
#define MV_VIEW MV_MEMBER
#include "core/SettingsKeys.def"
};

struct TSettingsApps {
#define MV_APPS MV_MEMBER
#include "core/SettingsKeys.def"
};

struct TSettingsKestrane {
#define MV_KESTRANE MV_MEMBER
#include "core/SettingsKeys.def"
  std::array<int, kSignCount> ColorS{};  // sector colour per sign ("ColorS0".."ColorS11")
};

#undef MV_MEMBER
#undef MV_CPP_Bool
#undef MV_CPP_Int
#undef MV_CPP_Index
#undef MV_CPP_Colour
#undef MV_CPP_Float
#undef MV_CPP_Text

struct TSettings {
  TSettingsData data;
  TSettingsView view;
  TSettingsApps apps;
  TSettingsKestrane kestrane;
  TViewList viewNat = makeViewList(2);
  TViewList viewTra = makeViewList(2);
  TViewList viewAPNat = makeViewList(10);
  TViewList viewAPTra = makeViewList(0);
  TDignityMatrix matDig{};
  TAspectSet aspNat = makeAspectSet();
  TAspectSet aspDin = makeAspectSet();
  TAspectSet aspNatDin = makeAspectSet();
};

// ---- the table

enum class TSettingType { kBool, kInt, kIndex, kColour, kFloat, kText };

enum class TSettingRule {
  kReadWrite,
  kReadOnly,      // read at start-up, never written
  kWriteOnly,     // written at shutdown, never read
  kPositiveOnly,  // written while above 0; at 0 or below the key is removed from the file
  kForcedOff,     // written as it is, but always false after reading
};

// The aspect sets are read only when the file holds them (see readSettings).
enum class TSettingGroup { kPlain, kAspectSets };

using TSettingRef = std::variant<bool*, int*, double*, std::string*>;

struct TSettingKey {
  std::string section;
  std::string key;
  TSettingType type = TSettingType::kInt;
  double def = 0.0;     // default of numbers and booleans
  std::string defText;  // default of texts
  double min = 0.0;     // range of numbers
  double max = 0.0;
  TSettingRule rule = TSettingRule::kReadWrite;
  TSettingGroup group = TSettingGroup::kPlain;
  TSettingRef (*ref)(TSettings&, int) = nullptr;  // the member this key is stored in
  int index = 0;                                  // argument of ref for indexed keys
};

// Section names, for code that works on whole sections (templates, aspect-set files).
inline constexpr const char* kSectionData = "Data";
inline constexpr const char* kSectionView = "View";
inline constexpr const char* kSectionApps = "Apps";
inline constexpr const char* kSectionViewNat = "ViewNat";
inline constexpr const char* kSectionViewTra = "ViewTra";
inline constexpr const char* kSectionViewAPNat = "ViewAPNat";
inline constexpr const char* kSectionViewAPTra = "ViewAPTra";
inline constexpr const char* kSectionKestrane = "ViewKestrane";
inline constexpr const char* kSectionMatDig = "MatDig";
inline constexpr const char* kSectionAspNat = "DataAspNat";
inline constexpr const char* kSectionAspDin = "DataAspDin";
inline constexpr const char* kSectionAspNatDin = "DataAspNatDin";

// Every key of the settings file, in file order. Path defaults come from the folders, the
// MatDig defaults from the matrix of the default rulership system.
std::vector<TSettingKey> settingsSchema(const TFolders& folders,
                                        const TDignityMatrix& matDigDefault);

// The member of a key inside a settings object.
inline TSettingRef settingRef(const TSettingKey& k, TSettings& s) { return k.ref(s, k.index); }

// Reads one key from an ini file into the settings: default when absent or of the wrong type,
// clamped (Int, Float) or defaulted (Index, Colour) when out of range. Honours kForcedOff but
// not kWriteOnly: callers that walk the table decide which keys to read.
void readSettingKey(const TIniFile& ini, const TSettingKey& key, TSettings& settings);
// Writes one key, or removes it under kPositiveOnly when its value is 0 or below.
void writeSettingKey(TIniFile& ini, const TSettingKey& key, const TSettings& settings);
// Puts a key's default into the settings.
void applySettingDefault(const TSettingKey& key, TSettings& settings);

// ---- whole files

// Start-up values before the settings file is read: every key's default, the view lists as
// created (first 2, 2, 10 and 0 items shown, weight 0), the aspect sets as created (colour 0,
// width 2, weight 1, orb 2) and the dignity matrix of the default rulership system.
void resetSettings(TSettings& settings, const TFolders& folders,
                   const TDignityMatrix& matDigDefault);

struct TSettingsReadResult {
  bool aspectSetsFromFiles = false;   // the file held no aspect sets: ".dat" files were used
  std::vector<std::string> problems;  // Spanish texts for the user, one per unreadable file
};

// Reads every readable key of the settings file. When `Asp0_Width` is absent from DataAspDin
// none of the three aspect sets is taken from the file; each is loaded from
// "<aspectSetFolder><section>.dat" instead.
TSettingsReadResult readSettings(const TIniFile& ini, TSettings& settings, const TFolders& folders,
                                 const TDignityMatrix& matDigDefault,
                                 const std::string& aspectSetFolder);

// The aspect-set rule alone, for files that carry the three sets (settings file, templates):
// with `Asp0_Width` in DataAspDin the sets come from the file's three sections, otherwise each
// from "<aspectSetFolder><section>.dat".
TSettingsReadResult readAspectSets(const TIniFile& ini, TSettings& settings,
                                   const std::string& aspectSetFolder);

// Writes every writable key into ini (keys of other sections and unknown keys stay as they are).
void writeSettings(TIniFile& ini, const TSettings& settings);

// Loads the settings file at folders.settingsFile (defaults for whatever is missing).
TSettingsReadResult loadSettingsFile(TSettings& settings, const TFolders& folders,
                                     const TDignityMatrix& matDigDefault);

// Writes the settings file at path atomically, keeping what other versions put in it. On failure:
// false and *error holds the reason; the old file stays whole.
bool saveSettingsFile(const std::string& path, const TSettings& settings, char decimalMark,
                      std::string* error = nullptr);

}  // namespace morvelt
