/*
 * Converts text between the program's UTF-8 and Windows code page 1252, and guesses and decodes
 * the encoding of file bytes. Every UTF-8 reader goes through decodeOne, which checks one sequence
 * and gives its length, or 0 when malformed. The kHighControls table serves both directions: it is
 * indexed by byte for Latin-1 to UTF-8 and searched by code point for the reverse. decodeFileText
 * calls detectTextEncoding first, then strips any byte-order mark and picks validUtf8, utf16ToUtf8
 * or latin1ToUtf8.
 */
#include "core/Latin1.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace morvelt {
namespace {

// Code points of bytes 0x80..0x9F in code page 1252; the undefined ones keep their C1 value.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80..0x9F differ from Unicode; every other byte is its own code point, so 0xE9 gives
// U+00E9.
char32_t codePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    // Two-byte form for U+0080..U+07FF: U+00E9 becomes 0xC3 0xA9.
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 when malformed.
int decodeOne(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed rather than reading past it.
  if (i + len > s.size()) return 0;
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not UTF-8.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // For example, 0xC0 0x80 decodes to 0 with length 2, which is below kMin[2] and is rejected.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string utf8ToLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const int len = decodeOne(utf8, i, cp);
    // A malformed byte is copied unchanged as a Latin-1 byte, and only one byte is skipped, so the
    // next byte may start a valid sequence.
    if (len == 0) {
      out += utf8[i];
      ++i;
      continue;
    }
    i += len;
    // ASCII and U+00A0..U+00FF have the same number in both encodings.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += char(cp);
      continue;
    }
    char mapped = '?';
    // Position k in the table is byte 0x80 + k. Any code point not found there stays '?'.
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
      if (kHighControls[k] == cp) {
        mapped = char(0x80 + k);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
  std::string out;
  // Only a capacity guess for bytes that grow to two or three UTF-8 bytes.
  out.reserve(latin1.size() + latin1.size() / 8);
  for (char c : latin1) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
  return out;
}

bool fitsLatin1(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const int len = decodeOne(utf8, i, cp);
    // Unlike utf8ToLatin1, malformed input is a failure here rather than being passed through.
    if (len == 0) return false;
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) continue;
    bool mapped = false;
    for (char32_t c : kHighControls) mapped = mapped || c == cp;
    if (!mapped) return false;
  }
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const int len = decodeOne(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string validUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t cp = 0;
    const int len = decodeOne(bytes, i, cp);
    if (len == 0) {
      // A stray byte is re-encoded as its Latin-1 character, so a lone 0xE9 becomes 0xC3 0xA9 and
      // the result always decodes.
      appendUtf8(out, codePointOf(static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    out.append(bytes.substr(i, static_cast<std::size_t>(len)));
    i += static_cast<std::size_t>(len);
  }
  return out;
}

namespace {

// UTF-16 after its byte-order mark; an unpaired surrogate or an odd last byte becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? char32_t((a << 8) | b) : char32_t((b << 8) | a);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    // A high surrogate combines only with a following low one: 0xD83D 0xDE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low unit. The loop step skips the high one.
        i += 2;
        continue;
      }
    }
    // UTF-8 cannot carry a lone surrogate, so it becomes the replacement character.
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    appendUtf8(out, u);
  }
  // An odd byte count leaves one byte that is not a whole unit.
  if (i < bytes.size()) appendUtf8(out, 0xFFFD);
  return out;
}

}  // namespace

TTextEncoding detectTextEncoding(std::string_view bytes) {
  // The byte-order marks are tested before validity, because a UTF-16 file is usually not valid
  // UTF-8.
  if (bytes.starts_with("\xEF\xBB\xBF")) return TTextEncoding::kUtf8Bom;
  if (bytes.starts_with("\xFF\xFE")) return TTextEncoding::kUtf16Le;
  if (bytes.starts_with("\xFE\xFF")) return TTextEncoding::kUtf16Be;
  // A Latin-1 file that also happens to be valid UTF-8 would need two or more accented
  // characters in a row of an unlikely kind ("Ã©"); files written by us never contain them.
  if (!isValidUtf8(bytes)) return TTextEncoding::kLatin1;
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? TTextEncoding::kAscii : TTextEncoding::kUtf8;
}

const char* textEncodingName(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::kAscii:
      return "ASCII";
    case TTextEncoding::kUtf8:
      return "UTF-8";
    case TTextEncoding::kUtf8Bom:
      return "UTF-8 con BOM";
    case TTextEncoding::kUtf16Le:
      return "UTF-16 LE";
    case TTextEncoding::kUtf16Be:
      return "UTF-16 BE";
    case TTextEncoding::kLatin1:
      return "Latin-1 (Windows)";
  }
  return "";
}

std::string decodeFileText(std::string_view bytes) {
  switch (detectTextEncoding(bytes)) {
    case TTextEncoding::kUtf8Bom:
      // Even after its mark, the text passes through validUtf8, so stray high bytes are read as
      // Latin-1.
      return validUtf8(bytes.substr(3));
    case TTextEncoding::kUtf16Le:
      return utf16ToUtf8(bytes.substr(2), false);
    case TTextEncoding::kUtf16Be:
      return utf16ToUtf8(bytes.substr(2), true);
    case TTextEncoding::kLatin1:
      return latin1ToUtf8(bytes);
    case TTextEncoding::kAscii:
    case TTextEncoding::kUtf8:
      break;
  }
  // ASCII and UTF-8 without a mark are already valid UTF-8 and are returned as they are.
  return std::string(bytes);
}

}  // namespace morvelt
