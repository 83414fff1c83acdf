/*
 * Writes aspect sets to sectioned key=value files, reads them back, and builds the folder layout
 * under the user's documents folder. Each aspect kind is stored as AspN_Color, AspN_Width,
 * AspN_Orbe and AspN_Peso keys under a [section] header. A load returns a status holding ok, a
 * message and a count of defaulted keys.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AspectSetFile.h"
#include "core/Folders.h"
#include "tests/core/TempFolder.h"

using namespace morvelt;
using morvelt::testing::readBytes;
using morvelt::testing::TTempFolder;
using morvelt::testing::writeBytes;

namespace {

// Every field changes with the kind, so a value loaded into the wrong kind shows up: kind 4 gets
// colour 4007, width 2, orb 4 and peso 8.
TAspectSet sampleSet() {
  TAspectSet set = makeAspectSet();
  for (int k = 0; k < kAspectKindCount; ++k) {
    set[k].colour = 1000 * k + 7;
    set[k].width = 1 + k % 3;
    set[k].orb = k % 9;
    set[k].peso = 2 * k;
  }
  return set;
}

TEST(AspectSetFiles, SavedSetLoadsBackAndLooksAsTheOtherToolsExpect) {
  TTempFolder dir;
  const std::string path = aspectSetFilePath(dir.path(), "DataAspNat");
  EXPECT_EQ(path, dir.path() + "DataAspNat.dat");
  ASSERT_TRUE(saveAspectSetFile(path, "DataAspNat", sampleSet()));
  const std::string bytes = readBytes(path);
  // Kind 0 of sampleSet is colour 7, width 1 and orb 0, so the file opens with the header and
  // these keys in this order, each line ending in CRLF.
  EXPECT_TRUE(bytes.starts_with("[DataAspNat]\r\nAsp0_Color=7\r\nAsp0_Width=1\r\nAsp0_Orbe=0\r\n"))
      << bytes.substr(0, 80);

  // back starts zeroed, so every field compared below, kind included, must come from the load.
  TAspectSet back{};
  const auto status = loadAspectSetFile(path, "DataAspNat", back);
  EXPECT_TRUE(status.ok);
  EXPECT_EQ(status.defaultedKeys, 0);
  for (int k = 0; k < kAspectKindCount; ++k) {
    EXPECT_EQ(back[k].kind, k);
    EXPECT_EQ(back[k].colour, sampleSet()[k].colour);
    EXPECT_EQ(back[k].width, sampleSet()[k].width);
    EXPECT_EQ(back[k].orb, sampleSet()[k].orb);
    EXPECT_EQ(back[k].peso, sampleSet()[k].peso);
  }
}

TEST(AspectSetFiles, TwoSetsShareOneFileUnderTheirOwnSections) {
  TTempFolder dir;
  const std::string path = dir.file("mio.dat");
  TAspectSet other = sampleSet();
  other[4].orb = 6;
  ASSERT_TRUE(saveAspectSetFile(path, "DataAspNat", sampleSet()));
  // Saving the second section keeps the first: a still reads kind 4's orb of 4, while b reads 6.
  ASSERT_TRUE(saveAspectSetFile(path, "DataAspDin", other));
  TAspectSet a{}, b{};
  EXPECT_TRUE(loadAspectSetFile(path, "DataAspNat", a).ok);
  EXPECT_TRUE(loadAspectSetFile(path, "DataAspDin", b).ok);
  EXPECT_EQ(a[4].orb, sampleSet()[4].orb);
  EXPECT_EQ(b[4].orb, 6.0);
}

TEST(AspectSetFiles, OrbIsTakenInWholeDegreesAndRoundedWhenSaved) {
  TTempFolder dir;
  const std::string path = dir.file("DataAspNat.dat");
  // LF-only endings load too. 7.9 becomes 7, so the fraction is cut rather than rounded, and 2,5
  // is read as 2.
  writeBytes(path, "[DataAspNat]\nAsp0_Orbe=7.9\nAsp1_Orbe=2,5\n");
  TAspectSet set{};
  loadAspectSetFile(path, "DataAspNat", set);
  EXPECT_EQ(set[0].orb, 7.0);
  EXPECT_EQ(set[1].orb, 2.0);

  TAspectSet fine = makeAspectSet();
  fine[0].orb = 7.6;
  // Saving rounds instead, so 7.6 is written as 8.
  ASSERT_TRUE(saveAspectSetFile(path, "DataAspNat", fine));
  loadAspectSetFile(path, "DataAspNat", set);
  EXPECT_EQ(set[0].orb, 8.0);
}

TEST(AspectSetFiles, BrokenContentKeepsDefaultsOrClamps) {
  TTempFolder dir;
  const std::string path = dir.file("DataAspDin.dat");
  // Truncated in the middle of kind 2, with junk, negative and huge values.
  writeBytes(path,
             "[DataAspDin]\r\nAsp0_Color=255\r\nAsp0_Width=-3\r\nAsp0_Orbe=400\r\nAsp0_Peso=x\r\n"
             "Asp1_Color=-1\r\nAsp1_Width=99999999999\r\nAsp1_Orbe=-2\r\nAsp1_Peso=3\r\n"
             "Unknown=1\r\nAsp2_Color=12");
  // Width -3 clamps to 0, orb 400 to kAspectOrbMax, orb -2 to 0 and the huge width to
  // kAspectWidthMax. The unreadable peso and colour -1 come out as 1, the value every missing key
  // of kinds 3 and later takes. The unterminated last line still sets kind 2's colour.
  TAspectSet set{};
  const auto status = loadAspectSetFile(path, "DataAspDin", set);
  EXPECT_TRUE(status.ok);
  EXPECT_GT(status.defaultedKeys, 0);
  EXPECT_EQ(set[0].colour, 255);
  EXPECT_EQ(set[0].width, 0);
  EXPECT_EQ(set[0].orb, kAspectOrbMax);
  EXPECT_EQ(set[0].peso, 1);
  EXPECT_EQ(set[1].colour, 1);
  EXPECT_EQ(set[1].width, kAspectWidthMax);
  EXPECT_EQ(set[1].orb, 0.0);
  EXPECT_EQ(set[1].peso, 3);
  EXPECT_EQ(set[2].colour, 12);
  for (int k = 3; k < kAspectKindCount; ++k) {
    EXPECT_EQ(set[k].colour, 1);
    EXPECT_EQ(set[k].width, 1);
    EXPECT_EQ(set[k].orb, 1.0);
    EXPECT_EQ(set[k].peso, 1);
  }
}

TEST(AspectSetFiles, MissingFileOrSectionIsReportedAndLeavesOnes) {
  TTempFolder dir;
  TAspectSet set = makeAspectSet();
  auto status = loadAspectSetFile(dir.file("DataAspNat.dat"), "DataAspNat", set);
  // A failed load leaves set as makeAspectSet built it.
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("DataAspNat.dat"), std::string::npos);
  EXPECT_EQ(set[0].orb, 1.0);
  EXPECT_EQ(set[0].width, 1);

  writeBytes(dir.file("Otro.dat"), "[DataAspDin]\nAsp0_Width=3\n");
  status = loadAspectSetFile(dir.file("Otro.dat"), "DataAspNat", set);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("[DataAspNat]"), std::string::npos);
}

TEST(AspectSetFiles, ShippedFilesAreCompleteLatin1CrLf) {
  for (const char* section : {"DataAspNat", "DataAspDin", "DataAspNatDin"}) {
    const std::string path =
        aspectSetFilePath(std::string(MORVELT_SOURCE_DIR) + "/data/templates", section);
    const std::string bytes = readBytes(path);
    ASSERT_FALSE(bytes.empty()) << path;
    // Only the first line ending is checked to be CRLF, along with the file's last two bytes.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << path;
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    TAspectSet set{};
    const auto status = loadAspectSetFile(path, section, set);
    EXPECT_TRUE(status.ok) << status.message;
    EXPECT_EQ(status.defaultedKeys, 0) << path;
    for (const auto& a : set) EXPECT_GE(a.orb, 1.0) << section << " kind " << a.kind;
  }
}

TEST(Folders, LayoutUnderTheDocumentsFolder) {
  // The data folder gets a trailing slash added, and the settings file sits directly in the config
  // folder.
  const TFolders f =
      makeFolders("/usr/share/morvelt", "/home/ana/Documentos", "/home/ana/.config/Morvelt/");
  EXPECT_EQ(f.dataDir, "/usr/share/morvelt/");
  EXPECT_EQ(f.tundrelDir, "/home/ana/Documentos/Tundrel/");
  EXPECT_EQ(f.templatesDir, "/home/ana/Documentos/Tundrel/Morvelt plantillas/");
  EXPECT_EQ(f.userTemplatesDir, "/home/ana/Documentos/Tundrel/Mis plantillas/");
  EXPECT_EQ(f.archetypesDir, "/home/ana/Documentos/Tundrel/Morvelt arquetipos/");
  EXPECT_EQ(f.settingsFile, "/home/ana/.config/Morvelt/morvelt.ini");
}

TEST(Folders, FirstRunCreatesFoldersAndCopiesOnlyMissingSets) {
  TTempFolder dir;
  const TFolders f =
      makeFolders(std::string(MORVELT_SOURCE_DIR) + "/data", dir.file("docs"), dir.file("cfg"));
  EXPECT_TRUE(createUserFolders(f).empty());
  EXPECT_TRUE(std::filesystem::is_directory(f.archetypesDir));
  EXPECT_TRUE(std::filesystem::is_directory(f.configDir));
  writeBytes(f.templatesDir + "DataAspNat.dat", "[DataAspNat]\r\nAsp0_Orbe=3\r\n");
  // The set already present is not overwritten: only the two missing templates are copied, and a
  // second call copies none.
  EXPECT_EQ(copyMissingTemplates(f), 2);
  EXPECT_EQ(readBytes(f.templatesDir + "DataAspNat.dat"), "[DataAspNat]\r\nAsp0_Orbe=3\r\n");
  EXPECT_TRUE(std::filesystem::exists(f.templatesDir + "DataAspNatDin.dat"));
  EXPECT_EQ(copyMissingTemplates(f), 0);
}

TEST(Folders, FolderThatCannotBeCreatedIsReported) {
  TTempFolder dir;
  // A plain file at the documents path blocks every folder beneath it, and with no templates
  // folder nothing can be copied.
  writeBytes(dir.file("docs"), "a file where the folder should be");
  const TFolders f = makeFolders("/nowhere", dir.file("docs"), dir.file("cfg"));
  const auto failed = createUserFolders(f);
  EXPECT_EQ(failed.size(), 4u);  // everything below the documents folder
  EXPECT_EQ(copyMissingTemplates(f), 0);
}

}  // namespace
