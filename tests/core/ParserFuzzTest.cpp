// Thousands of seeded mutations of valid settings files and aspect-set files: the readers never
// crash, and what they give is either a clean result (every value inside its range) or a clear
// error for the user.

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "core/AspectSetFile.h"
#include "core/AtomicFile.h"
#include "core/Dignities.h"
#include "core/Folders.h"
#include "core/IniFile.h"
#include "core/Latin1.h"
#include "core/Settings.h"
#include "tests/core/Mutations.h"
#include "tests/core/TempFolder.h"

namespace morvelt {
namespace {

// Each test runs this many rounds. Every round mutates the same unmutated valid text afresh, so
// mutations never pile up from one round to the next.
constexpr int kMutations = 3000;

// Every number of the table inside the range the table gives it.
void expectInRange(const std::vector<TSettingKey>& schema, TSettings& s, int round) {
  for (const TSettingKey& k : schema) {
    // A key whose max does not exceed its min gives no usable range and is skipped. A reference
    // that is neither an int nor a double pointer is skipped just below.
    if (k.max <= k.min) continue;
    const TSettingRef ref = settingRef(k, s);
    double v = 0.0;
    if (const auto* i = std::get_if<int*>(&ref))
      v = **i;
    else if (const auto* d = std::get_if<double*>(&ref))
      v = **d;
    else
      continue;
    // Finiteness is asserted separately, so a NaN or an infinity is reported as such rather than
    // as a failed comparison against min or max.
    ASSERT_TRUE(std::isfinite(v)) << k.section << "." << k.key << " round " << round;
    ASSERT_GE(v, k.min) << k.section << "." << k.key << " round " << round;
    ASSERT_LE(v, k.max) << k.section << "." << k.key << " round " << round;
  }
}

TEST(ParserFuzz, SettingsFilesGiveValuesInRange) {
  const morvelt::testing::TTempFolder dir;
  const TFolders folders = makeFolders(dir.path(), dir.path(), dir.path());
  const TDignityMatrix matrix = rulershipMatrix(kDefaultRulershipSystem);
  TSettings defaults;
  resetSettings(defaults, folders, matrix);
  TIniFile written;
  writeSettings(written, defaults);
  // The mutation source is the default settings as the writer itself serialises them, so each
  // round starts from bytes the writer produced.
  const std::string valid = written.toBytes();
  const auto schema = settingsSchema(folders, matrix);

  morvelt::testing::TMutator mutator(20261213);
  for (int round = 0; round < kMutations; ++round) {
    const TIniFile ini = TIniFile::parse(mutator.mutate(valid));
    // Section names must stay valid UTF-8 even when a mutation drops stray bytes into a header.
    for (const std::string& name : ini.sectionNames()) ASSERT_TRUE(isValidUtf8(name));
    TSettings s;
    // The settings are reset before reading, so keys the mutated file lacks hold defaults and the
    // range check still covers every key.
    resetSettings(s, folders, matrix);
    const TSettingsReadResult r = readSettings(ini, s, folders, matrix, dir.path());
    for (const std::string& problem : r.problems) ASSERT_FALSE(problem.empty());
    expectInRange(schema, s, round);
    // An ASSERT inside expectInRange only returns from that helper. This check stops the loop at
    // the first failing round instead of repeating the failure thousands of times.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(ParserFuzz, AspectSetFilesGiveValuesInRangeOrSayWhy) {
  const morvelt::testing::TTempFolder dir;
  const std::string path = dir.file("DataAspNat.dat");
  // The seed file comes from the saver itself and is then read back as raw bytes to mutate.
  ASSERT_TRUE(saveAspectSetFile(path, kSectionAspNat, makeAspectSet()));
  std::string valid;
  ASSERT_TRUE(readWholeFile(path, valid));

  morvelt::testing::TMutator mutator(7);
  for (int round = 0; round < kMutations; ++round) {
    morvelt::testing::writeBytes(path, mutator.mutate(valid));
    TAspectSet set = makeAspectSet();
    const TAspectSetFileStatus status = loadAspectSetFile(path, kSectionAspNat, set);
    // A failed load must carry a message. Whether or not it failed, the loop below still requires
    // every field of the set to stay in range.
    if (!status.ok) {
      ASSERT_FALSE(status.message.empty()) << "round " << round;
    }
    for (const TSetupAspecto& a : set) {
      ASSERT_GE(a.colour, 0) << "round " << round;
      ASSERT_LE(a.colour, kAspectColourMax) << "round " << round;
      ASSERT_GE(a.width, 0) << "round " << round;
      ASSERT_LE(a.width, kAspectWidthMax) << "round " << round;
      ASSERT_GE(a.peso, 0) << "round " << round;
      ASSERT_LE(a.peso, kAspectPesoMax) << "round " << round;
      // The orb check is one boolean so that the failure prints the orb itself. A NaN orb fails
      // both comparisons.
      ASSERT_TRUE(a.orb >= 0.0 && a.orb <= kAspectOrbMax) << a.orb << " round " << round;
    }
  }
}

}  // namespace
}  // namespace morvelt
