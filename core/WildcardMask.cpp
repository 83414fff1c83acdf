#include "core/WildcardMask.h"

#include <vector>

namespace morvelt {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether a piece of mask without stars matches the name at `at` (the name is long enough).
bool pieceAt(std::string_view name, std::size_t at, std::string_view piece, std::size_t& count) {
  for (std::size_t k = 0; k < piece.size(); ++k) {
    ++count;
    if (piece[k] != '?' && lowerAscii(piece[k]) != lowerAscii(name[at + k])) return false;
  }
  return true;
}

}  // namespace

// The mask is cut at its stars. Between two stars the leftmost place where a piece fits is
// always the best one: whatever a later piece could match after a farther place it can match
// after a nearer one too. So each piece is looked for once, from where the one before it ended,
// and no choice is ever taken back.
TMaskMatch matchMask(std::string_view name, std::string_view mask) {
  TMaskMatch r;
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= mask.size(); ++i) {
    if (i < mask.size() && mask[i] != '*') continue;
    pieces.push_back(mask.substr(start, i - start));
    start = i + 1;
  }
  // Without a star the one piece is the whole name.
  if (pieces.size() == 1) {
    r.matched = name.size() == mask.size() && pieceAt(name, 0, mask, r.comparisons);
    return r;
  }
  const std::string_view head = pieces.front();
  const std::string_view tail = pieces.back();
  if (head.size() + tail.size() > name.size()) return r;
  if (!pieceAt(name, 0, head, r.comparisons)) return r;
  const std::size_t tailAt = name.size() - tail.size();
  if (!pieceAt(name, tailAt, tail, r.comparisons)) return r;
  // The middle pieces, in order, within what head and tail leave free.
  std::size_t from = head.size();
  for (std::size_t p = 1; p + 1 < pieces.size(); ++p) {
    const std::string_view piece = pieces[p];
    bool found = false;
    for (std::size_t at = from; at + piece.size() <= tailAt; ++at) {
      if (pieceAt(name, at, piece, r.comparisons)) {
        from = at + piece.size();
        found = true;
        break;
      }
    }
    if (!found) return r;
  }
  r.matched = true;
  return r;
}

}  // namespace morvelt
