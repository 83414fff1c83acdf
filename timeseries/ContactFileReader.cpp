#include "timeseries/ContactFileReader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/DayNumber.h"
#include "core/Latin1.h"
#include "timeseries/ContactFile.h"

namespace morvelt {
namespace {

const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);
// Files are read in blocks of this size, so a ten-year file never sits whole in memory.
constexpr std::size_t kBlock = std::size_t(4) << 20;

// Splits at single spaces; two spaces in a row give an empty token. Tokens are a few bytes long,
// so a plain scan beats a library search per token.
class TTokens {
 public:
  explicit TTokens(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}
  bool next(std::string_view& token) {
    if (done_) return false;
    const char* q = p_;
    while (q != end_ && *q != ' ') ++q;
    token = std::string_view(p_, std::size_t(q - p_));
    if (q == end_)
      done_ = true;
    else
      p_ = q + 1;
    return true;
  }
  std::string_view rest() const {
    return done_ ? std::string_view() : std::string_view(p_, std::size_t(end_ - p_));
  }
  bool skip(int n) {
    std::string_view t;
    for (int i = 0; i < n; ++i)
      if (!next(t)) return false;
    return true;
  }

 private:
  const char* p_;
  const char* end_;
  bool done_ = false;
};

template <typename T>
bool toInt(std::string_view s, T& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The general reader: a real with either decimal mark.
bool toRealSlow(std::string_view s, float& v) {
  char buf[48];
  if (s.empty() || s.size() >= sizeof buf) return false;
  for (std::size_t i = 0; i < s.size(); ++i) buf[i] = s[i] == ',' ? '.' : s[i];
  const auto r = std::from_chars(buf, buf + s.size(), v);
  return r.ec == std::errc() && r.ptr == buf + s.size();
}

// The files write plain fixed-point numbers ("87.35", "280,5192"). When the digits fit in a
// float's 24-bit mantissa and there are at most 8 of them, one float division by an exact power
// of ten is correctly rounded, so it gives the very value the general reader gives. Anything else
// (signs, exponents, long digit runs) takes the general reader.
bool toReal(std::string_view s, float& v) {
  static constexpr float kPow10[9] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};
  const char* p = s.data();
  const char* const e = p + s.size();
  std::uint32_t m = 0;
  int digits = 0;
  int decimals = 0;
  while (p != e && unsigned(*p - '0') < 10 && digits < 9) {
    m = m * 10 + unsigned(*p++ - '0');
    ++digits;
  }
  const bool whole = digits > 0;
  if (p != e && (*p == '.' || *p == ',')) {
    ++p;
    while (p != e && unsigned(*p - '0') < 10 && digits < 9) {
      m = m * 10 + unsigned(*p++ - '0');
      ++digits;
      ++decimals;
    }
    if (decimals == 0) return toRealSlow(s, v);
  }
  if (p != e || !whole || digits > 8 || m > (1u << 24)) return toRealSlow(s, v);
  v = float(m) / kPow10[decimals];
  return true;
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

// The raw Latin-1 bytes of the tokens already met, with their ids: a file repeats a few dozen
// abbreviations millions of times, and this small open-addressed table answers for them without
// converting or hashing a string object. Longer tokens go to the token table directly.
class TRawTokens {
 public:
  explicit TRawTokens(TTokenTable& tokens) : tokens_(tokens), slots_(256) {}

  std::uint16_t id(std::string_view raw) {
    if (raw.size() > kKey) return internLatin1(tokens_, raw);
    const TKey k = key(raw);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(k) & mask;; i = (i + 1) & mask) {
      const TSlot& s = slots_[i];
      if (!s.used) break;
      if (s.key.a == k.a && s.key.b == k.b) return s.id;
    }
    const std::uint16_t id = internLatin1(tokens_, raw);
    if ((used_ + 1) * 2 > slots_.size()) grow();
    put(k, id);
    return id;
  }

 private:
  // Up to 15 bytes, zero-padded, with the length in the last byte: equal keys, equal tokens.
  static constexpr std::size_t kKey = 15;
  struct TKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
  };
  struct TSlot {
    TKey key;
    std::uint16_t id = 0;
    bool used = false;
  };

  static TKey key(std::string_view raw) {
    unsigned char bytes[16] = {};
    for (std::size_t i = 0; i < raw.size(); ++i) bytes[i] = static_cast<unsigned char>(raw[i]);
    bytes[15] = static_cast<unsigned char>(raw.size());
    TKey k;
    std::memcpy(&k.a, bytes, 8);
    std::memcpy(&k.b, bytes + 8, 8);
    return k;
  }
  static std::size_t hash(const TKey& k) {
    const std::uint64_t x = (k.a ^ (k.b * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
    return std::size_t(x ^ (x >> 29));
  }
  void put(const TKey& k, std::uint16_t id) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash(k) & mask;
    while (slots_[i].used) i = (i + 1) & mask;
    slots_[i] = {k, id, true};
    ++used_;
  }
  void grow() {
    std::vector<TSlot> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const TSlot& s : old)
      if (s.used) put(s.key, s.id);
  }

  TTokenTable& tokens_;
  std::vector<TSlot> slots_;
  std::size_t used_ = 0;
};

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

// Reads the lines of one file in order, remembering what repeats from line to line (the
// day of the date token, the ids of the abbreviations).
class TLineParser {
 public:
  explicit TLineParser(TTokenTable& tokens) : raw_(tokens) {}

  bool parse(std::string_view line, TTendencia& out) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TTokens t(line);
    std::string_view s;
    if (!t.skip(3) || !t.next(s) || !day(s, out.day)) return false;
    if (!t.next(s) || !label(s, out)) return false;
    if (!t.next(s) || s.empty()) return false;
    out.nat = raw_.id(s);
    if (!t.next(s) || s.empty()) return false;
    out.tra = raw_.id(s);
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

 private:
  // Every contact of a day repeats its date token.
  bool day(std::string_view s, std::int32_t& out) {
    if (s.size() == lastDateLen_ && s.size() <= sizeof lastDate_ &&
        std::memcmp(s.data(), lastDate_, s.size()) == 0) {
      out = lastDay_;
      return true;
    }
    if (!parseDate(s, out)) return false;
    if (s.size() <= sizeof lastDate_) {
      std::memcpy(lastDate_, s.data(), s.size());
      lastDateLen_ = s.size();
      lastDay_ = out;
    }
    return true;
  }

  // "012:Sol(90°)Mar" (the degree sign in Latin-1 or UTF-8).
  bool label(std::string_view s, TTendencia& out) {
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
    out.itemA = raw_.id(s.substr(colon + 1, open - colon - 1));
    char buf[4];
    out.itemB = raw_.id(padCusp(s.substr(close + 1), buf));
    return true;
  }

  TRawTokens raw_;
  char lastDate_[16] = {};
  std::size_t lastDateLen_ = std::size_t(-1);
  std::int32_t lastDay_ = 0;
};

// What a pass over the lines ended with.
enum class TLinesEnd { kDone, kStopped, kTooLong, kReadError };

// The lines of a file, block by block, from where the file stands: calls line(text) for each,
// line end excluded; stops early when line returns false. A line longer than kMaxContactLineBytes
// ends the pass (lineNo then counts it): no contact line is that long, and a file of one
// endless line must neither fill the memory nor be read to its end first.
template <typename F>
TLinesEnd forEachLine(std::FILE* f, std::int64_t& lineNo, F&& line) {
  std::vector<char> buf(kBlock);
  std::size_t kept = 0;  // bytes of an unfinished line carried to the next block
  for (;;) {
    const std::size_t got = std::fread(buf.data() + kept, 1, buf.size() - kept, f);
    if (got == 0) {
      if (std::ferror(f)) return TLinesEnd::kReadError;
      if (kept == 0) return TLinesEnd::kDone;
      ++lineNo;
      return line(std::string_view(buf.data(), kept)) ? TLinesEnd::kDone : TLinesEnd::kStopped;
    }
    const char* p = buf.data();
    const char* const end = buf.data() + kept + got;
    while (const void* nl = std::memchr(p, '\n', std::size_t(end - p))) {
      const char* q = static_cast<const char*>(nl);
      ++lineNo;
      if (std::size_t(q - p) > kMaxContactLineBytes + 1) return TLinesEnd::kTooLong;
      if (!line(std::string_view(p, std::size_t(q - p)))) return TLinesEnd::kStopped;
      p = q + 1;
    }
    kept = std::size_t(end - p);
    if (kept > kMaxContactLineBytes + 1) {
      ++lineNo;
      return TLinesEnd::kTooLong;
    }
    std::memmove(buf.data(), p, kept);
  }
}

// Lines of the file as the progress counts them: the line ends, plus an unfinished last line.
// Counting stops at a line too long to be a contact line: the load stops there too.
bool countLines(std::FILE* f, std::int64_t& total) {
  std::vector<char> buf(kBlock);
  total = 0;
  std::size_t lineBytes = 0;  // of the line being counted
  std::size_t got = 0;
  while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
    const char* p = buf.data();
    const char* const end = p + got;
    while (const void* nl = std::memchr(p, '\n', std::size_t(end - p))) {
      const char* q = static_cast<const char*>(nl);
      if (lineBytes + std::size_t(q - p) > kMaxContactLineBytes + 1) break;
      ++total;
      lineBytes = 0;
      p = q + 1;
    }
    lineBytes += std::size_t(end - p);
    if (lineBytes > kMaxContactLineBytes + 1) break;
  }
  if (std::ferror(f)) return false;
  if (lineBytes > 0) ++total;
  return std::fseek(f, 0, SEEK_SET) == 0;
}

// The line named in the load error when a line is longer than any contact line.
std::string tooLongText(std::int64_t lineNo) {
  return std::to_string(lineNo) + ": más de " + std::to_string(kMaxContactLineBytes) +
         " caracteres, más que cualquier linea de contactos";
}

// The start of a line that cannot be shown whole: printable text, other bytes as "\xNN".
std::string linePreview(std::string_view latin1) {
  constexpr std::size_t kShown = 60;
  std::string out;
  for (std::size_t i = 0; i < latin1.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(latin1[i]);
    if (c >= 0x20 && c != 0x7F) {
      out += latin1ToUtf8(latin1.substr(i, 1));
    } else {
      static const char* kHex = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (latin1.size() > kShown) out += "…";
  return out;
}

// The header (without its line end) as text: Latin-1 as the batch run writes it, or UTF-8 after
// an editor saved it.
std::string headerText(std::string_view line) {
  std::string text = decodeFileText(line);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// Why the first line is not the header of a daily contact file; empty when it is.
std::string headerProblem(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string text = headerText(line);
  if (text == kContactosHeader) return {};
  if (text == kTendenciaHeader)
    return "1: es la cabecera de un archivo de tendencias (sumas por mes), no de contactos "
           "diarios";
  return "1: \"" + linePreview(line) + "\" no es la cabecera de un archivo de contactos (\"" +
         std::string(kContactosHeader.substr(0, 27)) + " ...\")";
}

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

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
  TLineParser parser(tokens);
  return parser.parse(line, out);
}

TContactFileLoad loadContactFile(const std::string& path, TTokenTable& tokens,
                                 const std::function<bool(std::int64_t, std::int64_t)>& progress) {
  TContactFileLoad load;
  const auto refuse = [&load](std::int64_t lineNo, std::string why) {
    load.contacts.clear();
    load.contacts.shrink_to_fit();
    load.ok = false;
    load.badLineNumber = lineNo;
    load.badLine = std::move(why);
    return std::move(load);
  };
  std::error_code ec;
  const std::unique_ptr<std::FILE, TFileCloser> file(
      std::filesystem::is_regular_file(path, ec) ? std::fopen(path.c_str(), "rb") : nullptr);
  if (!file) {
    load.ok = false;
    return load;
  }
  // The header first: a file that is not a contact file is refused before it is read through.
  std::string header;
  std::int64_t lineNo = 0;
  const TLinesEnd headerEnd = forEachLine(file.get(), lineNo, [&](std::string_view line) {
    header.assign(line);
    return false;
  });
  if (headerEnd == TLinesEnd::kReadError) return refuse(0, {});
  if (headerEnd == TLinesEnd::kTooLong) return refuse(1, tooLongText(1));
  if (lineNo == 0)
    return refuse(1, "1: el archivo está vacío, sin la cabecera de un archivo de contactos");
  if (std::string why = headerProblem(header); !why.empty()) return refuse(1, std::move(why));

  std::int64_t total = 0;
  if (std::fseek(file.get(), 0, SEEK_SET) != 0 || !countLines(file.get(), total))
    return refuse(0, {});
  // Room for every line at once, as a real file's lines are all contacts; but never more than
  // the bytes can hold as contact lines, whatever a file of short lines counts.
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  load.contacts.reserve(std::size_t(
      std::min<std::uintmax_t>(total > 0 ? std::uintmax_t(total - 1) : 0, ec ? 0 : bytes / 64)));
  TLineParser parser(tokens);
  lineNo = 0;
  const TLinesEnd end = forEachLine(file.get(), lineNo, [&](std::string_view line) {
    if (lineNo == 1) return true;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return true;
    TTendencia& c = load.contacts.emplace_back();
    c.line = std::int32_t(lineNo - 1);
    if (!parser.parse(line, c)) {
      load.ok = false;
      load.badLine = latin1ToUtf8(line);
      return false;
    }
    return !(progress && lineNo % 250 == 0 && !progress(lineNo, total));
  });
  if (end == TLinesEnd::kReadError) return refuse(0, {});
  if (end == TLinesEnd::kTooLong) return refuse(lineNo, tooLongText(lineNo));
  if (!load.ok) return refuse(lineNo, std::move(load.badLine));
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
