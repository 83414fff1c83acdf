// The prompt's aspects follow the analysis window's aspect lists: what the user filters out
// there is not written, and the prompt numbers the rest again.

#include <gtest/gtest.h>

#include <sstream>

#include "analysis/Kestrane.h"
#include "analysis/PromptSelection.h"
#include "tests/analysis/KestraneCharts.h"

namespace morvelt::testing {
namespace {

// Splits the text into lines and drops empty ones and lone carriage returns, so blank CRLF lines
// are not counted as entries. A line that has text keeps any trailing carriage return.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l != "\r") out.push_back(l);
  return out;
}

// Every item is selected and every aspect kind enabled, so each test starts with the filters wide
// open and narrows only what it checks.
class PromptSelection : public ::testing::Test {
 protected:
  PromptSelection() {
    selectAllItems(k.app.settings);
    state.kindEnabled = TWheelOptions::allKinds();
  }
  // Each call rebuilds the selection from the current app and window state and then expands the
  // text with it. Tests change that state and call expand again to see the effect. The selection
  // is kept as a member so tests can inspect it afterwards.
  std::string expand(const std::string& text) {
    selection = kestranePromptSelection(k.app, state);
    const TPromptInput in{k.app.rx1,           k.app.rx2, k.app.aspects.natal,
                          k.app.aspects.cross, selection, k.app.settings.viewNat};
    return expandPrompt(text, in, TPromptOptions{});
  }
  // Every entry numbered from 1 without gaps.
  static void expectNumbered(const std::vector<std::string>& entries) {
    // Entry i must start with its number i+1 and ") ", so the third entry starts "3) ".
    for (std::size_t i = 0; i < entries.size(); ++i)
      EXPECT_TRUE(entries[i].starts_with(std::to_string(i + 1) + ") ")) << entries[i];
  }

  TKnownCharts k;
  TKestraneState state;
  TAspectSelection selection;
};

TEST_F(PromptSelection, TheListsOfTheAnalysisWindowInTheirOrder) {
  const std::vector<std::string> natal = lines(expand("[aspectos]"));
  TAspectPageList page;
  // Builds the Radix 1 page of the aspect list exactly as the window would, from the same wheel
  // input and list options.
  buildAspectPage(page, kestraneWheelInput(k.app, state), kPageRx1,
                  kestraneListOptions(k.app, state));
  // Requiring more than 20 lines keeps the comparison from passing on a nearly empty list.
  ASSERT_GT(page.lines.size(), 20u);
  ASSERT_EQ(selection.natal.size(), page.lines.size());
  // The selection's keys match the page's lines one to one and in the same order.
  for (std::size_t i = 0; i < page.lines.size(); ++i)
    EXPECT_EQ(selection.natal[i], page.lines[i].aspect->keyText());
  EXPECT_EQ(natal.size(), page.lines.size());
  expectNumbered(natal);
  // The two-chart pages feed the two-chart modes.
  EXPECT_EQ(lines(expand("[transito_Rx1_Rx2]")).size(), selection.natalDin.size());
  EXPECT_EQ(lines(expand("[transito_Rx2_Rx1]")).size(), selection.dinNatal.size());
  EXPECT_GT(selection.natalDin.size(), 20u);
}

TEST_F(PromptSelection, AnUnselectedKindLeavesThePromptAndTheRestIsRenumbered) {
  const std::vector<std::string> before = lines(expand("[aspectos]"));
  const std::string trine = upperKindName(8);
  // Counts the entries that contain the trine's upper-case name. There must be at least one, or
  // the test would prove nothing.
  const auto trines = std::count_if(before.begin(), before.end(), [&](const std::string& l) {
    return l.find(trine) != std::string::npos;
  });
  ASSERT_GT(trines, 0);
  // Disabling kind 8 in the window state must remove exactly those counted entries.
  state.kindEnabled[8] = false;
  const std::vector<std::string> after = lines(expand("[aspectos]"));
  EXPECT_EQ(after.size(), before.size() - std::size_t(trines));
  for (const std::string& l : after) EXPECT_EQ(l.find(trine), std::string::npos) << l;
  expectNumbered(after);
  // The entries keep their sentences and their order, only their numbers change.
  std::vector<std::string> kept;
  // Cuts each entry from ") " onward, so the entries are compared by their sentence alone and the
  // numbers are ignored.
  for (const std::string& l : before)
    if (l.find(trine) == std::string::npos) kept.push_back(l.substr(l.find(") ")));
  ASSERT_EQ(kept.size(), after.size());
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(after[i].substr(after[i].find(") ")), kept[i]);
}

TEST_F(PromptSelection, UnselectedItemsAndTheStrengthFilterLeaveThePrompt) {
  // With only the Sun selected in Radix 1, every entry is an aspect of the Sun.
  for (TView& v : k.app.settings.viewNat) v.selected = v.id == kSol;
  const std::vector<std::string> natal = lines(expand("[aspectos]"));
  ASSERT_FALSE(natal.empty());
  for (const std::string& l : natal)
    EXPECT_TRUE(l.find(") Sol ") != std::string::npos || l.ends_with(" Sol.")) << l;
  // In the Rx1-Rx2 transit mode, the Sun of Radix 1 appears in each entry as " a Sol natal ".
  const std::vector<std::string> transits = lines(expand("[transito_Rx1_Rx2]"));
  ASSERT_FALSE(transits.empty());
  for (const std::string& l : transits) EXPECT_NE(l.find(" a Sol natal "), std::string::npos) << l;
  selectAllItems(k.app.settings);
  // A filter of strength at least 60. expand("") writes nothing but still rebuilds the selection.
  state.strength = {true, 60};
  expand("");
  ASSERT_FALSE(selection.natalDin.empty());
  std::map<std::string_view, float> strength;
  // Maps each cross-aspect key to its strength. at() throws if a selected key is missing from the
  // cross list, which also fails the test.
  for (const TDataAspecto& a : k.app.aspects.cross) strength.emplace(a.keyText(), a.strength);
  for (const std::string& key : selection.natalDin) EXPECT_GE(strength.at(key), 60.0f) << key;
}

}  // namespace
}  // namespace morvelt::testing
