#pragma once
// Seeded mutations of a valid input, for the parser fuzz tests: the same seed gives the same
// inputs on every machine, so a failure can be replayed.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace morvelt::testing {

class TMutator {
 public:
  explicit TMutator(std::uint32_t seed) : rng_(seed) {}

  // One to four edits of the kinds hostile files are made of: flipped, inserted, deleted and
  // duplicated bytes, cut tails, line ends and separators in odd places, huge numbers.
  std::string mutate(std::string_view valid) {
    std::string s(valid);
    const int edits = 1 + pick(4);
    for (int e = 0; e < edits; ++e) edit(s);
    return s;
  }

  int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }

 private:
  void edit(std::string& s) {
    static const std::vector<std::string> kPieces{"\r",
                                                  "\n",
                                                  "\r\n",
                                                  "=",
                                                  ";",
                                                  "[",
                                                  "]",
                                                  "\\",
                                                  "\\u{",
                                                  "}",
                                                  "\\u{D800}",
                                                  "\\u{0}",
                                                  "1e309",
                                                  "-1",
                                                  "NaN",
                                                  "0x10",
                                                  "\xC3",
                                                  "\xFF\xFE",
                                                  "\xEF\xBB\xBF",
                                                  "99999999999999999999",
                                                  std::string(1, '\0'),
                                                  "\xE2\x82",
                                                  ","};
    const std::size_t at = s.empty() ? 0 : static_cast<std::size_t>(pick(int(s.size())));
    switch (pick(7)) {
      case 0:
        if (!s.empty()) s[at] = static_cast<char>(rng_());
        break;
      case 1:
        s.insert(at, 1, static_cast<char>(rng_()));
        break;
      case 2:
        if (!s.empty()) s.erase(at, 1 + static_cast<std::size_t>(pick(8)));
        break;
      case 3:
        s.insert(at, kPieces[static_cast<std::size_t>(pick(int(kPieces.size())))]);
        break;
      case 4:
        s.resize(at);
        break;
      case 5:
        if (!s.empty()) s.insert(at, s.substr(at, 1 + static_cast<std::size_t>(pick(40))));
        break;
      default: {
        // A whole line repeated, as a careless merge leaves it.
        const std::size_t start = s.rfind('\n', at);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::size_t end = s.find('\n', at);
        const std::string line =
            s.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
        s.insert(from, line);
      }
    }
  }

  std::mt19937 rng_;
};

}  // namespace morvelt::testing
