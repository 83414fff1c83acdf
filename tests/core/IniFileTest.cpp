/*
 * Tests the ini reader and writer and the temporary-file replacement used by every writer. Parsing
 * accepts any line ending, case, blanks, Latin-1 or UTF-8 and junk lines. Typed reads fall back to
 * the caller's default. Writing gives CR LF lines in first-write order, keeps the file's spelling
 * of names, and uses a single-byte page unless some text needs UTF-8. Saving writes a temporary
 * file beside the target, so the tests check that the old file survives a failure, that links stay
 * links and that old leftovers are removed. Loading refuses files that cannot be ini text and
 * gives a reason that names the path.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "core/AtomicFile.h"
#include "core/IniFile.h"
#include "core/IniFileCheck.h"
#include "core/Latin1.h"
#include "core/WriteTarget.h"
#include "tests/core/TempFolder.h"

using namespace morvelt;
using morvelt::testing::readBytes;
using morvelt::testing::runWithoutWriteAccess;
using morvelt::testing::TTempFolder;
using morvelt::testing::writeBytes;

namespace {

// One tolerance case. It holds the raw file bytes, the section and key to ask for, and the
// expected value; nullopt means the key must be absent. The name becomes the gtest suffix.
struct ParseCase {
  const char* name;
  std::string bytes;
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

class IniParsing : public ::testing::TestWithParam<ParseCase> {};

// Each case parses its bytes alone and asks for one value, so a failure points at a single
// tolerance rule.
TEST_P(IniParsing, FindsTheValue) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(TIniFile::parse(c.bytes).value(c.section, c.key), c.expected);
}

// The lambda at the end turns each case's name into its test name, so names must be unique and use
// only letters, digits and underscores. LoneCr shows that a bare CR ends a line.
// FirstOfRepeatedKeyWins and RepeatedSectionMerged together show that a second [A] adds its keys
// to the first one, while a repeated key keeps its first value.
INSTANTIATE_TEST_SUITE_P(
    Tolerance, IniParsing,
    ::testing::Values(
        ParseCase{"CrLf", "[Data]\r\nTZ=2\r\nAboutUser=x\r\n", "Data", "AboutUser", "x"},
        ParseCase{"LfOnly", "[Data]\nTZ=2\nAboutUser=x\n", "Data", "AboutUser", "x"},
        ParseCase{"LoneCr", "[Data]\rTZ=2\rAboutUser=x\r", "Data", "AboutUser", "x"},
        ParseCase{"NoFinalLineEnd", "[Data]\r\nAboutUser=last", "Data", "AboutUser", "last"},
        ParseCase{"BlanksAroundKeyAndValue", "[ Data ]\n  AboutUser =  a b  \n", "Data",
                  "AboutUser", "a b"},
        ParseCase{"SectionAnyCase", "[DATA]\nAboutUser=x\n", "data", "AboutUser", "x"},
        ParseCase{"KeyAnyCase", "[Data]\nABOUTUSER=x\n", "Data", "aboutuser", "x"},
        ParseCase{"EmptyValue", "[Data]\nAboutUser=\n", "Data", "AboutUser", ""},
        ParseCase{"EqualsInValue", "[Data]\nAboutUser=a=b\n", "Data", "AboutUser", "a=b"},
        ParseCase{"Latin1Input", "[Data]\nAboutUser=Mu\xF1oz\n", "Data", "AboutUser",
                  "Mu\xC3\xB1oz"},
        ParseCase{"Utf8Input", "[Data]\nAboutUser=Mu\xC3\xB1oz\n", "Data", "AboutUser",
                  "Mu\xC3\xB1oz"},
        ParseCase{"Utf8WithBom", "\xEF\xBB\xBF[Data]\nAboutUser=x\n", "Data", "AboutUser", "x"},
        ParseCase{"FirstOfRepeatedKeyWins", "[Data]\nTZ=1\nTZ=2\n", "Data", "TZ", "1"},
        ParseCase{"RepeatedSectionMerged", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "A", "z", "3"},
        ParseCase{"KeyOutsideSectionIgnored", "TZ=5\n[Data]\n", "Data", "TZ", std::nullopt},
        ParseCase{"CommentsAndJunkSkipped", "; note\n[Data]\njunk line\n#x=1\nTZ=3\n", "Data", "TZ",
                  "3"},
        ParseCase{"UnclosedSectionIgnored", "[Data\nTZ=3\n", "Data", "TZ", std::nullopt},
        ParseCase{"Empty", "", "Data", "TZ", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a value that is wholly of the asked type counts. 5.5 is not an integer, an empty value is
// not zero, nan is refused as a float, and 1x is not true on the strength of its leading 1.
TEST(IniTypedReads, WrongTypesGiveTheDefault) {
  const auto ini = TIniFile::parse(
      "[S]\nint=abc\nint2=5.5\nint3=\nfloat=1.2.3\nfloat2=nan\nbool=maybe\nbool2=1x\n");
  EXPECT_EQ(ini.readInteger("S", "int", 7), 7);
  EXPECT_EQ(ini.readInteger("S", "int2", 7), 7);
  EXPECT_EQ(ini.readInteger("S", "int3", 7), 7);
  EXPECT_EQ(ini.readInteger("S", "absent", 7), 7);
  EXPECT_EQ(ini.readFloat("S", "float", 2.5), 2.5);
  EXPECT_EQ(ini.readFloat("S", "float2", 2.5), 2.5);
  EXPECT_TRUE(ini.readBool("S", "bool", true));
  EXPECT_FALSE(ini.readBool("S", "bool2", false));
}

// Integers take a sign or a $ or 0x hex prefix, so $FF gives 255 and 0x10 gives 16. Floats accept
// comma or dot and an exponent. Booleans accept 2 and 0 as well as true and FALSE in any case.
TEST(IniTypedReads, NumbersInEveryAcceptedForm) {
  const auto ini = TIniFile::parse(
      "[S]\na=-12\nb=+7\nc=$FF\nd=0x10\ne=99999999999999\nf=-99999999999999999999\n"
      "g=3,25\nh=3.25\ni=-0,5\nj=1e3\nk=2\nl=0\nm=true\nn=FALSE\n");
  EXPECT_EQ(ini.readInteger("S", "a", 0), -12);
  EXPECT_EQ(ini.readInteger("S", "b", 0), 7);
  EXPECT_EQ(ini.readInteger("S", "c", 0), 255);
  EXPECT_EQ(ini.readInteger("S", "d", 0), 16);
  // Far out of range saturates, so a caller's clamp still sees which side it was on.
  EXPECT_EQ(ini.readInteger("S", "e", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(ini.readInteger("S", "f", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(ini.readFloat("S", "g", 0), 3.25);
  EXPECT_EQ(ini.readFloat("S", "h", 0), 3.25);
  EXPECT_EQ(ini.readFloat("S", "i", 0), -0.5);
  EXPECT_EQ(ini.readFloat("S", "j", 0), 1000.0);
  EXPECT_TRUE(ini.readBool("S", "k", false));
  EXPECT_FALSE(ini.readBool("S", "l", true));
  EXPECT_TRUE(ini.readBool("S", "m", false));
  EXPECT_FALSE(ini.readBool("S", "n", true));
}

TEST(IniWriting, StrictLatin1CrLfWithKeysInOrder) {
  TIniFile ini;
  ini.writeString("Data", "AboutUser", "Peña");
  ini.writeInteger("Data", "IdLanguage", 3);
  ini.writeBool("View", "Edad", true);
  ini.writeFloat("Data", "TZ", -3.5);
  ini.writeInteger("data", "IDLANGUAGE", 4);  // replaced in place, spelling of the file kept
  // Sections come out in order of first write with a blank line between them. Keys keep their
  // order of first write, so TZ follows IdLanguage even after IdLanguage is rewritten. The last
  // line ends in CR LF with no blank line after it.
  EXPECT_EQ(ini.toBytes(),
            "[Data]\r\nAboutUser=Pe\xF1"
            "a\r\nIdLanguage=4\r\nTZ=-3.5\r\n\r\n[View]\r\nEdad=1\r\n");
  EXPECT_EQ(ini.keyNames("Data"), (std::vector<std::string>{"AboutUser", "IdLanguage", "TZ"}));
}

TEST(IniWriting, DecimalMarkOfTheLocale) {
  TIniFile ini;
  // setDecimalMark changes only what writeFloat prints. The reparse still gets 0.1 because
  // readFloat accepts a comma as well as a dot.
  ini.setDecimalMark(',');
  ini.writeFloat("S", "x", 0.1);
  EXPECT_EQ(ini.value("S", "x"), "0,1");
  EXPECT_EQ(TIniFile::parse(ini.toBytes()).readFloat("S", "x", 0), 0.1);
}

TEST(IniWriting, FloatsComeBackExactly) {
  // Each value must compare equal after formatFloat then parseFloat with either mark, which covers
  // 1/3, 1e-7 and 1e300. formatFloat must therefore print enough digits to pin the double down.
  for (double v : {0.1, 1.0 / 3.0, -14.0, 1e-7, 123456.789, 5.0, -0.0, 1e300}) {
    for (char mark : {'.', ','}) {
      const auto text = TIniFile::formatFloat(v, mark);
      EXPECT_EQ(TIniFile::parseFloat(text), v) << text;
    }
  }
}

TEST(IniWriting, LineBreaksInsideValuesDoNotSplitTheLine) {
  TIniFile ini;
  ini.writeString("S", "k", "a\r\nb");
  const auto back = TIniFile::parse(ini.toBytes());
  // CR and LF each become a space, so "a\r\nb" comes back as "a" plus two spaces plus "b". The
  // value stays on one line, and reparsing finds a single key rather than a stray line.
  EXPECT_EQ(back.value("S", "k"), "a  b");
  EXPECT_EQ(back.keyNames("S").size(), 1u);
}

TEST(IniWriting, DeleteKeyAndSection) {
  auto ini = TIniFile::parse("[A]\nx=1\ny=2\n[B]\nz=3\n");
  // Names match case-insensitively. The second delete of x finds nothing and returns false, and a
  // missing section also returns false.
  EXPECT_TRUE(ini.deleteKey("a", "X"));
  EXPECT_FALSE(ini.deleteKey("A", "x"));
  EXPECT_FALSE(ini.deleteKey("Nope", "x"));
  ini.eraseSection("b");
  // eraseSection also ignores case. Only [A] with y is left, written in CR LF form.
  EXPECT_EQ(ini.toBytes(), "[A]\r\ny=2\r\n");
}

TEST(Latin1, AccentedTextSurvivesAFileRoundTrip) {
  TTempFolder dir;
  // The text mixes Latin-1 letters with œ, € and an en dash. The checks below expect all of them
  // as single bytes in the 0x80 to 0x9F range, so the file is not UTF-8 and load must map those
  // bytes back to the same characters.
  const std::string text = "Júpiter, Plutón, Géminis, Nœud Sud, 5 € – ¿Sí? ÀÉÎÕÜ ñç";
  TIniFile ini;
  ini.writeString("Data", "AboutUser", text);
  ASSERT_TRUE(ini.save(dir.file("a.ini")));
  const std::string bytes = readBytes(dir.file("a.ini"));
  EXPECT_FALSE(isValidUtf8(bytes)) << "the file must be Latin-1, not UTF-8";
  EXPECT_NE(bytes.find("J\xFApiter"), std::string::npos);
  EXPECT_NE(bytes.find("N\x9C"
                       "ud"),
            std::string::npos);
  EXPECT_NE(bytes.find("5 \x80 \x96"), std::string::npos);
  TIniFile back;
  ASSERT_TRUE(back.load(dir.file("a.ini")));
  EXPECT_EQ(back.value("Data", "AboutUser"), text);
}

TEST(Latin1, TextLatin1CannotHoldMakesTheFileUtf8SoNothingIsLost) {
  TTempFolder dir;
  // A single character the single-byte page cannot hold makes the whole file UTF-8, including
  // Peña. load then has to detect UTF-8, as the Utf8Input case does, so both values come back
  // unchanged.
  const std::string path = "/home/Дмитрий/Documents/Tundrel/Ejemplos.zkd";
  TIniFile ini;
  ini.writeString("Data", "FileZKD", path);
  ini.writeString("Data", "AboutUser", "Peña");
  ASSERT_TRUE(ini.save(dir.file("a.ini")));
  EXPECT_TRUE(isValidUtf8(readBytes(dir.file("a.ini"))));
  TIniFile back;
  ASSERT_TRUE(back.load(dir.file("a.ini")));
  EXPECT_EQ(back.value("Data", "FileZKD"), path);
  EXPECT_EQ(back.value("Data", "AboutUser"), "Peña");
  EXPECT_TRUE(fitsLatin1("Peña € œ"));
  EXPECT_FALSE(fitsLatin1("Дмитрий"));
}

TEST(Latin1, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // utf8ToLatin1 replaces a well-formed character that has no single byte with '?', and passes a
  // truncated sequence through as it is. latin1ToUtf8 carries 0x81 as the code point of equal
  // value, which takes two bytes in UTF-8.
  EXPECT_EQ(utf8ToLatin1("a\xE2\x98\x89z"), "a?z");  // ☉
  EXPECT_EQ(utf8ToLatin1("\xC3"), "\xC3");           // malformed: kept byte for byte
  EXPECT_EQ(latin1ToUtf8("\x81"), "\xC2\x81");
}

TEST(IniSaving, ReplacesTheFileAndLeavesNoTemporaryFiles) {
  TTempFolder dir;
  writeBytes(dir.file("s.ini"), "[Old]\r\nx=1\r\n");
  auto ini = TIniFile::parse("[New]\ny=2\n");
  std::string error;
  ASSERT_TRUE(ini.save(dir.file("s.ini"), &error)) << error;
  EXPECT_EQ(readBytes(dir.file("s.ini")), "[New]\r\ny=2\r\n");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++files;
  }
  // Exactly one entry means the temporary file that save wrote beside s.ini is gone once save
  // returns true.
  EXPECT_EQ(files, 1);
}

TEST(IniSaving, UnwritableFolderKeepsTheOldFileWhole) {
  TTempFolder dir;
  const std::string old = "[Data]\r\nAboutUser=antes\r\n";
  writeBytes(dir.file("s.ini"), old);
  // runWithoutWriteAccess runs the lambda while the folder is read-only. The lambda returns true
  // only if save fails and also fills error. Afterwards the old bytes must still be there in full.
  const bool saved = runWithoutWriteAccess(dir.path(), [&] {
    std::string error;
    const bool ok = TIniFile::parse("[Data]\nAboutUser=despues\n").save(dir.file("s.ini"), &error);
    return !ok && !error.empty();
  });
  EXPECT_TRUE(saved) << "save must fail with a reason";
  EXPECT_EQ(readBytes(dir.file("s.ini")), old);
}

TEST(IniSaving, MissingFolderFails) {
  TTempFolder dir;
  std::string error;
  EXPECT_FALSE(TIniFile::parse("[A]\nx=1\n").save(dir.file("no/such/s.ini"), &error));
  // The message must contain the file name so the user can tell which save failed.
  EXPECT_NE(error.find("s.ini"), std::string::npos);
}

// Settings kept in a dotfiles folder: the link stays a link and its target gets the new text.
TEST(IniSaving, ThroughASymbolicLinkTheTargetIsReplacedAndTheLinkKept) {
  TTempFolder dir;
  std::filesystem::create_directory(dir.file("dotfiles"));
  writeBytes(dir.file("dotfiles/morvelt.ini"), "[Old]\r\nx=1\r\n");
  std::filesystem::create_symlink("dotfiles/morvelt.ini", dir.file("morvelt.ini"));
  std::string error;
  // save follows the link. The target in dotfiles gets the new bytes, and morvelt.ini is still a
  // symlink rather than a regular file put over it.
  ASSERT_TRUE(TIniFile::parse("[New]\ny=2\n").save(dir.file("morvelt.ini"), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("morvelt.ini")));
  EXPECT_EQ(readBytes(dir.file("dotfiles/morvelt.ini")), "[New]\r\ny=2\r\n");
}

// Only old temporary files of this very file go; anything else in the folder stays.
TEST(IniSaving, StaleTemporaryFilesOfAnInterruptedSaveAreRemoved) {
  TTempFolder dir;
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Stale names are the target's name with a leading dot, then a dot and six letters or digits,
  // optionally after tmp-, all an hour old.
  const std::vector<std::string> stale{".morvelt.ini.a1B2c3", ".morvelt.ini.tmp-Zz9Yy8"};
  // Each kept name breaks one rule. young1 has a current time stamp, toolong7 has seven
  // characters, the third belongs to another target, the fourth is the target itself, and a-b_c3
  // has characters other than letters and digits.
  const std::vector<std::string> kept{".morvelt.ini.young1", ".morvelt.ini.toolong7",
                                      ".otro.ini.a1B2c3", "morvelt.ini", ".morvelt.ini.a-b_c3"};
  for (const auto& name : stale) writeBytes(dir.file(name), "x");
  for (const auto& name : kept) writeBytes(dir.file(name), "x");
  for (const auto& name : stale) std::filesystem::last_write_time(dir.file(name), old);
  for (const auto& name : kept)
    if (name != ".morvelt.ini.young1") std::filesystem::last_write_time(dir.file(name), old);
  // A folder with a matching name and age is not a file, so it must stay.
  std::filesystem::create_directory(dir.file(".morvelt.ini.dir123"));
  std::filesystem::last_write_time(dir.file(".morvelt.ini.dir123"), old);

  // The return value counts only the files removed, here the two stale ones.
  EXPECT_EQ(removeStaleTempFiles(dir.file("morvelt.ini")), 2);
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
  EXPECT_TRUE(std::filesystem::exists(dir.file(".morvelt.ini.dir123")));
}

// Every writer of the program replaces its file through a temporary one beside it. A run killed
// half-way (a daily contact file of 58 MB, say) leaves that temporary file behind; the next write
// of the same file removes it, as the settings' start-up does, unless it is young or a writer
// still holds it locked.
TEST(AtomicFiles, EveryWriterRemovesTheLeftoversOfItsTarget) {
  namespace fs = std::filesystem;
  // Each writer is a label for failure messages plus one way of writing the target. The three
  // cover writing a whole text, copying another file, and filling a temporary from
  // makeTempFileBeside that replaceFile then moves over the target.
  struct TWriter {
    const char* name;
    std::function<bool(const std::string& target, const TTempFolder& dir)> write;
  };
  const TWriter writers[] = {
      {"whole file",
       [](const std::string& t, const TTempFolder&) { return writeFileAtomically(t, "nuevo"); }},
      {"copy",
       [](const std::string& t, const TTempFolder& dir) {
         writeBytes(dir.file("source"), "nuevo");
         return copyFileAtomic(dir.file("source"), t);
       }},
      {"temporary file for a stream or a records file",
       [](const std::string& t, const TTempFolder&) {
         const std::string temp = makeTempFileBeside(t);
         writeBytes(temp, "nuevo");
         return !temp.empty() && replaceFile(temp, t);
       }},
  };
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const TWriter& w : writers) {
    // Each writer gets a fresh folder, so one writer's cleanup cannot hide another's failure to
    // clean.
    TTempFolder dir;
    const std::string target = dir.file("contactos.csv");
    writeBytes(target, "viejo");
    const std::vector<std::string> stale{".contactos.csv.tmp-a1B2c3", ".contactos.csv.Zz9Yy8"};
    for (const auto& name : stale) {
      writeBytes(dir.file(name), std::string(1000, 'x'));
      fs::last_write_time(dir.file(name), old);
    }
    writeBytes(dir.file(".contactos.csv.tmp-young1"), "x");
    // An old file that a running writer holds.
    writeBytes(dir.file(".contactos.csv.tmp-held12"), "x");
    fs::last_write_time(dir.file(".contactos.csv.tmp-held12"), old);
    // lockTempFile on an open descriptor marks the file as in use. Cleanup must skip it even
    // though its age and name make it stale. The descriptor stays open until the checks are done.
    const int held = ::open(dir.file(".contactos.csv.tmp-held12").c_str(), O_RDONLY);
    lockTempFile(held);

    ASSERT_TRUE(w.write(target, dir)) << w.name;
    EXPECT_EQ(readBytes(target), "nuevo") << w.name;
    for (const auto& name : stale)
      EXPECT_FALSE(fs::exists(dir.file(name))) << w.name << " " << name;
    EXPECT_TRUE(fs::exists(dir.file(".contactos.csv.tmp-young1"))) << w.name;
    EXPECT_TRUE(fs::exists(dir.file(".contactos.csv.tmp-held12"))) << w.name;
    ::close(held);
  }
}

// No writer puts a plain file where the system has a device, a pipe or a folder, nor writes
// into a loop of links; what was there stays.
TEST(AtomicFiles, OnlyRegularFilesAreReplaced) {
  namespace fs = std::filesystem;
  TTempFolder dir;
  ::mkfifo(dir.file("pipe").c_str(), 0644);
  fs::create_directory(dir.file("folder"));
  fs::create_symlink(dir.file("loop2"), dir.file("loop1"));
  fs::create_symlink(dir.file("loop1"), dir.file("loop2"));
  // A link to a pipe counts as not regular, so links are followed before a target's kind is
  // judged.
  fs::create_symlink(dir.file("pipe"), dir.file("to-pipe"));
  struct TCase {
    const char* name;
    TTargetKind kind;
  };
  const TCase cases[] = {
      {"pipe", TTargetKind::kNotRegular},    {"folder", TTargetKind::kNotRegular},
      {"to-pipe", TTargetKind::kNotRegular}, {"loop1", TTargetKind::kLinkLoop},
      {"missing/x", TTargetKind::kNoFolder}, {"new", TTargetKind::kWritable}};
  for (const TCase& c : cases) {
    const std::string path = dir.file(c.name);
    EXPECT_EQ(targetKind(path), c.kind) << c.name;
    if (c.kind == TTargetKind::kWritable) continue;
    // symlink_status does not follow links. Comparing it afterwards shows the pipe, folder or link
    // itself was left as it was.
    const auto before = fs::symlink_status(path).type();
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path, "x", &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    // makeTempFileBeside refuses the same targets as writeFileAtomically and returns an empty
    // name.
    EXPECT_TRUE(makeTempFileBeside(path).empty()) << c.name;
    EXPECT_EQ(fs::symlink_status(path).type(), before) << c.name;
  }
  EXPECT_EQ(targetKind(""), TTargetKind::kEmptyName);
}

// A settings file that is no ini file is refused with a reason instead of being read (and, for
// 60 MB, taking a quarter of a minute) or carried into the next save.
TEST(IniLoading, FilesThatCannotBeIniFilesAreRefusedWithAReason) {
  TTempFolder dir;
  std::string garbage;
  for (int i = 0; i < 4000; ++i) garbage += char((i * 7919 + 13) % 256);
  std::string controls;
  for (int i = 0; i < 200; ++i) controls += "\x01[A]\x02x=\x03" + std::to_string(i) + "\n";
  struct TCase {
    const char* name;
    std::string bytes;
    std::uintmax_t size;  // grown to this with zero bytes (sparse), when above the bytes' size
    const char* reason;   // empty: read
  };
  // reason is a fragment of the expected message. The 60 MB case is all zero bytes past its
  // header, yet it must report its size, so size is judged before content. The UTF-16 bytes are
  // built with an explicit length of 16 so that their zero bytes stay in the string. One stray
  // control character is read, while two hundred lines of them are refused.
  const TCase cases[] = {
      {"binary", garbage, 0, "no es un archivo de texto"},
      {"zero bytes", "[Data]\r\nTZ=1\r\n", 5000, "bytes nulos"},
      {"control characters", controls, 0, "caracteres de control"},
      {"60 MB", "[Data]\r\n", std::uintmax_t(60) << 20, "mide 60 MB"},
      {"just over 1 MB of text", "[Data]\r\n" + std::string((1 << 20) + 10, ';'), 0,
       "mide más de 1 MB"},
      {"a stray control character", "[Data]\r\nTZ=1\x01\r\nX=2\r\n", 0, ""},
      {"UTF-16 with its mark",
       std::string("\xFF\xFE[\0D\0]\0\n\0x\0=\0"
                   "1\0",
                   16),
       0, ""},
  };
  for (const TCase& c : cases) {
    const std::string path = dir.file(std::string(c.name) + ".ini");
    writeBytes(path, c.bytes);
    // resize_file fills the added length with zero bytes.
    if (c.size > c.bytes.size()) std::filesystem::resize_file(path, c.size);
    std::string bytes, refusal;
    const bool read = readIniBytes(path, bytes, &refusal);
    EXPECT_EQ(read, *c.reason == 0) << c.name << ": " << refusal;
    // For a case that should be read, the reason is empty and find("") returns 0, so this check
    // only matters for refusals.
    EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.name << ": " << refusal;
    // The object starts with an [Old] section. A refused load must empty it so that no old
    // sections are carried into a later save. Its result must match readIniBytes.
    TIniFile ini = TIniFile::parse("[Old]\nx=1\n");
    EXPECT_EQ(ini.load(path), read) << c.name;
    if (!read) {
      EXPECT_NE(refusal.find(path), std::string::npos) << c.name;
      EXPECT_TRUE(ini.sectionNames().empty()) << c.name;
    }
  }
}

// Duplicate keys are found without comparing every line with every other: a file of hundreds of
// thousands of lines loads (it used to never finish).
TEST(IniParsing, HugeSectionsKeepTheFirstValueOfEachKey) {
  std::string bytes = "[Big]\n";
  constexpr int kLines = 300000;
  for (int i = 0; i < kLines; ++i)
    bytes += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  // K0 differs from k0 only in case and must not replace it. [big] must merge into [Big]. k1 keeps
  // its first value, and new is added, giving kLines + 1 keys in one section.
  bytes += "K0=repeated\n[big]\nk1=again\nnew=1\n";
  const TIniFile ini = TIniFile::parse(bytes);
  EXPECT_EQ(ini.sectionNames().size(), 1u);
  EXPECT_EQ(ini.value("Big", "k0"), "0");
  EXPECT_EQ(ini.value("Big", "k1"), "1");
  EXPECT_EQ(ini.value("BIG", "k299999"), "299999");
  EXPECT_EQ(ini.value("Big", "new"), "1");
  EXPECT_EQ(ini.keyNames("Big").size(), std::size_t(kLines) + 1);
}

TEST(IniLoading, MissingFileGivesAnEmptyObject) {
  TTempFolder dir;
  TIniFile ini = TIniFile::parse("[A]\nx=1\n");
  // A failed load still clears what the object held before.
  EXPECT_FALSE(ini.load(dir.file("absent.ini")));
  EXPECT_TRUE(ini.sectionNames().empty());
  EXPECT_FALSE(ini.load(dir.path()));  // a folder is not a file
}

}  // namespace
