#include "timeseries/ContactFile.h"

#include <charconv>
#include <cmath>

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

void appendTwoDigits(std::string& out, int v) {
  out += char('0' + v / 10 % 10);
  out += char('0' + v % 10);
}

// "%d° %d' Sig %.4f": a position within its sign (seconds over 30 carry into the minutes),
// the sign abbreviation and the longitude.
void appendPosition(std::string& out, double lon, char decimalMark) {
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

}  // namespace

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
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void appendFixed(std::string& out, double value, int decimals, char decimalMark) {
  char buf[64];
  // A value that rounds to zero is written without a minus sign, as the desktop formats do.
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (decimalMark != '.')
    for (char* c = buf; c != r.ptr; ++c)
      if (*c == '.') *c = decimalMark;
  out.append(buf, r.ptr);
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
  const TLatin1Tables& t = latin1Tables();
  out += t.points[std::size_t(v.natalPoint)];
  out += ' ';
  out += t.points[std::size_t(v.transitItem)];
  out += ' ';
  appendFixed(out, v.strength, 2, decimalMark);
  out += "%  ";
  out += strengthBand(v.strength);
  out += ' ';
  appendFixed(out, v.pp, 2, decimalMark);
  out += ' ';
  appendInt(out, v.angle);
  out += ' ';
  appendFixed(out, v.separation, 4, decimalMark);
  out += ' ';
  appendFixed(out, v.orb, isCuspPoint(v.natalPoint) ? 4 : 2, decimalMark);
  out += ' ';
  appendPosition(out, v.natalLon, decimalMark);
  out += ' ';
  appendPosition(out, v.transitLon, decimalMark);
  out += "\r\n";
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
