// File-name masks: the answers against the C library's fnmatch(3), and the work a mask costs,
// counted, never timed.

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/WildcardMask.h"

namespace morvelt::testing {
namespace {

// fnmatch without escapes or brackets (the masks below have neither) and with case folding is
// exactly a mask of "*" and "?" over the whole name.
bool reference(const std::string& name, const std::string& mask) {
  return ::fnmatch(mask.c_str(), name.c_str(), FNM_NOESCAPE | FNM_CASEFOLD) == 0;
}

TEST(WildcardMask, AgreesWithTheCLibraryOnNamedCases) {
  struct TCase {
    const char* name;
    const char* mask;
  };
  const TCase cases[] = {
      {"Tránsitos.tdd", "*TR*.TDD"},
      {"Tránsitos.tdu", "*tr*.tdd"},
      {"a.tdu", "**.tdu"},
      {"", ""},
      {"", "*"},
      {"", "?"},
      {"a", ""},
      {"abc", "a?c"},
      {"abc", "a*c*"},
      {"aXbXc", "*b*b*"},
      {"abab", "*ab"},
      {"abab", "ab*ab"},
      {"aba", "ab*ba"},
      {"x.tdd.tdd", "*.tdd"},
      {"950 nueva.tdu", "*9?0*.tdu"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(matchesMask(c.name, c.mask), reference(c.name, c.mask)) << c.name << " / " << c.mask;
}

TEST(WildcardMask, AgreesWithTheCLibraryOnRandomNamesAndMasks) {
  std::mt19937 random(20261214);
  const std::string nameLetters = "abAB.";
  const std::string maskLetters = "abB.?**";
  const auto draw = [&](const std::string& letters, int longest) {
    std::string s(std::uniform_int_distribution<int>(0, longest)(random), ' ');
    for (char& c : s) c = letters[std::size_t(random() % letters.size())];
    return s;
  };
  int matched = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string name = draw(nameLetters, 9);
    const std::string mask = draw(maskLetters, 7);
    const bool expected = reference(name, mask);
    ASSERT_EQ(matchesMask(name, mask), expected) << "'" << name << "' / '" << mask << "'";
    matched += expected;
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(matched, 2000);
  EXPECT_LT(matched, 18000);
}

// A mask of many stars over a long name that almost matches: trying every way of placing the
// stars took minutes. The work now grows with the name, by at most the mask's size per byte.
TEST(WildcardMask, ManyStarsCostAtMostOneComparisonPerNameAndMaskBytePair) {
  struct TCase {
    const char* what;
    std::string mask;
    char fill;
    const char* end;
    bool matched;
  };
  const std::string stars = "*a*a*a*a*a*a*a*a*a*a";
  const TCase cases[] = {
      {"last letter missing", stars + "*b", 'a', "", false},
      {"last letter present", stars + "*b", 'a', "b", true},
      {"star after it", stars + "*b*", 'a', "c", false},
      {"question marks", "*?a?a?a?a?a?a?a*b", 'a', "", false},
      {"long middle piece", "*aaaaaaaaaaaaaaaaaaaab*", 'a', "ac", false},
  };
  for (const TCase& c : cases) {
    std::size_t work[2] = {};
    for (int k = 0; k < 2; ++k) {
      const std::string name = std::string(std::size_t(2000) << k, c.fill) + c.end;
      const TMaskMatch m = matchMask(name, c.mask);
      EXPECT_EQ(m.matched, c.matched) << c.what;
      EXPECT_LE(m.comparisons, name.size() * c.mask.size()) << c.what;
      work[k] = m.comparisons;
    }
    // Twice the name, twice the work (give or take what the mask's own length costs).
    EXPECT_LE(work[1], 2 * work[0] + c.mask.size() * c.mask.size()) << c.what;
  }
}

}  // namespace
}  // namespace morvelt::testing
