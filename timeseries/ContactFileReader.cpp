#include "timeseries/ContactFileReader.h"

#include <charconv>
#include <cstdio>

#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "timeseries/ContactFile.h"

namespace morvelt {
namespace {

const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);

// Splits at single spaces; two spaces in a row give an empty token.
class TTokens {
 public:
  explicit TTokens(std::string_view line) : rest_(line) {}
  bool next(std::string_view& token) {
    if (done_) return false;
    const std::size_t sp = rest_.find(' ');
    if (sp == std::string_view::npos) {
      token = rest_;
      done_ = true;
      return true;
    }
    token = rest_.substr(0, sp);
    rest_.remove_prefix(sp + 1);
    return true;
  }
  std::string_view rest() const { return done_ ? std::string_view() : rest_; }
  bool skip(int n) {
    std::string_view t;
    for (int i = 0; i < n; ++i)
      if (!next(t)) return false;
    return true;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

template <typename T>
bool toInt(std::string_view s, T& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A real with either decimal mark.
bool toReal(std::string_view s, float& v) {
  char buf[48];
  if (s.empty() || s.size() >= sizeof buf) return false;
  for (std::size_t i = 0; i < s.size(); ++i) buf[i] = s[i] == ',' ? '.' : s[i];
  const auto r = std::from_chars(buf, buf + s.size(), v);
  return r.ec == std::errc() && r.ptr == buf + s.size();
}

bool parseDate(std::string_view s, std::int32_t& day) {
  int y = 0, m = 0, d = 0;
  if (s.size() < 8) return false;
  const std::size_t a = s.find('-');
  const std::size_t b = s.find('-', a == std::string_view::npos ? a : a + 1);
  if (a == std::string_view::npos || b == std::string_view::npos) return false;
  if (!toInt(s.substr(0, a), y) || !toInt(s.substr(a + 1, b - a - 1), m) ||
      !toInt(s.substr(b + 1), d) || !isValidCivilDate(y, m, d))
    return false;
  day = std::int32_t(daysFromCivil(y, m, d) - kEpoch);
  return true;
}

// Tokens are short; their UTF-8 form is built on the stack. Bytes 0x80..0x9F (undefined or
// typographic in the code page) go through the full converter.
std::uint16_t internLatin1(TTokenTable& tokens, std::string_view latin1) {
  char buf[64];
  std::size_t n = 0;
  for (char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      if (n + 1 > sizeof buf) return tokens.intern(latin1ToUtf8(latin1));
      buf[n++] = ch;
    } else if (c >= 0xA0) {
      if (n + 2 > sizeof buf) return tokens.intern(latin1ToUtf8(latin1));
      buf[n++] = char(0xC0 | (c >> 6));
      buf[n++] = char(0x80 | (c & 0x3F));
    } else {
      return tokens.intern(latin1ToUtf8(latin1));
    }
  }
  return tokens.intern(std::string_view(buf, n));
}

// A label item B: "C" and one digit is padded to "C0" and the digit.
std::string_view padCusp(std::string_view b, char (&buf)[4]) {
  if (b.size() == 2 && b[0] == 'C' && b[1] >= '0' && b[1] <= '9') {
    buf[0] = 'C';
    buf[1] = '0';
    buf[2] = b[1];
    return {buf, 3};
  }
  return b;
}

// "012:Sol(90°)Mar" (the degree sign in Latin-1 or UTF-8).
bool parseLabel(std::string_view s, TTendencia& out, TTokenTable& tokens) {
  const std::size_t colon = s.find(':');
  const std::size_t open = s.find('(', colon == std::string_view::npos ? 0 : colon);
  const std::size_t close = s.find(')', open == std::string_view::npos ? 0 : open);
  if (colon == std::string_view::npos || open == std::string_view::npos ||
      close == std::string_view::npos)
    return false;
  if (!toInt(s.substr(0, colon), out.aspectNumber)) return false;
  std::string_view angle = s.substr(open + 1, close - open - 1);
  const std::size_t degree = angle.find_first_of("\xB0\xC2");
  if (degree == std::string_view::npos) return false;
  if (!toInt(angle.substr(0, degree), out.aspectAngle)) return false;
  out.itemA = internLatin1(tokens, s.substr(colon + 1, open - colon - 1));
  char buf[4];
  out.itemB = internLatin1(tokens, padCusp(s.substr(close + 1), buf));
  return true;
}

}  // namespace

std::uint16_t TTokenTable::intern(std::string_view utf8) {
  const auto it = ids_.find(utf8);
  if (it != ids_.end()) return it->second;
  const auto id = std::uint16_t(texts_.size());
  texts_.emplace_back(utf8);
  ids_.emplace(texts_.back(), id);
  return id;
}

int TTokenTable::find(std::string_view utf8) const {
  const auto it = ids_.find(utf8);
  return it == ids_.end() ? -1 : it->second;
}

void TTokenTable::clear() {
  texts_.clear();
  ids_.clear();
}

bool parseContactLine(std::string_view line, TTendencia& out, TTokenTable& tokens) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  TTokens t(line);
  std::string_view s;
  if (!t.skip(3) || !t.next(s) || !parseDate(s, out.day)) return false;
  if (!t.next(s) || !parseLabel(s, out, tokens)) return false;
  if (!t.next(s) || s.empty()) return false;
  out.nat = internLatin1(tokens, s);
  if (!t.next(s) || s.empty()) return false;
  out.tra = internLatin1(tokens, s);
  if (!t.next(s) || s.size() < 2 || s.back() != '%' ||
      !toReal(s.substr(0, s.size() - 1), out.strength))
    return false;
  if (!t.next(s) || !s.empty() || !t.next(s)) return false;
  out.band = std::int8_t(strengthBandNumber(s));
  if (!t.next(s) || !toReal(s, out.pp)) return false;
  if (!t.next(s) || !toInt(s, out.transitAngle)) return false;
  if (!t.next(s) || !toReal(s, out.val)) return false;
  if (!t.skip(4) || !t.next(s) || !toReal(s, out.posN)) return false;
  if (!t.skip(3)) return false;
  return toReal(t.rest(), out.posT) || (t.next(s) && toReal(s, out.posT));
}

TContactFileLoad loadContactFile(const std::string& path, TTokenTable& tokens,
                                 const std::function<bool(std::int64_t, std::int64_t)>& progress) {
  TContactFileLoad load;
  std::string bytes;
  if (!readWholeFile(path, bytes)) {
    load.ok = false;
    return load;
  }
  std::int64_t total = 0;
  for (char c : bytes) total += c == '\n';
  if (!bytes.empty() && bytes.back() != '\n') ++total;
  load.contacts.reserve(std::size_t(total > 0 ? total - 1 : 0));
  std::string_view rest(bytes);
  std::int64_t lineNo = 0;
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    if (lineNo++ == 0) continue;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    TTendencia& c = load.contacts.emplace_back();
    c.line = std::int32_t(lineNo - 1);
    if (!parseContactLine(line, c, tokens)) {
      load.contacts.clear();
      load.ok = false;
      load.badLine = latin1ToUtf8(line);
      return load;
    }
    if (progress && lineNo % 250 == 0 && !progress(lineNo, total)) break;
  }
  load.dataLines = std::int64_t(load.contacts.size());
  return load;
}

std::string contactLoadErrorText(const std::string& fileName, const std::string& badLine) {
  return "Se presento un error al cargar el archivo de contactos.\r\r" + fileName +
         "\r\rEsto puede ser por que se abrio un archivo que no respeta el formato requerido o se "
         "cargo una linea corrupta de datos.\rEl error se produjo con la linea: \r" +
         badLine;
}

}  // namespace morvelt
