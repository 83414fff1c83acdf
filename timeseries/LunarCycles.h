#pragma once
// The day cycles of the batch window's month table: the Moon's phase sector, biorhythms and the
// number cycles of a name and a date.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvelt {

struct TMoonPhase {
  int index = 15;  // 0..15, 15 the new moon
  std::string_view name;
  std::string_view code;
};

// Moon minus Sun longitude wrapped into (-180, 180].
double phaseElongation(double moonLon, double sunLon);
// The sector of an elongation in (-180, 180]; upper bounds inclusive.
TMoonPhase moonPhase(double elongation);

// Biorhythm periods, in the order of the columns.
inline constexpr std::array<int, 3> kBioPeriods{23, 28, 33};

// round(100 sin(2 pi (n + 1) / period)) for n whole days since birth.
int biorhythmValue(std::int64_t n, int period);

// The seven columns of one day: the three cycles, then the rounded means of 28 and 33, of 23
// and 33, of 23 and 28 and of all three; each with its direction towards the next day.
struct TBioCell {
  int value = 0;
  bool rising = false;
  std::uint32_t colour = 0;  // 24-bit, red in the low byte
};
std::array<TBioCell, 7> biorhythmRow(std::int64_t n);
// Colour band of a value.
std::uint32_t biorhythmColour(int value);

// Number of a letter or digit: A..Z 1..26 reduced to 1..9, Ñ 5, digits their value, else 0.
int letterNumber(char32_t c);
// Digit sums until 9 or less or a master number (11, 22, 33, 44).
int reduceNumber(int n);
bool isMasterNumber(int n);
// Number of a UTF-8 name, reduced.
int nameNumber(std::string_view utf8);
// "11/2" for a master number, else the number.
std::string numberText(int n);
// The record line: "%s (%s)".
std::string nameNumberLine(std::string_view name);
// Number of a date "YYYYmd", reduced (a master number is kept as it is).
int dateNumber(int year, int month, int day);
// Personal number of a day: the date number plus the name number, reduced again.
int personalDayNumber(int nameNum, int year, int month, int day);

}  // namespace morvelt
