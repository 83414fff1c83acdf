// The aspects a meta prompt writes: the analysis window's lists narrowed to the series' items.

#include <gtest/gtest.h>

#include "text/MetaPrompts.h"

namespace morvelt {
namespace {

using TKeys = std::vector<std::string>;

TEST(MetaSelection, KeepsWhatTheListsShowOfTheMovingItems) {
  // The lists show three cross aspects in their order; the series is about two of them, and
  // about one the lists left out.
  TAspectSelection shown;
  shown.natal = {"n1", "n2"};
  shown.natalDin = {"c3", "c1", "c2"};
  shown.dinNatal = {"c2", "c3"};
  TAspectSelection moving;
  moving.natal = {"n2", "n9"};
  moving.natalDin = {"c1", "c2", "c7"};
  const TAspectSelection s = metaSelection(shown, moving);
  EXPECT_EQ(s.natal, (TKeys{"n2"}));
  EXPECT_EQ(s.natalDin, (TKeys{"c1", "c2"}));  // the lists' order, not the series'
  EXPECT_EQ(s.dinNatal, (TKeys{"c2"}));
  // Nothing shown: nothing written, whatever the series moves.
  EXPECT_TRUE(metaSelection({}, moving).natalDin.empty());
}

}  // namespace
}  // namespace morvelt
