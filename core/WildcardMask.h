#pragma once
// File-name masks with "*" (any run of characters, none included) and "?" (any one byte), over
// the whole name, ASCII letters compared without regard to case. The filters of the template
// lists are typed by the user at every key press, so the match must never depend on how the
// stars could be combined: it takes at most one comparison per name byte and mask byte pair.

#include <cstddef>
#include <string_view>

namespace morvelt {

struct TMaskMatch {
  bool matched = false;
  // Byte comparisons made: at most name size times mask size, whatever the mask.
  std::size_t comparisons = 0;
};

TMaskMatch matchMask(std::string_view name, std::string_view mask);

inline bool matchesMask(std::string_view name, std::string_view mask) {
  return matchMask(name, mask).matched;
}

}  // namespace morvelt
