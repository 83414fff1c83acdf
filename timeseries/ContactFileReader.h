#pragma once
// Reading daily contact files back: one compact record per data line (numbers and interned
// abbreviations, no strings per line), so files of millions of lines fit and filter quickly.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvelt {

// Texts met in the files (item abbreviations, label items), each kept once.
class TTokenTable {
 public:
  std::uint16_t intern(std::string_view utf8);
  const std::string& text(std::uint16_t id) const { return texts_[id]; }
  std::size_t size() const { return texts_.size(); }
  // Id of a text already interned, -1 otherwise.
  int find(std::string_view utf8) const;
  void clear();

 private:
  // Looked up by string_view, so reading a line allocates nothing for texts already known.
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::uint16_t, THash, std::equal_to<>> ids_;
};

// One loaded contact (`TTendencia`).
struct TTendencia {
  std::int32_t line = 0;          // line number within its file
  std::int32_t aspectNumber = 0;  // number before the label's colon
  std::int16_t aspectAngle = 0;   // number inside the label's parentheses
  std::int8_t band = 1;           // strength band 1..5
  std::int16_t transitAngle = 0;  // token Ang
  std::uint16_t itemA = 0;        // label items (interned)
  std::uint16_t itemB = 0;
  std::uint16_t nat = 0;  // Nat and Trá tokens (interned)
  std::uint16_t tra = 0;
  std::int32_t day = 0;  // whole day number
  float strength = 0;
  float pp = 0;
  float val = 0;
  float posN = 0;
  float posT = 0;
};

// Parses one data line (Latin-1 bytes, no line end) into out. False when the line breaks the
// token order.
bool parseContactLine(std::string_view line, TTendencia& out, TTokenTable& tokens);

// The longest line a daily contact file may hold. The batch run's lines are under 200 bytes
// (a pseudo label in the thousands, two positions with four decimals); anything longer is not a
// contact line, and reading on would only fill the memory with it.
inline constexpr std::size_t kMaxContactLineBytes = 512;

struct TContactFileLoad {
  std::vector<TTendencia> contacts;  // in file order
  std::int64_t dataLines = 0;
  bool ok = true;
  // What stopped the load: the raw line (UTF-8) that breaks the token order, or, for a first
  // line that is not the header or a line longer than any contact line, its number and what is
  // wrong with it. Empty when the file could not be read at all.
  std::string badLine;
  std::int64_t badLineNumber = 0;  // from 1 (the header); 0 when unknown
};

// Reads a whole file. The first line must be the header of a "Contactos" file (Latin-1 or
// UTF-8); it is checked before anything else is read, so a file of another kind is refused at
// once, and no line may be longer than kMaxContactLineBytes. progress(done, total) is called
// every 250 lines; returning false from it stops the load (ok stays true, contacts hold what was
// read).
TContactFileLoad loadContactFile(const std::string& path, TTokenTable& tokens,
                                 const std::function<bool(std::int64_t, std::int64_t)>& progress);

// The load error of the module window, with its line breaks.
std::string contactLoadErrorText(const std::string& fileName, const std::string& badLine);

}  // namespace morvelt
