/*
 * Computes day values for the month table: the Moon-phase sector of an elongation, seven biorhythm
 * columns with direction and colour, and numerology numbers of names and dates. A biorhythm row
 * evaluates the same formula for a day and the next to find the direction. Name and date numbers
 * share the digit-sum reduction that stops at 9 or at a master number.
 */
#include "timeseries/LunarCycles.h"

#include <cmath>
#include <numbers>

#include "core/Items.h"

namespace morvelt {
namespace {

// The stored index is the row's position minus one, and the first row, the new moon, carries 15.
struct TPhaseRow {
  int index;
  std::string_view name;
  std::string_view code;
};

// Sectors of 22.5 degrees from the one that ends at 11.25 (new moon) onwards.
constexpr std::array<TPhaseRow, 16> kPhases{{
    {15, "Nueva", "N"},
    {0, "Nueva a Creciente", "N-C"},
    {1, "Creciente", "C"},
    {2, "Creciente a Cuarto Creciente", "C-CC"},
    {3, "Cuarto Creciente", "CC"},
    {4, "Cuarto Creciente a Gibosa Creciente", "CC-GC"},
    {5, "Gibosa Creciente", "GC"},
    {6, "Gibosa Creciente a Luna Llena", "GC-LL"},
    {7, "Llena", "LL"},
    {8, "Llena a Gibosa Menguante", "LL-GM"},
    {9, "Gibosa Menguante", "GM"},
    {10, "Gibosa Menguante a Cuarto Menguante", "GM-CM"},
    {11, "Cuarto Menguante", "CM"},
    {12, "Cuarto Menguante a Menguante", "CM-M"},
    {13, "Menguante", "M"},
    {14, "Menguante a Nueva", "M-N"},
}};

struct TColourBand {
  int upTo;  // inclusive upper bound
  std::uint32_t colour;
};
// Bands are scanned in order and the first inclusive bound that holds wins: 27 falls in the band
// up to 29, and -10 in the band up to -10.
constexpr std::array<TColourBand, 7> kBioColours{{
    {-60, rgb(255, 66, 66)},
    {-30, rgb(255, 151, 151)},
    {-10, rgb(255, 223, 223)},
    {9, rgb(196, 196, 196)},
    {29, rgb(206, 255, 206)},
    {59, rgb(147, 255, 147)},
    {1000, rgb(0, 255, 0)},
}};

int digitSum(int n) {
  int s = 0;
  for (n = std::abs(n); n > 0; n /= 10) s += n % 10;
  return s;
}

// lround rounds halves away from zero: the mean of 3 and 4 gives 4, and that of -3 and -4 gives
// -4.
int roundedMean(std::initializer_list<int> values) {
  double sum = 0;
  for (int v : values) sum += v;
  return int(std::lround(sum / double(values.size())));
}

std::array<int, 7> bioValues(std::int64_t n) {
  std::array<int, 3> c{};
  for (std::size_t i = 0; i < 3; ++i) c[i] = biorhythmValue(n, kBioPeriods[i]);
  return {c[0],
          c[1],
          c[2],
          roundedMean({c[1], c[2]}),
          roundedMean({c[0], c[2]}),
          roundedMean({c[0], c[1]}),
          roundedMean({c[0], c[1], c[2]})};
}

}  // namespace

double phaseElongation(double moonLon, double sunLon) {
  double e = std::fmod(moonLon - sunLon, 360.0);
  if (e <= -180.0) e += 360.0;
  if (e > 180.0) e -= 360.0;
  return e;
}

TMoonPhase moonPhase(double e) {
  // Sector k covers (-11.25 + 22.5 (k - 1), -11.25 + 22.5 k] counted from the new moon's.
  double shifted = e + 11.25;  // (-168.75, 191.25]
  // Folds the range at or below zero to the top, so shifted lies in (0, 360]. An elongation of 0
  // gives 11.25 and row 0, the new moon. An elongation of 180 gives 191.25 and row 8, the full
  // moon. An elongation of -11.25 gives 360 and row 15.
  if (shifted <= 0.0) shifted += 360.0;
  int k = int(std::ceil(shifted / 22.5)) - 1;  // 0..15
  if (k < 0) k = 0;
  if (k > 15) k = 15;
  const TPhaseRow& r = kPhases[std::size_t(k)];
  return {r.index, r.name, r.code};
}

int biorhythmValue(std::int64_t n, int period) {
  // With n + 1, day 0 is already one step in: n = 0 with period 23 gives round(100 sin(2π/23)) =
  // 27.
  return int(std::lround(100.0 * std::sin(2.0 * std::numbers::pi * double(n + 1) / period)));
}

std::uint32_t biorhythmColour(int value) {
  for (const TColourBand& b : kBioColours)
    if (value <= b.upTo) return b.colour;
  return kBioColours.back().colour;
}

std::array<TBioCell, 7> biorhythmRow(std::int64_t n) {
  const std::array<int, 7> today = bioValues(n);
  const std::array<int, 7> next = bioValues(n + 1);
  std::array<TBioCell, 7> row{};
  for (std::size_t i = 0; i < row.size(); ++i)
    row[i] = {today[i], next[i] > today[i], biorhythmColour(today[i])};
  return row;
}

int letterNumber(char32_t c) {
  if (c == U'Ñ' || c == U'ñ') return 5;
  if (c >= U'0' && c <= U'9') return int(c - U'0');
  if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  if (c >= U'A' && c <= U'Z') return int(c - U'A') % 9 + 1;
  return 0;
}

bool isMasterNumber(int n) { return n == 11 || n == 22 || n == 33 || n == 44; }

int reduceNumber(int n) {
  while (n > 9 && !isMasterNumber(n)) n = digitSum(n);
  return n;
}

int nameNumber(std::string_view s) {
  int sum = 0;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    char32_t c = b;
    std::size_t len = 1;
    // Only two-byte sequences such as Ñ are decoded. Three- and four-byte sequences are skipped as
    // one unit worth 0, and any other non-ASCII byte counts 0 on its own.
    if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size()) {
      c = char32_t(((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
      len = 2;
    } else if (b >= 0xE0) {
      len = b >= 0xF0 ? 4 : 3;
      c = 0;
    }
    sum += letterNumber(c);
    i += len;
  }
  return reduceNumber(sum);
}

std::string numberText(int n) {
  // A master number is followed by its digit sum, so 22 gives "22/4".
  if (isMasterNumber(n)) return std::to_string(n) + "/" + std::to_string(digitSum(n));
  return std::to_string(n);
}

std::string nameNumberLine(std::string_view name) {
  return std::string(name) + " (" + numberText(nameNumber(name)) + ")";
}

int dateNumber(int year, int month, int day) {
  // Each part is digit-summed first: 1985, 12 and 7 give 23 + 3 + 7 = 33, which is kept as a
  // master number.
  return reduceNumber(digitSum(year) + digitSum(month) + digitSum(day));
}

int personalDayNumber(int nameNum, int year, int month, int day) {
  // That date with a name number of 5 gives 38, which reduces to 11.
  return reduceNumber(dateNumber(year, month, day) + nameNum);
}

}  // namespace morvelt
