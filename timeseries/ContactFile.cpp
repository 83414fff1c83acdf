/*
 * Builds the lines of the daily contact file directly in Latin-1 bytes. Integers are written two
 * digits at a time from a pair table. Fixed-point reals come from a scaled integer when that gives
 * the correctly rounded result, and otherwise from std::to_chars. The append helpers write into a
 * stack buffer and then append it. TContactTailWriter instead writes straight into a caller's
 * buffer, so the caller must size that buffer with room() before calling write().
 */
#include "timeseries/ContactFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/DayNumber.h"
#include "core/Items.h"
#include "core/Latin1.h"
#include "core/NotationAngle.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// Indexed by bandIndex; strengthBandNumber maps a text back to its index plus one.
constexpr std::array<std::string_view, 5> kBands{"0%-20%", "20%-40%", "40%-60%", "60%-80%",
                                                 "80%-100%"};
constexpr char kDegreeLatin1 = '\xB0';

// Index in kBands of a strength in percent, upper bounds inclusive.
std::size_t bandIndex(double strength) {
  // For example, 20 gives 0 and 20.01 gives 1. Negatives give 0, and anything above 80, including
  // NaN (every comparison false), gives 4.
  if (strength <= 20) return 0;
  if (strength <= 40) return 1;
  if (strength <= 60) return 2;
  if (strength <= 80) return 3;
  return 4;
}

struct TLatin1Tables {
  std::array<std::string, kContactPointCount> points;
  std::array<std::string, kSignCount> signs;
  TLatin1Tables() {
    // Converted once, so each line copies ready Latin-1 bytes instead of converting UTF-8 again.
    for (int p = 0; p < kContactPointCount; ++p) points[p] = utf8ToLatin1(pointToken(p));
    for (int s = 0; s < kSignCount; ++s) signs[s] = utf8ToLatin1(signAbbr(s));
  }
};

const TLatin1Tables& latin1Tables() {
  // Built on the first call, with the initialization rules of a function-local static.
  static const TLatin1Tables tables;
  return tables;
}

// 10^0 .. 10^19; 10^19 still fits in unsigned long long, so digitCount can count up to 20 digits.
constexpr std::array<unsigned long long, 20> kPowers = [] {
  std::array<unsigned long long, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// "00" "01" ... "99": numbers are written two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> d{};
  for (int i = 0; i < 100; ++i) {
    d[std::size_t(2 * i)] = char('0' + i / 10);
    d[std::size_t(2 * i + 1)] = char('0' + i % 10);
  }
  return d;
}();

int digitCount(unsigned long long n) {
  int count = 1;
  while (count < int(kPowers.size()) && n >= kPowers[std::size_t(count)]) ++count;
  return count;
}

// The writers below take the place to write at and return the end of what they wrote: a
// pointer kept in a local, which stores of chars cannot alias, stays in a register.

// The last `count` decimal digits of n (with leading zeros).
char* writeDigits(char* p, unsigned long long n, int count) {
  // Fills from the right, two digits per step. For n=12345 and count 5, it writes "45", then "23",
  // then '1'. A count above the number's length leaves leading zeros.
  char* const end = p + count;
  char* q = end;
  for (; count >= 2; count -= 2, n /= 100) {
    q -= 2;
    std::memcpy(q, &kDigitPairs[std::size_t(2 * (n % 100))], 2);
  }
  if (count == 1) *--q = char('0' + n % 10);
  return end;
}

// The same for a count known when compiling: the loop unrolls.
template <int Count>
char* writeDigits(char* p, std::uint32_t n) {
  if constexpr (Count >= 2) {
    // The low two digits go at the end; the recursion writes the higher ones in front of them.
    std::memcpy(p + Count - 2, &kDigitPairs[std::size_t(2 * (n % 100))], 2);
    return writeDigits<Count - 2>(p, n / 100) + 2;
  } else if constexpr (Count == 1) {
    *p = char('0' + n % 10);
    return p + 1;
  } else {
    return p;
  }
}

// A whole number below 2^32: the short ones, which are most, without counting digits.
inline char* writeSmall(char* p, std::uint32_t n) {
  if (n < 10) {
    *p = char('0' + n);
    return p + 1;
  }
  if (n < 100) {
    std::memcpy(p, &kDigitPairs[2 * n], 2);
    return p + 2;
  }
  if (n < 1000) {
    *p = char('0' + n / 100);
    std::memcpy(p + 1, &kDigitPairs[2 * (n % 100)], 2);
    return p + 3;
  }
  // At 1000 and above, the digits are counted and written by the general loop.
  return writeDigits(p, n, digitCount(n));
}

char* writeInt(char* p, long long value) {
  // Negating in unsigned arithmetic gives the magnitude of the most negative long long too, since
  // 0 - 2^63 wraps to 2^63.
  const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  if (value < 0) *p++ = '-';
  return writeDigits(p, magnitude, digitCount(magnitude));
}

constexpr std::size_t kMostFixedChars = TContactTailWriter::kMostNumberChars;

// Millions of numbers go into a long run's file: the usual ones are written from the scaled
// integer. That gives the correctly rounded decimal, as the general conversion does, whenever the
// scaled value is below 2e9 and not within a millionth of a halfway point (its rounding error
// stays far below that). Returns null, having written nothing, for the rest.
template <int Decimals>
char* writeFixedShort(char* p, double value, char decimalMark) {
  constexpr auto unit = std::uint32_t(kPowers[Decimals]);
  const double scaled = std::fabs(value) * double(unit);
  // The negated test also sends NaN and infinities to the general path.
  if (!(scaled < 2e9)) return nullptr;
  const auto whole = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - double(whole);
  // For example, 87.354 with 2 decimals scales to 8735.4: whole is 8735 and fraction 0.4, so n is
  // 8735 and the text is "87.35". A fraction within 1e-6 of 0.5 is left to to_chars to round.
  if (std::fabs(fraction - 0.5) <= 1e-6) return nullptr;
  const std::uint32_t n = whole + (fraction > 0.5 ? 1 : 0);
  // A value that rounds to zero is written without a minus sign, as the desktop formats do.
  if (value < 0 && n != 0) *p++ = '-';
  // The whole part is n / unit, and the decimals are n % unit padded to Decimals digits.
  p = writeSmall(p, n / unit);
  if constexpr (Decimals > 0) {
    *p = decimalMark;
    p = writeDigits<Decimals>(p + 1, n % unit);
  }
  return p;
}

// Any decimals, through the general conversion.
char* writeFixedGeneral(char* p, double value, int decimals, char decimalMark) {
  // Values that round to zero become +0, so to_chars writes "0.00" rather than "-0.00", as the
  // short path does.
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  char* const end =
      std::to_chars(p, p + kMostFixedChars, value, std::chars_format::fixed, decimals).ptr;
  if (decimalMark != '.')
    for (char* c = p; c != end; ++c)
      if (*c == '.') *c = decimalMark;
  return end;
}

template <std::size_t... D>
constexpr auto fixedShortWriters(std::index_sequence<D...>) {
  // One writeFixedShort instance per decimal count 0..9, so a runtime count can still reach the
  // unrolled writers.
  return std::array<char* (*)(char*, double, char), sizeof...(D)>{&writeFixedShort<int(D)>...};
}
constexpr auto kFixedShortWriters = fixedShortWriters(std::make_index_sequence<10>());

// At most kMostFixedChars bytes.
template <int Decimals>
char* writeFixed(char* p, double value, char decimalMark) {
  if (char* end = writeFixedShort<Decimals>(p, value, decimalMark)) return end;
  return writeFixedGeneral(p, value, Decimals, decimalMark);
}

char* writeFixed(char* p, double value, int decimals, char decimalMark) {
  // Decimal counts outside 0..9 go straight to the general conversion.
  if (decimals >= 0 && decimals < int(kFixedShortWriters.size()))
    if (char* end = kFixedShortWriters[std::size_t(decimals)](p, value, decimalMark)) return end;
  return writeFixedGeneral(p, value, decimals, decimalMark);
}

void appendTwoDigits(std::string& out, int v) {
  out += char('0' + v / 10 % 10);
  out += char('0' + v % 10);
}

}  // namespace

void appendContactPosition(std::string& out, double lon, char decimalMark) {
  const TAngleParts p = splitAngle(lon, true, false, false);
  appendInt(out, p.degrees);
  out += kDegreeLatin1;
  out += ' ';
  appendInt(out, p.minutes);
  out += "' ";
  out += latin1Tables().signs[std::size_t(signOf(lon))];
  out += ' ';
  appendFixed(out, lon, 4, decimalMark);
}

int weekOfYear(int year, int month, int day) {
  const std::int64_t jan1 = daysFromCivil(year, 1, 1);
  const int d = int(daysFromCivil(year, month, day) - jan1);
  // With J = 1 on a Sunday, 7 January (D 6) is in week 1 and 8 January (D 7) in week 2. So weeks
  // start on Sunday, and the first week may be short.
  const int j = dayOfWeek(encodeDate(year, 1, 1)) + 1;
  return (d + j - 1) / 7 + 1;
}

std::string_view strengthBand(double strength) { return kBands[bandIndex(strength)]; }

int strengthBandNumber(std::string_view band) {
  // Only the five exact band texts match; any other text, the empty one included, falls through to
  // 1.
  for (std::size_t i = 0; i < kBands.size(); ++i)
    if (kBands[i] == band) return int(i) + 1;
  return 1;
}

std::string pointToken(int point) {
  if (isCuspPoint(point)) {
    // Cusp points 27..38 become houses 1..12, written with two digits: 27 gives "C01" and 38 gives
    // "C12".
    const int house = point - kCuspPointBase + 1;
    return std::string("C") + char('0' + house / 10) + char('0' + house % 10);
  }
  return std::string(itemAbbr(point));
}

std::string_view pointTokenLatin1(int point) { return latin1Tables().points[std::size_t(point)]; }

void appendInt(std::string& out, long long value) {
  // A sign and at most 20 digits fit.
  char buf[24];
  out.append(buf, std::size_t(writeInt(buf, value) - buf));
}

void appendFixed(std::string& out, double value, int decimals, char decimalMark) {
  char buf[kMostFixedChars];
  out.append(buf, std::size_t(writeFixed(buf, value, decimals, decimalMark) - buf));
}

void appendDayPrefix(std::string& out, int year, int month, int day) {
  appendInt(out, year);
  out += ' ';
  appendInt(out, month);
  out += ' ';
  appendInt(out, weekOfYear(year, month, day));
  out += ' ';
  appendInt(out, year);
  out += '-';
  appendTwoDigits(out, month);
  out += '-';
  appendTwoDigits(out, day);
  out += ' ';
}

void TShortText::assign(std::string_view text) {
  if (text.size() <= kBlock) {
    long_.clear();
    // The zero padding matters because write() copies the whole block. The bytes past size_ land
    // in the caller's buffer, and the next write overwrites them.
    block_.fill('\0');
    std::memcpy(block_.data(), text.data(), text.size());
    size_ = std::uint8_t(text.size());
  } else {
    long_.assign(text);
    // A size of 0 here marks the long form; view() and write() tell the forms apart by whether
    // long_ is empty.
    size_ = 0;
  }
}

void appendContactTail(std::string& out, const TContactValues& v, char decimalMark) {
  std::string natal, transit;
  appendContactPosition(natal, v.natalLon, decimalMark);
  appendContactPosition(transit, v.transitLon, decimalMark);
  const TShortText natalBlock(natal), transitBlock(transit);
  const TContactTailWriter writer(decimalMark);
  // The line is first sized to room(), the bound with the slack for whole-block copies, and then
  // cut to the end that write() returns.
  std::string line(writer.room(natalBlock, transitBlock), '\0');
  line.resize(std::size_t(writer.write(line.data(), v, natalBlock, transitBlock) - line.data()));
  out += line;
}

TContactTailWriter::TContactTailWriter(char decimalMark) : decimalMark_(decimalMark) {
  // Every token is kept as a block once per writer, so each line copies blocks instead of strings.
  for (int p = 0; p < kContactPointCount; ++p) points_[std::size_t(p)].assign(pointTokenLatin1(p));
  for (std::size_t b = 0; b < kBands.size(); ++b) bands_[b].assign(kBands[b]);
}

char* TContactTailWriter::write(char* p, const TContactValues& v, const TShortText& natalPosition,
                                const TShortText& transitPosition) const {
  const char mark = decimalMark_;
  p = points_[std::size_t(v.natalPoint)].write(p);
  *p++ = ' ';
  p = points_[std::size_t(v.transitItem)].write(p);
  *p++ = ' ';
  p = writeFixed<2>(p, v.strength, mark);
  // The two spaces leave an empty token between the percentage and the band; the reader expects
  // that empty token.
  std::memcpy(p, "%  ", 3);
  p = bands_[bandIndex(v.strength)].write(p + 3);
  *p++ = ' ';
  p = writeFixed<2>(p, v.pp, mark);
  *p++ = ' ';
  // Non-negative angles take the short writer, which skips the digit count in the common case.
  p = v.angle >= 0 ? writeSmall(p, std::uint32_t(v.angle)) : writeInt(p, v.angle);
  *p++ = ' ';
  p = writeFixed<4>(p, v.separation, mark);
  *p++ = ' ';
  // Cusp orbs get 4 decimals and item orbs get 2.
  p = isCuspPoint(v.natalPoint) ? writeFixed<4>(p, v.orb, mark) : writeFixed<2>(p, v.orb, mark);
  *p++ = ' ';
  p = natalPosition.write(p);
  *p++ = ' ';
  p = transitPosition.write(p);
  // Each tail ends the line with CR LF, as the Tendencia lines do.
  std::memcpy(p, "\r\n", 2);
  return p + 2;
}

void appendTendenciaLine(std::string& out, int year, int month, std::string_view labelLatin1,
                         int natalPoint, int transitItem, int angle, double pp, char decimalMark) {
  // Unlike the tail writer, this path appends piece by piece into out and uses the shared Latin-1
  // tables directly.
  const TLatin1Tables& t = latin1Tables();
  appendInt(out, year);
  out += ' ';
  appendInt(out, year);
  out += '-';
  appendTwoDigits(out, month);
  out += ' ';
  out += labelLatin1;
  out += ' ';
  out += t.points[std::size_t(natalPoint)];
  out += ' ';
  out += t.points[std::size_t(transitItem)];
  out += ' ';
  appendInt(out, angle);
  out += ' ';
  appendFixed(out, pp, 2, decimalMark);
  out += "\r\n";
}

}  // namespace morvelt
