// Pallisk's quotations and their order.

#include <gtest/gtest.h>

#include <set>

#include "text/Quotes.h"

namespace morvelt::testing {
namespace {

// Pressing next() kQuoteCount times in sequential order must land back on the quotation shown
// first, so sequential order cycles through the table with exactly that period.
TEST(QuotesTest, SequentialOrderComesBackAfterThirtyThreePresses) {
  TQuoteChooser chooser(7);
  chooser.next();  // the first quotation shown when the window is made
  const int first = chooser.current();
  chooser.setSequential(true);
  for (int i = 0; i < kQuoteCount; ++i) chooser.next();
  EXPECT_EQ(chooser.current(), first);
}

TEST(QuotesTest, RandomOrderStaysInsideTheTableAndReachesAllOfIt) {
  TQuoteChooser chooser(12345);
  std::set<int> seen;
  // From a fixed seed, 2000 draws must each be a valid index, and together they must reach every
  // one of the kQuoteCount quotations.
  for (int i = 0; i < 2000; ++i) {
    const int q = chooser.next();
    ASSERT_GE(q, 0);
    ASSERT_LT(q, kQuoteCount);
    seen.insert(q);
  }
  EXPECT_EQ(int(seen.size()), kQuoteCount);
}

TEST(QuotesTest, NumbersAndAuthorLine) {
  // With numbering on, the text starts with the 1-based position and ". ", so index kQuoteCount -
  // 1 starts "33. " and index 0 starts "1. ".
  EXPECT_EQ(quoteText(kQuoteCount - 1, true).substr(0, 4), "33. ");
  EXPECT_EQ(quoteText(0, true).substr(0, 3), "1. ");
  EXPECT_EQ(quoteText(0, false), std::string(quotes()[0].text));
  EXPECT_EQ(quoteAuthorLine(0), "- Heráclito -   ");
  for (const TQuote& q : quotes()) {
    EXPECT_FALSE(q.text.empty());
    EXPECT_FALSE(q.author.empty());
  }
}

}  // namespace
}  // namespace morvelt::testing
