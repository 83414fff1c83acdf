// Analysis templates: reading, writing, restore groups, number formats and the folder listing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "mainwin/Templates.h"
#include "tests/core/TempFolder.h"

namespace morvelt {
namespace {

using testing::readBytes;
using testing::TTempFolder;
using testing::writeBytes;

// The program state as a template sees it, with the analysis window's parts of its own.
struct TTemplateState {
  // The settings are reset from the default rulership matrix, and matDig is set from it too. Each
  // cusp list gets ids 0 to kHouseCount-1, so entries stand for their houses.
  explicit TTemplateState(const TFolders& folders) : app(folders, messages) {
    resetSettings(app.settings, folders, rulershipMatrix(kDefaultRulershipSystem));
    app.settings.matDig = rulershipMatrix(kDefaultRulershipSystem);
    for (auto& list : cusps)
      for (int h = 0; h < kHouseCount; ++h) list[std::size_t(h)].id = h;
  }
  // Adds the two cusp lists and the aspect-kind switches of this object to the app's target. The
  // target holds pointers into this object, so it must not outlive it.
  TTemplateTarget target() {
    TTemplateTarget t = templateTarget(app);
    t.cusps = {&cusps[0], &cusps[1]};
    t.aspectKinds = &kinds;
    return t;
  }

  // Declared before app, so the messages exist when app's constructor takes them.
  TRecordedMessages messages;
  TAppState app;
  std::array<TCuspSelection, 2> cusps{};
  TAspectKindSwitches kinds{};
};

// Every key a template carries moved away from its default, each group its own way.
void changeEverything(TTemplateState& s) {
  TAppState& a = s.app;
  a.radix[0] = {1, 1, 3, kDinSecundariaAS, kDirecta};
  a.radix[1] = {1, 0, 5, kDinPrimariaPT, kConversa};
  a.dynamicSettings.symbolicKey = 1.5;
  a.dynamicSettings.symbolicByHouses = true;
  a.IntercambiarRx = true;
  a.FechaDinaIsNac = true;
  // The schema is built with empty folders and matrix only to walk its keys. Each key gets a value
  // away from its default: a boolean is flipped, and an integer whose default is its minimum gets
  // min+1, any other gets its minimum. For example, default 4 with minimum 1 gives 1, and default
  // 1 with minimum 1 gives 2.
  for (const TSettingKey& k : settingsSchema(TFolders{}, TDignityMatrix{})) {
    if (k.section != kSectionKestrane) continue;
    const TSettingRef ref = settingRef(k, a.settings);
    if (auto* b = std::get_if<bool*>(&ref)) **b = k.def == 0;
    if (auto* i = std::get_if<int*>(&ref))
      **i = int(k.def) == int(k.min) ? int(k.min) + 1 : int(k.min);
  }
  // The natal and transit views use different patterns, so a value read into the wrong list shows
  // up.
  for (int n = 0; n < kItemCount; ++n) {
    a.settings.viewNat[std::size_t(n)].shown = n % 3 == 0;
    a.settings.viewNat[std::size_t(n)].peso = n;
    a.settings.viewNat[std::size_t(n)].selected = n % 2 == 0;
    a.settings.viewTra[std::size_t(n)].shown = n % 4 == 0;
    a.settings.viewTra[std::size_t(n)].peso = 2 * n;
    a.settings.viewTra[std::size_t(n)].selected = n % 5 == 0;
  }
  for (int h = 0; h < kHouseCount; ++h) {
    s.cusps[0][std::size_t(h)].selected = h % 2 == 1;
    s.cusps[1][std::size_t(h)].selected = h < 4;
  }
  for (int k = 0; k < kAspectKindCount; ++k) s.kinds[std::size_t(k)] = k % 3 == 1;
  a.settings.matDig = rulershipMatrix(0);  // "Clásica"
  // One cell is changed on top of matrix 0, so the matrix restored must be this exact one.
  a.settings.matDig[kPriapoV][11] = 3;
  a.settings.data.OrbConj50 = false;
  a.settings.data.OrbConjPlaOcu = false;
  a.settings.data.OrbConjCusp = false;
  // Each value depends on the entry's kind, so entries can be told apart: kind 18 gets orb 2.25 +
  // 18 = 20.25, which the round-trip test checks.
  for (TAspectSet* set : {&a.settings.aspNat, &a.settings.aspDin, &a.settings.aspNatDin})
    for (TSetupAspecto& e : *set) {
      e.colour = 1000 + e.kind;
      e.width = 3;
      e.peso = 7 + e.kind;
      e.orb = 2.25 + e.kind;
    }
}

class Templates : public ::testing::Test {
 protected:
  // The program folder does not exist; the user folders are made under the temporary folder's
  // "docs" and "cfg".
  Templates() : folders(makeFolders("/nowhere", dir.file("docs"), dir.file("cfg"))) {
    createUserFolders(folders);
  }
  std::string path(const std::string& name) const { return folders.userTemplatesDir + name; }

  TTempFolder dir;
  TFolders folders;
};

// The first save uses ',' for decimals, so the restored numbers show that the reader accepts that
// mark.
TEST_F(Templates, ApplySaveApplyRestoresEveryGroup) {
  TTemplateState changed(folders);
  changeEverything(changed);
  ASSERT_TRUE(saveTemplateFile(path("a.tdu"), changed.target(), ','));

  TTemplateState fresh(folders);
  TTemplateTarget t = fresh.target();
  const TTemplateReadResult read =
      applyTemplateFile(path("a.tdu"), t, allTemplateGroups(), folders.templatesDir);
  EXPECT_TRUE(read.fileRead);
  EXPECT_EQ(read.version, "1.65");
  EXPECT_TRUE(read.problems.empty());
  // The counter switches are written but never read back: they keep their values.
  TSettingsKestrane& k = fresh.app.settings.kestrane;
  EXPECT_TRUE(k.ViewCountUnit && k.ViewCountPeso && !k.ViewCountDist);
  // These are set to the flipped values changeEverything gave them, so that the second file can
  // match the first byte for byte.
  k.ViewCountUnit = k.ViewCountPeso = false;
  k.ViewCountDist = true;
  ASSERT_TRUE(saveTemplateFile(path("b.tdu"), fresh.target(), ','));
  // Everything the first state wrote came back: the second file is the same, byte for byte.
  EXPECT_EQ(readBytes(path("a.tdu")), readBytes(path("b.tdu")));

  const TAppState& a = fresh.app;
  EXPECT_EQ(a.radix, changed.app.radix);
  EXPECT_EQ(a.settings.data.IdSysHousesNat, 3);
  EXPECT_EQ(a.settings.data.IdSysHousesDin, 5);
  EXPECT_DOUBLE_EQ(a.dynamicSettings.symbolicKey, 1.5);
  EXPECT_TRUE(a.IntercambiarRx && a.FechaDinaIsNac && a.dynamicSettings.symbolicByHouses);
  EXPECT_EQ(a.settings.matDig, changed.app.settings.matDig);
  EXPECT_EQ(fresh.kinds, changed.kinds);
  for (int rx = 0; rx < 2; ++rx)
    for (int h = 0; h < kHouseCount; ++h)
      EXPECT_EQ(fresh.cusps[rx][h].selected, changed.cusps[rx][h].selected) << rx << " " << h;
  for (int n = 0; n < kItemCount; ++n) {
    EXPECT_EQ(a.settings.viewTra[n].shown, changed.app.settings.viewTra[n].shown);
    EXPECT_EQ(a.settings.viewTra[n].peso, changed.app.settings.viewTra[n].peso);
    EXPECT_EQ(a.settings.viewNat[n].selected, changed.app.settings.viewNat[n].selected);
  }
  // Entry 18's kind is 18, so its orb is 2.25 + 18.
  EXPECT_DOUBLE_EQ(a.settings.aspNatDin[18].orb, 20.25);
  EXPECT_EQ(a.settings.kestrane.NoArmon, changed.app.settings.kestrane.NoArmon);
  EXPECT_EQ(a.settings.kestrane.SignoPorIni, changed.app.settings.kestrane.SignoPorIni);
  // The sector colours are never written, so they stay as they were.
  EXPECT_EQ(a.settings.kestrane.ColorS, TTemplateState(folders).app.settings.kestrane.ColorS);
}

// A few values of each group, to see which groups an application touched.
std::vector<double> probe(TTemplateState& s, int group) {
  // Each group reads values that only that group restores. The function takes a non-const state
  // because it reads the cusp lists and switches by index.
  const TAppState& a = s.app;
  const TSettingsKestrane& k = a.settings.kestrane;
  switch (group) {
    case kTemplateCalc:
      return {double(a.radix[1].IdDina), double(a.radix[0].IdDataCusp),
              a.dynamicSettings.symbolicKey, double(a.IntercambiarRx)};
    case kTemplateItemsCusp:
      return {double(k.ViewEjesNat), double(k.IdHorizonte), double(a.settings.viewNat[12].shown),
              double(a.settings.viewTra[5].peso)};
    case kTemplateVisualiza:
      return {double(k.SignoPorIni), double(k.ViewDeca), double(k.ColorDraw),
              double(k.ViewCircleRx2)};
    case kTemplateAspectos:
      return {double(k.SortListAsp), double(k.ViewAspDrawDin), a.settings.aspNat[0].orb,
              double(a.settings.aspDin[4].colour)};
    case kTemplateMatDig:
      return {double(a.settings.matDig[kPriapoV][11]), double(a.settings.matDig[kUrano][10]),
              double(a.settings.data.OrbConj50)};
    case kTemplateAspectosSel:
      return {double(a.settings.viewNat[2].selected), double(a.settings.viewTra[5].selected),
              double(s.cusps[1][2].selected), double(s.kinds[1])};
    case kTemplateHeptagramas:
      return {double(k.PorHSCin), double(k.ColorHPolo), double(k.FSHCro)};
    case kTemplateArmo:
      return {double(k.NoArmon), double(k.ColorFiguras), double(k.ViewArmonAsp)};
  }
  return {};
}

// Each pass leaves one group out. That group's probe must match a state never touched, and every
// other group's must match the saved one.
TEST_F(Templates, EachUntickedGroupIsLeftAsItWas) {
  TTemplateState changed(folders);
  changeEverything(changed);
  ASSERT_TRUE(saveTemplateFile(path("a.tdu"), changed.target(), '.'));
  for (int off = 0; off < kTemplateGroupCount; ++off) {
    TTemplateState fresh(folders);
    TTemplateState untouched(folders);
    TTemplateGroups groups = allTemplateGroups();
    groups[std::size_t(off)] = false;
    TTemplateTarget t = fresh.target();
    applyTemplateFile(path("a.tdu"), t, groups, folders.templatesDir);
    for (int g = 0; g < kTemplateGroupCount; ++g) {
      const auto expected = g == off ? probe(untouched, g) : probe(changed, g);
      EXPECT_EQ(probe(fresh, g), expected) << "unticked " << off << ", group " << g;
    }
    // Read whatever the boxes say.
    EXPECT_EQ(fresh.app.settings.kestrane.anchoHist, changed.app.settings.kestrane.anchoHist);
  }
}

// The file has only Version and one Data key. Every other group falls back to its read defaults
// and overwrites the changed values, except the fields that keep their current value.
TEST_F(Templates, AbsentKeysTakeTheirReadDefaults) {
  TTemplateState s(folders);
  changeEverything(s);
  writeBytes(path("solo.tdu"), "[Data]\r\nVersion=1.65\r\nItem1Data0=1\r\n");
  TTemplateTarget t = s.target();
  applyTemplateFile(path("solo.tdu"), t, allTemplateGroups(), folders.templatesDir);
  const TSettingsKestrane& k = s.app.settings.kestrane;
  // The harmonic options go back to their fixed values.
  EXPECT_EQ(
      (std::vector<int>{k.NoArmon, k.PorArmon, k.ArmonOrbe, k.ColorArmon, k.ArmonPtoWidth,
                        k.ArmonLineWidth, k.ViewArmonOrbe, k.ViewArmonLine, k.ViewLinePosArmon,
                        k.ViewArmonAsp, k.ViewArmonPto, k.ColorFiguras, k.FigurasLineWidth}),
      (std::vector<int>{4, 86, 5, 8421376, 5, 2, 1, 1, 1, 0, 1, 8388736, 5}));
  // Without Item0Data4 Radix 1 is direct; the other "cur" fields keep their values.
  EXPECT_EQ(s.app.radix[0].DirDina, kDirecta);
  EXPECT_EQ(s.app.radix[1].DirDina, kDirecta);
  EXPECT_EQ(s.app.radix[0].IdDina, kDinSecundariaAS);
  EXPECT_EQ(s.app.radix[1].IdData, 1);
  EXPECT_FALSE(s.app.IntercambiarRx);
  EXPECT_FALSE(s.app.FechaDinaIsNac);
  EXPECT_DOUBLE_EQ(s.app.dynamicSettings.symbolicKey, 1.0);
  EXPECT_TRUE(s.app.dynamicSettings.symbolicByHouses);  // cur
  // Every dignity cell absent reads 0; every item shown; no selection, no aspect kind.
  for (const auto& row : s.app.settings.matDig)
    for (int cell : row) EXPECT_EQ(cell, 0);
  for (const TView& v : s.app.settings.viewNat) EXPECT_TRUE(v.shown && !v.selected);
  EXPECT_EQ(s.kinds, TAspectKindSwitches{});
  EXPECT_EQ(k.ViewDescItems, 0);
  EXPECT_EQ(k.SignoPorIni, 92);
}

// The template has no aspect sections, so each set is read from its .dat file in the examples
// folder; the .dat file that is missing is named in the problems.
TEST_F(Templates, AspectSetsComeFromTheDatFilesWhenTheTemplateHasNone) {
  writeBytes(folders.templatesDir + "DataAspNat.dat", "[DataAspNat]\r\nAsp0_Orbe=9\r\n");
  writeBytes(folders.templatesDir + "DataAspDin.dat", "[DataAspDin]\r\nAsp0_Orbe=4\r\n");
  writeBytes(path("sin.tdu"), "[Data]\r\nVersion=1.65\r\n");
  TTemplateState s(folders);
  TTemplateTarget t = s.target();
  const auto read =
      applyTemplateFile(path("sin.tdu"), t, allTemplateGroups(), folders.templatesDir);
  EXPECT_EQ(s.app.settings.aspNat[0].orb, 9.0);
  EXPECT_EQ(s.app.settings.aspDin[0].orb, 4.0);
  ASSERT_EQ(read.problems.size(), 1u);  // DataAspNatDin.dat is missing
  EXPECT_NE(read.problems[0].find("DataAspNatDin.dat"), std::string::npos);
}

// The speed is always written with two decimals, and the orb with as few as it needs. For example,
// 2.0 and 8.0 give "2,00" and "8", and 0.333 is cut to "0.33".
TEST_F(Templates, DecimalRulesOfSpeedAndOrbs) {
  struct Case {
    char mark;
    double speed;
    double orb;
    const char* speedText;
    const char* orbText;
  };
  for (const Case& c :
       {Case{',', 1.5, 2.5, "1,50", "2,5"}, Case{'.', 1.5, 2.5, "1.50", "2.5"},
        Case{',', 2.0, 8.0, "2,00", "8"}, Case{'.', 0.333, 1.125, "0.33", "1.125"}}) {
    TTemplateState s(folders);
    s.app.dynamicSettings.symbolicKey = c.speed;
    s.app.settings.aspNatDin[3].orb = c.orb;
    ASSERT_TRUE(saveTemplateFile(path("d.tdu"), s.target(), c.mark));
    TIniFile ini;
    ASSERT_TRUE(ini.load(path("d.tdu")));
    EXPECT_EQ(ini.readString("Data", "VelocidadProgresion", ""), c.speedText);
    EXPECT_EQ(ini.readString("DataAspNatDin", "Asp3_Orbe", ""), c.orbText);
  }
  // Written with one mark, read on a machine of the other.
  for (const char* text : {"1,50", "1.50"}) {
    // The second character of the speed text tells which mark that file uses, and the orb is
    // written with the same one.
    writeBytes(path("e.tdu"), std::string("[Data]\r\nVelocidadProgresion=") + text +
                                  "\r\n[DataAspDin]\r\nAsp0_Width=2\r\n[DataAspNat]\r\n"
                                  "Asp2_Orbe=" +
                                  (text[1] == ',' ? "3,25" : "3.25") + "\r\n");
    TTemplateState s(folders);
    TTemplateTarget t = s.target();
    applyTemplateFile(path("e.tdu"), t, allTemplateGroups(), folders.templatesDir);
    EXPECT_DOUBLE_EQ(s.app.dynamicSettings.symbolicKey, 1.5) << text;
    EXPECT_DOUBLE_EQ(s.app.settings.aspNat[2].orb, 3.25) << text;
  }
}

// A stale "valmatdig_0_0" left in the file is dropped on save because that cell is 0. Reading the
// file back, absent cells read 0, so the matrix comes back equal.
TEST_F(Templates, DignityCellsBelowOneAreNotWritten) {
  TTemplateState s(folders);
  s.app.settings.matDig[kSol][0] = 0;
  writeBytes(path("m.tdu"), "[MatDig]\r\nvalmatdig_0_0=3\r\nvalmatdig_1_1=2\r\n");
  ASSERT_TRUE(saveTemplateFile(path("m.tdu"), s.target(), '.'));
  TIniFile ini;
  ASSERT_TRUE(ini.load(path("m.tdu")));
  EXPECT_FALSE(ini.hasKey("MatDig", "valmatdig_0_0"));
  EXPECT_EQ(ini.hasKey("MatDig", "valmatdig_1_1"), s.app.settings.matDig[1][1] >= 1);
  TTemplateState back(folders);
  TTemplateTarget t = back.target();
  applyTemplateFile(path("m.tdu"), t, allTemplateGroups(), folders.templatesDir);
  EXPECT_EQ(back.app.settings.matDig, s.app.settings.matDig);
}

// A key unknown to this version survives a save. The selection and aspect-kind sections are
// rewritten whole, leaving exactly one key per aspect kind.
TEST_F(Templates, SavingKeepsKeysOfOtherVersionsAndErasesOldSelections) {
  writeBytes(path("o.tdu"),
             "[Data]\r\nOtraClave=7\r\n[SelectAPNat]\r\n99*1=1\r\n[AspectosDef]\r\n40=1\r\n");
  TTemplateState s(folders);
  ASSERT_TRUE(saveTemplateFile(path("o.tdu"), s.target(), '.'));
  TIniFile ini;
  ASSERT_TRUE(ini.load(path("o.tdu")));
  EXPECT_EQ(ini.readString("Data", "OtraClave", ""), "7");
  EXPECT_FALSE(ini.hasKey("SelectAPNat", "99*1"));
  EXPECT_FALSE(ini.hasKey("AspectosDef", "40"));
  EXPECT_EQ(ini.keyNames("AspectosDef").size(), std::size_t(kAspectKindCount));
}

// The .dat file and the text file are never listed. With the last argument true the 1.64 example
// is left out, while the user folder keeps the 1.64 "prueba" but hides "901 prueba".
TEST_F(Templates, ListingNeverDeletesAndHidesOnlyMarkedFiles) {
  const std::string ex = folders.templatesDir;
  const std::string us = folders.userTemplatesDir;
  const std::vector<std::pair<std::string, std::string>> files = {
      {ex + "Viejo.tdd", "[Data]\r\nVersion=1.64\r\n"},
      {ex + "Actual.tdd", "[Data]\r\nVersion=1.65\r\n"},
      {ex + "DataAspNat.dat", "[DataAspNat]\r\n"},
      {us + "901 prueba.tdu", "[Data]\r\nVersion=1.64\r\n"},
      {us + "prueba.tdu", "[Data]\r\nVersion=1.64\r\n"},
      {us + "950 nueva.tdu", "[Data]\r\nVersion=1.65\r\n"},
      {us + "Nacimiento.tdu", "[Data]\r\nVersion=1.65\r\nFechaDinaIsNac=1\r\n"},
      {us + "89x.tdu", "[Data]\r\n"},
      {us + "notas.txt", "no es una plantilla"},
  };
  for (const auto& [file, bytes] : files) writeBytes(file, bytes);

  auto names = [](const std::vector<TTemplateEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
  };
  // Running the listing twice gives the same result, showing that the first pass removed and
  // changed nothing.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(names(listTemplates(ex, ".tdd", "", true)), std::vector<std::string>{"Actual"});
    // The order follows the name without its "* " mark: "Nacimiento" sorts between the digits and
    // "prueba".
    EXPECT_EQ(names(listTemplates(us, ".tdu", "", false)),
              (std::vector<std::string>{"89x", "950 nueva", "* Nacimiento", "prueba"}));
  }
  // The filter ignores case, and "?" stands for any one character; a folder that does not exist
  // lists nothing.
  EXPECT_EQ(names(listTemplates(us, ".tdu", "PRU", false)), std::vector<std::string>{"prueba"});
  EXPECT_EQ(names(listTemplates(us, ".tdu", "9?0", false)), std::vector<std::string>{"950 nueva"});
  EXPECT_TRUE(listTemplates(us + "missing/", ".tdu", "", false).empty());
  // Every file is still there, unchanged.
  for (const auto& [file, bytes] : files) EXPECT_EQ(readBytes(file), bytes) << file;
}

// Masks ignore case, even with an accent in the name, but the extension must still match.
// templateNameOf and templatePath drop the "* " mark. Valid names may have spaces, accents and an
// inner dot, but no slash, backslash or tab, and may not be empty, "." or "..".
TEST(TemplateNames, MasksNamesAndPaths) {
  EXPECT_TRUE(matchesMask("Tránsitos.tdd", "*TR*.TDD"));
  EXPECT_FALSE(matchesMask("Tránsitos.tdu", "*tr*.tdd"));
  EXPECT_TRUE(matchesMask("a.tdu", "**.tdu"));
  EXPECT_EQ(templateNameOf("* Nacimiento"), "Nacimiento");
  EXPECT_EQ(templateNameOf("Rueda"), "Rueda");
  EXPECT_EQ(templatePath("/p/", "* Nac", ".tdu"), "/p/Nac.tdu");
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "tab\there"})
    EXPECT_FALSE(validTemplateName(bad)) << bad;
  for (const char* good : {"Copia Rueda", "901 prueba", "Tránsitos 2026", "a.b"})
    EXPECT_TRUE(validTemplateName(good)) << good;
}

TEST(ShippedTemplates, AreCurrentAndTheEverydayWheelIsClean) {
  TTempFolder dir;
  const TFolders folders =
      makeFolders(std::string(MORVELT_SOURCE_DIR) + "/data", dir.file("docs"), dir.file("cfg"));
  createUserFolders(folders);
  // The second call copies nothing because every shipped template is already there.
  const int copied = copyMissingExampleTemplates(folders);
  EXPECT_GE(copied, 2);
  EXPECT_EQ(copyMissingExampleTemplates(folders), 0);
  const auto listed = listTemplates(folders.templatesDir, ".tdd", "", true);
  EXPECT_EQ(int(listed.size()), copied);  // every shipped template is of this version

  TTemplateState s(folders);
  TTemplateTarget t = s.target();
  // The everyday wheel shows exactly ten natal items, items 0 to kPluton, plus the natal axes. It
  // turns on aspect kinds 0, 4, 6, 8 and 12 and carries the default rulership matrix.
  applyTemplateFile(folders.templatesDir + "Rueda diaria.tdd", t, allTemplateGroups(),
                    folders.templatesDir);
  int shown = 0;
  for (int n = 0; n < kItemCount; ++n) shown += s.app.settings.viewNat[n].shown ? 1 : 0;
  EXPECT_EQ(shown, 10);
  for (int n = 0; n <= kPluton; ++n) EXPECT_TRUE(s.app.settings.viewNat[n].shown) << n;
  EXPECT_TRUE(s.app.settings.kestrane.ViewEjesNat);
  for (int k = 0; k < kAspectKindCount; ++k)
    EXPECT_EQ(s.kinds[k], k == 0 || k == 4 || k == 6 || k == 8 || k == 12) << k;
  EXPECT_EQ(s.app.settings.matDig, rulershipMatrix(kDefaultRulershipSystem));

  TTemplateState tr(folders);
  TTemplateTarget tt = tr.target();
  applyTemplateFile(folders.templatesDir + "Tránsitos.tdd", tt, allTemplateGroups(),
                    folders.templatesDir);
  EXPECT_EQ(tr.app.radix[1].IdData, 0);
  EXPECT_TRUE(tr.app.settings.kestrane.ViewAspDrawNatDin);
  EXPECT_TRUE(tr.app.settings.viewTra[kPluton].shown);
}

}  // namespace
}  // namespace morvelt
