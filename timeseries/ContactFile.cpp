#include "timeseries/ContactFile.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/DayNumber.h"
#include "core/Items.h"
#include "core/Latin1.h"
#include "core/NotationAngle.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

constexpr std::array<std::string_view, 5> kBands{"0%-20%", "20%-40%", "40%-60%", "60%-80%",
                                                 "80%-100%"};
constexpr char kDegreeLatin1 = '\xB0';

struct TLatin1Tables {
  std::array<std::string, kContactPointCount> points;
  std::array<std::string, kSignCount> signs;
  TLatin1Tables() {
    for (int p = 0; p < kContactPointCount; ++p) points[p] = utf8ToLatin1(pointToken(p));
    for (int s = 0; s < kSignCount; ++s) signs[s] = utf8ToLatin1(signAbbr(s));
  }
};

const TLatin1Tables& latin1Tables() {
  static const TLatin1Tables tables;
  return tables;
}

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

// The last `count` decimal digits of n (with leading zeros), written at p; p moves past them.
void writeDigits(char*& p, unsigned long long n, int count) {
  char* q = p + count;
  p = q;
  for (; count >= 2; count -= 2, n /= 100) {
    q -= 2;
    std::memcpy(q, &kDigitPairs[std::size_t(2 * (n % 100))], 2);
  }
  if (count == 1) *--q = char('0' + n % 10);
}

void writeInt(char*& p, long long value) {
  const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  if (value < 0) *p++ = '-';
  writeDigits(p, magnitude, digitCount(magnitude));
}

// The most a fixed-point number can take: the largest double in full, and its decimals.
constexpr std::size_t kMostFixedChars = 400;

// Writes at p and moves p past what it wrote (at most kMostFixedChars bytes).
void writeFixed(char*& p, double value, int decimals, char decimalMark) {
  // Millions of numbers go into a long run's file: the usual ones are written from the scaled
  // integer. That gives the correctly rounded decimal, as the general conversion below does,
  // whenever the scaled value is small and not within a millionth of a halfway point (its
  // rounding error stays far below that); the rest go the general way.
  if (decimals >= 0 && decimals < 10) {
    const unsigned long long unit = kPowers[std::size_t(decimals)];
    const double scaled = std::fabs(value) * double(unit);
    if (scaled < 2e9) {
      const auto whole = static_cast<unsigned long long>(scaled);
      const double fraction = scaled - double(whole);
      if (std::fabs(fraction - 0.5) > 1e-6) {
        const unsigned long long n = whole + (fraction > 0.5 ? 1 : 0);
        // A value that rounds to zero is written without a minus sign, as the desktop formats
        // do.
        if (value < 0 && n != 0) *p++ = '-';
        writeDigits(p, n / unit, digitCount(n / unit));
        if (decimals > 0) {
          *p++ = decimalMark;
          writeDigits(p, n % unit, decimals);
        }
        return;
      }
    }
  }
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  char* const start = p;
  p = std::to_chars(p, p + kMostFixedChars, value, std::chars_format::fixed, decimals).ptr;
  if (decimalMark != '.')
    for (char* c = start; c != p; ++c)
      if (*c == '.') *c = decimalMark;
}

void writeText(char*& p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  p += text.size();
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
  const int j = dayOfWeek(encodeDate(year, 1, 1)) + 1;
  return (d + j - 1) / 7 + 1;
}

std::string_view strengthBand(double strength) {
  if (strength <= 20) return kBands[0];
  if (strength <= 40) return kBands[1];
  if (strength <= 60) return kBands[2];
  if (strength <= 80) return kBands[3];
  return kBands[4];
}

int strengthBandNumber(std::string_view band) {
  for (std::size_t i = 0; i < kBands.size(); ++i)
    if (kBands[i] == band) return int(i) + 1;
  return 1;
}

std::string pointToken(int point) {
  if (isCuspPoint(point)) {
    const int house = point - kCuspPointBase + 1;
    return std::string("C") + char('0' + house / 10) + char('0' + house % 10);
  }
  return std::string(itemAbbr(point));
}

std::string_view pointTokenLatin1(int point) { return latin1Tables().points[std::size_t(point)]; }

void appendInt(std::string& out, long long value) {
  char buf[24];
  char* p = buf;
  writeInt(p, value);
  out.append(buf, std::size_t(p - buf));
}

void appendFixed(std::string& out, double value, int decimals, char decimalMark) {
  char buf[kMostFixedChars];
  char* p = buf;
  writeFixed(p, value, decimals, decimalMark);
  out.append(buf, std::size_t(p - buf));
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

void appendContactTail(std::string& out, const TContactValues& v, char decimalMark) {
  std::string natal, transit;
  appendContactPosition(natal, v.natalLon, decimalMark);
  appendContactPosition(transit, v.transitLon, decimalMark);
  appendContactTail(out, v, natal, transit, decimalMark);
}

void appendContactTail(std::string& out, const TContactValues& v, std::string_view natalPosition,
                       std::string_view transitPosition, char decimalMark) {
  // Written into a buffer on the stack and added to out at once: room for the tokens, four
  // numbers of any size, an angle and both positions.
  constexpr std::size_t kFixedPart = 64 + 4 * kMostFixedChars;
  const std::size_t most = kFixedPart + natalPosition.size() + transitPosition.size();
  char stack[kFixedPart + 256];
  std::string heap;
  char* const line = most <= sizeof stack ? stack : (heap.resize(most), heap.data());
  char* p = line;
  const TLatin1Tables& t = latin1Tables();
  writeText(p, t.points[std::size_t(v.natalPoint)]);
  *p++ = ' ';
  writeText(p, t.points[std::size_t(v.transitItem)]);
  *p++ = ' ';
  writeFixed(p, v.strength, 2, decimalMark);
  writeText(p, "%  ");
  writeText(p, strengthBand(v.strength));
  *p++ = ' ';
  writeFixed(p, v.pp, 2, decimalMark);
  *p++ = ' ';
  writeInt(p, v.angle);
  *p++ = ' ';
  writeFixed(p, v.separation, 4, decimalMark);
  *p++ = ' ';
  writeFixed(p, v.orb, isCuspPoint(v.natalPoint) ? 4 : 2, decimalMark);
  *p++ = ' ';
  writeText(p, natalPosition);
  *p++ = ' ';
  writeText(p, transitPosition);
  writeText(p, "\r\n");
  out.append(line, std::size_t(p - line));
}

void appendTendenciaLine(std::string& out, int year, int month, std::string_view labelLatin1,
                         int natalPoint, int transitItem, int angle, double pp, char decimalMark) {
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
