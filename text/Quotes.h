#pragma once
// Pallisk's quotations: 33 short sayings with their authors, and the choice of the next one in
// sequential or random order.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace morvelt {

struct TQuote {
  std::string_view text;
  std::string_view author;
};

inline constexpr int kQuoteCount = 33;
const std::array<TQuote, kQuoteCount>& quotes();

class TQuoteChooser {
 public:
  explicit TQuoteChooser(std::uint32_t seed) : random_(seed) {}

  int current() const { return current_; }
  bool sequential() const { return sequential_; }
  void setSequential(bool on) { sequential_ = on; }
  // Sequential: the next entry, after the last the first. Otherwise any entry, uniformly.
  int next();

 private:
  std::mt19937 random_;
  int current_ = 0;
  bool sequential_ = false;
};

// The quotation as shown: "%d. %s" with the entry number (from 1) when asked for.
std::string quoteText(int index, bool withNumber);
// "- %s -   ": the author line, right-aligned below the quotation.
std::string quoteAuthorLine(int index);

}  // namespace morvelt
