/*
 * Checks the settings schema and the settings file on disk. Every key is written, read back and
 * compared with what its rule lets it keep; bad values fall back or are clamped; unknown content
 * survives a save; damaged or oversized files are refused and set aside. The fixture builds
 * folders in a temporary directory, reading shipped data from the source tree, plus the default
 * rulership matrix. freshlyRead resets a TSettings and loads the file. The helpers reach any key
 * through settingRef, a variant of pointers, so one loop can set, read or compare every key. Tests
 * of messages and the once-only save go through TAppState with loadSettings and saveSettingsOnce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/AspectSetFile.h"
#include "core/Dignities.h"
#include "core/Settings.h"
#include "tests/core/TempFolder.h"

using namespace morvelt;
using morvelt::testing::readBytes;
using morvelt::testing::runWithoutWriteAccess;
using morvelt::testing::TTempFolder;
using morvelt::testing::writeBytes;

namespace {

using TValue = std::variant<bool, int, double, std::string>;

// std::visit dereferences whichever pointer settingRef holds and wraps the value in TValue, so
// each pointee type must be one of TValue's alternatives.
TValue valueOf(const TSettingKey& k, TSettings& s) {
  return std::visit([](auto* p) -> TValue { return *p; }, settingRef(k, s));
}

// def is numeric for every type except text. A bool is true when def is non-zero, and integer
// keys, the default branch, truncate def through int().
TValue defaultOf(const TSettingKey& k) {
  switch (k.type) {
    case TSettingType::kBool:
      return k.def != 0;
    case TSettingType::kFloat:
      return k.def;
    case TSettingType::kText:
      return k.defText;
    default:
      return int(k.def);
  }
}

// A value different from the default and inside the key's range.
TValue otherValue(const TSettingKey& k, int salt) {
  // The salt varies the chosen value from key to key, so neighbouring keys do not all get the same
  // one.
  switch (k.type) {
    case TSettingType::kBool:
      return k.def == 0;
    case TSettingType::kFloat: {
      // Example: def 1 and salt 7 give 1 + 0.37 + 2 = 3.37. Only when this passes max does the
      // value drop to min + 0.125.
      double v = k.def + 0.37 + salt % 5;
      return v > k.max ? k.min + 0.125 : v;
    }
    case TSettingType::kText:
      // Non-ASCII letters exercise the file encoding, and appending the key keeps each text
      // distinct.
      return "Ruta ñ/á " + k.key;
    default: {
      // The span is computed in long long so that max - min cannot overflow int. The value then
      // lies in [min+1, max]. Example: min 0, max 20, def 5, salt 4 gives 5, which equals the
      // default and so becomes 6. A default at max wraps to min.
      const long long span = static_cast<long long>(k.max) - static_cast<long long>(k.min);
      int v = int(static_cast<long long>(k.min) + 1 + salt % span);
      if (v == int(k.def)) v = v == int(k.max) ? int(k.min) : v + 1;
      return v;
    }
  }
}

// std::get<T> takes the alternative matching the pointer's type and throws if v holds another.
// Values from otherValue are built per key type, so they match.
void setValue(const TSettingKey& k, TSettings& s, const TValue& v) {
  std::visit(
      [&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        *p = std::get<T>(v);
      },
      settingRef(k, s));
}

// What reading gives back after writing value v under the key's rule.
TValue expectedAfterRoundTrip(const TSettingKey& k, const TValue& written) {
  // Read-only keys are not read back, so they keep their default. Forced-off keys read false
  // whatever was written. Positive-only keys are treated as ints and fall back to the default when
  // the written value is zero or negative.
  switch (k.rule) {
    case TSettingRule::kReadOnly:
      return defaultOf(k);
    case TSettingRule::kForcedOff:
      return false;
    case TSettingRule::kPositiveOnly:
      return std::get<int>(written) > 0 ? written : defaultOf(k);
    default:
      return written;
  }
}

class SettingsFiles : public ::testing::Test {
 protected:
  // Shipped data comes from the source tree, while the docs and config folders live in the
  // temporary directory. The user folders are created before any test writes the settings file.
  SettingsFiles()
      : folders(makeFolders(std::string(MORVELT_SOURCE_DIR) + "/data", dir.file("docs"),
                            dir.file("config"))),
        matrix(rulershipMatrix(kDefaultRulershipSystem)) {
    createUserFolders(folders);
  }

  // The reset comes first, so keys absent from the file keep their defaults. The read result is
  // copied out only when the caller asks for it.
  TSettings freshlyRead(TSettingsReadResult* result = nullptr) {
    TSettings s;
    resetSettings(s, folders, matrix);
    auto r = loadSettingsFile(s, folders, matrix);
    if (result) *result = r;
    return s;
  }

  std::vector<TSettingKey> schema() const { return settingsSchema(folders, matrix); }

  // dir is declared before folders, so it is constructed first and dir.file already works in the
  // constructor's initializer for folders.
  TTempFolder dir;
  TFolders folders;
  TDignityMatrix matrix;
};

TEST_F(SettingsFiles, TableHasNoKeyTwiceAndEveryDefaultInRange) {
  std::set<std::string> seen;
  for (const TSettingKey& k : schema()) {
    std::string id = k.section + "/" + k.key;
    // Ids are lower-cased because reading ignores case: the IndexInRange case below writes the
    // section and key in lower case and still hits the same key.
    for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
    // Text and bool defaults carry no numeric range, so only the other types are checked against
    // min and max.
    if (k.type != TSettingType::kText && k.type != TSettingType::kBool) {
      EXPECT_LE(k.min, k.def) << id;
      EXPECT_GE(k.max, k.def) << id;
    }
  }
}

TEST_F(SettingsFiles, DefaultsWrittenAndReadBackGiveEveryKeyExactly) {
  TSettings original;
  resetSettings(original, folders, matrix);
  // After reading, the lists and sets hold their key defaults, so start the comparison there.
  for (const TSettingKey& k : schema()) applySettingDefault(k, original);
  // The final argument is the decimal mark used when writing numbers.
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, original, '.'));

  TSettings back = freshlyRead();
  for (const TSettingKey& k : schema()) {
    if (k.rule == TSettingRule::kWriteOnly) continue;  // not read back by design
    EXPECT_EQ(valueOf(k, back), expectedAfterRoundTrip(k, valueOf(k, original)))
        << k.section << "/" << k.key;
  }
}

TEST_F(SettingsFiles, ChangedValuesWrittenAndReadBackGiveEveryKeyExactly) {
  // Both decimal marks are written in turn, and reading must give back the same values either way.
  for (char mark : {'.', ','}) {
    TSettings original;
    resetSettings(original, folders, matrix);
    int salt = 0;
    for (const TSettingKey& k : schema()) setValue(k, original, otherValue(k, salt++));
    ASSERT_TRUE(saveSettingsFile(folders.settingsFile, original, mark));

    TSettings back = freshlyRead();
    TIniFile file;
    ASSERT_TRUE(file.load(folders.settingsFile));
    for (const TSettingKey& k : schema()) {
      if (k.rule == TSettingRule::kWriteOnly) {
        // Write-only keys are looked up in the raw file. The fallback passed to readBool is the
        // opposite of the expected value, so a missing key fails the check.
        EXPECT_EQ(file.readBool(k.section, k.key, !std::get<bool>(valueOf(k, original))),
                  std::get<bool>(valueOf(k, original)))
            << "written-only key: " << k.key;
        continue;
      }
      EXPECT_EQ(valueOf(k, back), expectedAfterRoundTrip(k, valueOf(k, original)))
          << k.section << "/" << k.key << " mark " << mark;
    }
  }
}

// Saving the reset settings writes keys of some sections and must leave out the read-only ones.
TEST_F(SettingsFiles, ReadOnlyKeysAreNeverWritten) {
  TSettings s;
  resetSettings(s, folders, matrix);
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, s, '.'));
  TIniFile ini;
  ASSERT_TRUE(ini.load(folders.settingsFile));
  EXPECT_FALSE(ini.hasKey(kSectionKestrane, "ViewAspII"));
  EXPECT_FALSE(ini.hasKey(kSectionKestrane, "ViewAspIC"));
  EXPECT_TRUE(ini.hasKey(kSectionView, "Ciclos"));
  EXPECT_TRUE(ini.hasKey(kSectionView, "SignosRx"));
}

TEST_F(SettingsFiles, FirstRunUsesPlacidusAndTheShippedAspectSets) {
  // The test requires copyMissingTemplates to report 3 on a fresh config folder before reading.
  ASSERT_EQ(copyMissingTemplates(folders), 3);
  TSettingsReadResult result;
  TSettings s = freshlyRead(&result);
  EXPECT_EQ(s.data.IdSysHousesNat, 0);
  EXPECT_EQ(s.data.IdSysHousesDin, 0);
  EXPECT_TRUE(result.aspectSetsFromFiles);
  EXPECT_TRUE(result.problems.empty());
  // File paths resolve inside the fixture's tundrel and archetypes folders, not relative to the
  // working directory.
  EXPECT_EQ(s.data.FileZKD, folders.tundrelDir + "Ejemplos_Tundrel_v.02.zkd");
  EXPECT_EQ(s.data.FileARQ, folders.archetypesDir + "Tundrel_C1_001_v.1.0.arq");
  // The shipped sets: colours of the kind table, wide natal orbs for the majors.
  for (int k = 0; k < kAspectKindCount; ++k) {
    EXPECT_EQ(std::uint32_t(s.aspNat[k].colour), infoAspecto(k).colour) << k;
    EXPECT_EQ(s.aspNat[k].kind, k);
  }
  EXPECT_EQ(s.aspNat[kConjuncion].orb, 8.0);
  EXPECT_EQ(s.aspNat[kOposicion].orb, 8.0);
  EXPECT_LT(s.aspDin[kConjuncion].orb, s.aspNat[kConjuncion].orb);
  EXPECT_EQ(s.matDig, matrix);
  // The view list entry at index 26 must come out shown after a first run.
  EXPECT_TRUE(s.viewNat[26].shown);
}

// No templates are copied here, so each of the three files yields one problem; the second names
// DataAspDin.dat. aspectSetsFromFiles stays true even though the files are missing, and the orb at
// aspNatDin[5] still comes out as 1.0.
TEST_F(SettingsFiles, FirstRunWithoutAspectFilesReportsEachFile) {
  TSettingsReadResult result;
  TSettings s = freshlyRead(&result);
  EXPECT_TRUE(result.aspectSetsFromFiles);
  ASSERT_EQ(result.problems.size(), 3u);
  EXPECT_NE(result.problems[1].find("DataAspDin.dat"), std::string::npos);
  EXPECT_EQ(s.aspNatDin[5].orb, 1.0);
}

// An Asp0_Width key in the settings file's DataAspDin section makes the settings file the source
// of the aspect sets, even with the templates present. Its empty DataAspNat section gives every
// natal field the value 1, and only dynamic aspect 0 takes the width 4.
TEST_F(SettingsFiles, AspectSetsFromTheFileWhenDataAspDinHoldsAsp0Width) {
  ASSERT_EQ(copyMissingTemplates(folders), 3);  // must not be used
  writeBytes(folders.settingsFile, "[DataAspNat]\r\n[DataAspDin]\r\nAsp0_Width=4\r\n");
  TSettingsReadResult result;
  TSettings s = freshlyRead(&result);
  EXPECT_FALSE(result.aspectSetsFromFiles);
  for (const TSetupAspecto& a : s.aspNat) {
    EXPECT_EQ(a.colour, 1);
    EXPECT_EQ(a.width, 1);
    EXPECT_EQ(a.orb, 1.0);
    EXPECT_EQ(a.peso, 1);
  }
  EXPECT_EQ(s.aspDin[0].width, 4);
  EXPECT_EQ(s.aspDin[1].width, 1);
}

// The loop looks for the first cell the default system fills. The break leaves only the inner
// loop, and the item < 0 test stops the outer one.
TEST_F(SettingsFiles, DignityCellAtZeroLeavesTheFileAndComesBackAsTheRulershipValue) {
  int item = -1, sign = -1;
  for (int i = 0; i < kItemCount && item < 0; ++i)
    for (int j = 0; j < kSignCount; ++j)
      if (matrix[i][j] > 0) {
        item = i;
        sign = j;
        break;
      }
  ASSERT_GE(item, 0) << "the default rulership system fills no cell";
  const std::string key = "valmatdig_" + std::to_string(item) + "_" + std::to_string(sign);

  TSettings s = freshlyRead();
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, s, '.'));
  TIniFile before;
  before.load(folders.settingsFile);
  ASSERT_TRUE(before.hasKey(kSectionMatDig, key));

  // A zero cell must drop its key from the file, and on reading it comes back as the rulership
  // system's value rather than 0.
  s.matDig[item][sign] = 0;
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, s, '.'));
  TIniFile after;
  after.load(folders.settingsFile);
  EXPECT_FALSE(after.hasKey(kSectionMatDig, key));
  EXPECT_EQ(freshlyRead().matDig[item][sign], matrix[item][sign]);
}

TEST_F(SettingsFiles, DynamicWeightedListShowsOnlyTheFirstNineItems) {
  std::string text = "[ViewAPTra]\r\n";
  // Every item is marked shown in the file, but only indices 0 to 8 may come back shown.
  for (int n = 0; n < kItemCount; ++n) text += "Item" + std::to_string(n) + "=1\r\n";
  writeBytes(folders.settingsFile, text);
  TSettings s = freshlyRead();
  for (int n = 0; n < kItemCount; ++n) EXPECT_EQ(s.viewAPTra[n].shown, n <= 8) << n;
}

TEST_F(SettingsFiles, WeightAtZeroIsNotWrittenAndAnOldWeightDoesNotComeBack) {
  TSettings s = freshlyRead();
  s.viewNat[3].peso = 7;
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, s, '.'));
  EXPECT_EQ(freshlyRead().viewNat[3].peso, 7);
  // A weight of 0 removes Peso3 while Item3 stays, and reading then gives 0, not the 7 saved
  // earlier.
  s.viewNat[3].peso = 0;
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, s, '.'));
  TIniFile ini;
  ini.load(folders.settingsFile);
  EXPECT_FALSE(ini.hasKey(kSectionViewNat, "Peso3"));
  EXPECT_TRUE(ini.hasKey(kSectionViewNat, "Item3"));
  EXPECT_EQ(freshlyRead().viewNat[3].peso, 0);
}

struct BadValueCase {
  const char* name;
  // The line follows its own section header and is appended with no final line end.
  const char* line;  // in its section
  std::function<TValue(const TSettings&)> get;
  TValue expected;
};

class SettingsBadInput : public SettingsFiles,
                         public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(SettingsBadInput, KeyFallsBackOrIsKeptInRange) {
  // LF line ends and no final line end: the file of a hand edit on another system.
  writeBytes(folders.settingsFile,
             std::string("[Unknown]\nFoo=1\n[Data]\nUnknownKey=zz\n") + GetParam().line);
  TSettings s = freshlyRead();
  EXPECT_EQ(GetParam().get(s), GetParam().expected);
}

// Adjacent string literals join at compile time, so each case's text is one literal with a LF
// after the header.
#define MV_SECTION_LINE(section, text) "[" section "]\n" text

// Out-of-range handling differs per key: IdSysHousesNat=99 falls back to 0, while SizePen and TZ
// are clamped to 20 and 14. A decimal integer truncates (5.5 to 5), and a comma or a point both
// work as decimal mark. The Latin-1 text is split into separate literals because "a" is a hex
// digit: without the split it would be read as part of the preceding \xED or \xF1 escape.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsBadInput,
    ::testing::Values(
        BadValueCase{"IntegerAsText", MV_SECTION_LINE("Data", "IdSysHousesNat=Koch"),
                     [](const TSettings& s) { return TValue(s.data.IdSysHousesNat); }, 0},
        BadValueCase{"IndexFarOutOfRange", MV_SECTION_LINE("Data", "IdSysHousesNat=99"),
                     [](const TSettings& s) { return TValue(s.data.IdSysHousesNat); }, 0},
        BadValueCase{"IndexInRange", MV_SECTION_LINE("data", "idsyshousesnat=11"),
                     [](const TSettings& s) { return TValue(s.data.IdSysHousesNat); }, 11},
        BadValueCase{"FloatWithComma", MV_SECTION_LINE("Data", "TZ=-3,5"),
                     [](const TSettings& s) { return TValue(s.data.TZ); }, -3.5},
        BadValueCase{"FloatWithPoint", MV_SECTION_LINE("Data", "TZ=5.75"),
                     [](const TSettings& s) { return TValue(s.data.TZ); }, 5.75},
        BadValueCase{"FloatFarOutOfRange", MV_SECTION_LINE("Data", "TZ=1e30"),
                     [](const TSettings& s) { return TValue(s.data.TZ); }, 14.0},
        BadValueCase{"FloatAsText", MV_SECTION_LINE("Data", "TZ=GMT+1"),
                     [](const TSettings& s) { return TValue(s.data.TZ); }, 0.0},
        BadValueCase{"IntegerWithDecimals", MV_SECTION_LINE("View", "SizePen=5.5"),
                     [](const TSettings& s) { return TValue(s.view.SizePen); }, 5},
        BadValueCase{"IntegerTooLarge", MV_SECTION_LINE("View", "SizePen=100000000000"),
                     [](const TSettings& s) { return TValue(s.view.SizePen); }, 20},
        BadValueCase{"IntegerNegative", MV_SECTION_LINE("View", "Orbe=-5"),
                     [](const TSettings& s) { return TValue(s.view.Orbe); }, 0},
        BadValueCase{"SystemColourNotAColour",
                     MV_SECTION_LINE("ViewKestrane", "ColorDraw=-16777201"),
                     [](const TSettings& s) { return TValue(s.kestrane.ColorDraw); }, 16711935},
        BadValueCase{"SignColourTooLarge", MV_SECTION_LINE("ViewKestrane", "ColorS3=16777216"),
                     [](const TSettings& s) { return TValue(s.kestrane.ColorS[3]); }, 16757789},
        BadValueCase{"BoolAsWord", MV_SECTION_LINE("View", "Edad=no"),
                     [](const TSettings& s) { return TValue(s.view.Edad); }, true},
        BadValueCase{"BoolAnyNonZero", MV_SECTION_LINE("View", "LugNac=2"),
                     [](const TSettings& s) { return TValue(s.view.LugNac); }, true},
        BadValueCase{"NegativeWeight", MV_SECTION_LINE("ViewNat", "Peso4=-4"),
                     [](const TSettings& s) { return TValue(s.viewNat[4].peso); }, 0},
        BadValueCase{"DignityOutOfRange", MV_SECTION_LINE("MatDig", "valmatdig_0_0=9"),
                     [](const TSettings& s) {
                       // The result is compared with the default system's own cell rather than a
                       // fixed number, so the case holds whatever value that system gives.
                       return TValue(s.matDig[0][0] ==
                                     rulershipMatrix(kDefaultRulershipSystem)[0][0]);
                     },
                     true},
        BadValueCase{"HugeOrbInSettings",
                     MV_SECTION_LINE("DataAspDin", "Asp0_Width=2\nAsp0_Orbe=1e9"),
                     [](const TSettings& s) { return TValue(s.aspDin[0].orb); }, 30.0},
        BadValueCase{"OrbWithComma", MV_SECTION_LINE("DataAspDin", "Asp0_Width=2\nAsp3_Orbe=2,5"),
                     [](const TSettings& s) { return TValue(s.aspDin[3].orb); }, 2.5},
        BadValueCase{"AccentedTextInLatin1",
                     MV_SECTION_LINE("Data",
                                     "AboutUser=Mar\xED"
                                     "a Pe\xF1"
                                     "a"),
                     [](const TSettings& s) { return TValue(s.data.AboutUser); },
                     std::string("María Peña")}),
    [](const auto& info) { return std::string(info.param.name); });

// A section and a key the reader does not know must be written back unchanged by a save.
TEST_F(SettingsFiles, UnknownSectionsAndKeysSurviveASave) {
  writeBytes(folders.settingsFile, "[Otro]\r\nclave=valor\r\n[Data]\r\nFuturo=3\r\n");
  TSettings s = freshlyRead();
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, s, '.'));
  TIniFile ini;
  ini.load(folders.settingsFile);
  EXPECT_EQ(ini.value("Otro", "clave"), "valor");
  EXPECT_EQ(ini.value("Data", "Futuro"), "3");
}

// A settings file that is binary garbage, or absurdly large, is refused at start-up with a
// message, and the settings saved at exit hold none of its garbage; the file itself is kept under
// another name, never lost.
TEST_F(SettingsFiles, AFileThatIsNoSettingsFileIsRefusedAndKeptAside) {
  // Garbage that an ini reader takes for sections and keys, between zero bytes.
  const std::string binary = std::string(
                                 "\x7F"
                                 "ELF\0\0\n[Basura\x01]\nclave\x02=\x03\n",
                                 26) +
                             std::string(300, '\0') + "\n[Data]\nAboutUser=\xFF\xFE\n";
  // The name labels failures, reason is the text the message must contain, and size may grow the
  // file beyond its bytes.
  struct TCase {
    const char* name;
    std::string bytes;
    std::uintmax_t size;  // grown to this with zero bytes, when above the bytes' size
    const char* reason;
  };
  // The binary text is built with an explicit length of 26, because a plain literal would stop at
  // its first zero byte. "\x7F" is split from "ELF" because E and F are hex digits and would
  // lengthen the escape.
  const TCase cases[] = {
      {"binary", binary, 0, "no es un archivo de texto"},
      {"60 MB", "[Otro]\r\nclave=valor\r\n", std::uintmax_t(60) << 20, "mide 60 MB"},
  };
  for (const TCase& c : cases) {
    // Each case starts from an empty config folder, so the previous case's saved file and
    // set-aside copy cannot affect this one.
    std::filesystem::remove_all(folders.configDir);
    createUserFolders(folders);
    writeBytes(folders.settingsFile, c.bytes);
    // std::filesystem::resize_file pads the file with zero bytes up to the requested size.
    if (c.size > c.bytes.size()) std::filesystem::resize_file(folders.settingsFile, c.size);
    const std::string original = readBytes(folders.settingsFile);
    TRecordedMessages messages;
    TAppState state(folders, messages);
    // The default rulership matrix is set before loadSettings.
    state.matDigDefault = matrix;
    loadSettings(state);
    ASSERT_FALSE(messages.shown.empty()) << c.name;
    const std::string& told = messages.shown.front().text;
    EXPECT_NE(told.find(c.reason), std::string::npos) << c.name << ": " << told;
    EXPECT_NE(told.find("morvelt.ini.dañado"), std::string::npos) << c.name << ": " << told;
    // The refused file contributes nothing: its AboutUser bytes are not taken up.
    EXPECT_EQ(state.settings.data.AboutUser, "") << c.name;

    state.settings.data.AboutUser = "nuevo";
    // The save after a refused load writes a fresh file with no zero bytes, none of the old
    // sections and well under 1 MiB, and it reads back normally.
    ASSERT_TRUE(saveSettingsOnce(state)) << c.name;
    const std::string saved = readBytes(folders.settingsFile);
    EXPECT_EQ(saved.find('\0'), std::string::npos) << c.name;
    EXPECT_EQ(saved.find("Basura"), std::string::npos) << c.name;
    EXPECT_EQ(saved.find("[Otro]"), std::string::npos) << c.name;
    EXPECT_LT(saved.size(), std::size_t(1) << 20) << c.name;
    EXPECT_EQ(freshlyRead().data.AboutUser, "nuevo") << c.name;
    // The refused bytes survive unchanged under the same name with ".dañado" appended.
    EXPECT_EQ(readBytes(folders.settingsFile + ".dañado"), original) << c.name;
  }
}

TEST_F(SettingsFiles, UnwritableFolderKeepsTheOldSettingsFile) {
  TSettings s = freshlyRead();
  s.data.AboutUser = "antes";
  ASSERT_TRUE(saveSettingsFile(folders.settingsFile, s, '.'));
  const std::string old = readBytes(folders.settingsFile);

  s.data.AboutUser = "después";
  // With the folder read-only, the save must return false and fill the error text. The existing
  // file must then still hold the earlier bytes.
  EXPECT_TRUE(runWithoutWriteAccess(folders.configDir, [&] {
    std::string error;
    return !saveSettingsFile(folders.settingsFile, s, '.', &error) && !error.empty();
  }));
  EXPECT_EQ(readBytes(folders.settingsFile), old);
}

// The second call returns false and writes nothing, so the file keeps the first value and the
// saved flag stays set.
TEST_F(SettingsFiles, ShutdownSavesExactlyOnce) {
  TRecordedMessages messages;
  TAppState state(folders, messages);
  state.matDigDefault = matrix;
  loadSettings(state);
  state.settings.data.AboutUser = "primera";
  EXPECT_TRUE(saveSettingsOnce(state));
  state.settings.data.AboutUser = "segunda";
  EXPECT_FALSE(saveSettingsOnce(state));
  EXPECT_EQ(freshlyRead().data.AboutUser, "primera");
  EXPECT_TRUE(state.saved);
}

TEST_F(SettingsFiles, FailedSaveIsReportedInSpanishOnce) {
  TRecordedMessages messages;
  TFolders bad = folders;
  // The settings path lies under an ordinary file, so the save cannot create it. Two attempts must
  // give only one error message, and it must be the last message shown.
  bad.settingsFile = dir.file("not-a-folder/morvelt.ini");
  writeBytes(dir.file("not-a-folder"), "x");
  TAppState state(bad, messages);
  loadSettings(state);
  EXPECT_FALSE(saveSettingsOnce(state));
  EXPECT_FALSE(saveSettingsOnce(state));
  int errors = 0;
  for (const auto& m : messages.shown) errors += m.kind == TMessageKind::kError;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(messages.shown.back().kind, TMessageKind::kError);
  EXPECT_NE(messages.shown.back().text.find("No se pudo guardar la configuración"),
            std::string::npos);
}

// This checks the values right after resetSettings, before any file is read; the counts are
// entries with shown set in each view list.
TEST_F(SettingsFiles, StartUpStateBeforeReading) {
  TSettings s;
  resetSettings(s, folders, matrix);
  auto shown = [](const TViewList& l) {
    int n = 0;
    for (const TView& v : l) n += v.shown;
    return n;
  };
  EXPECT_EQ(shown(s.viewNat), 2);
  EXPECT_EQ(shown(s.viewTra), 2);
  EXPECT_EQ(shown(s.viewAPNat), 10);
  EXPECT_EQ(shown(s.viewAPTra), 0);
  EXPECT_EQ(s.aspNat[7].colour, 0);
  EXPECT_EQ(s.aspNat[7].width, 2);
  EXPECT_EQ(s.aspNat[7].peso, 1);
  EXPECT_EQ(s.aspNat[7].orb, 2.0);
  EXPECT_EQ(s.kestrane.ColorS[0], 65535);
  EXPECT_EQ(s.kestrane.ColorS[11], 13946286);
  EXPECT_EQ(s.view.ColorDraw, 16711935);
  EXPECT_EQ(s.data.TemplateBC, 16777215);
  EXPECT_TRUE(s.kestrane.ViewNameRx1);
  EXPECT_FALSE(s.kestrane.ViewCircleRx2);
  EXPECT_EQ(s.kestrane.TipoSizeAsp, 2);
}

}  // namespace
