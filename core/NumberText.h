#pragma once
// Numbers as text, independent of the process locale: Qt sets the C library locale from the
// environment, and a chart must print the same on every machine unless a caller asks otherwise.

#include <string>

namespace morvelt {

// Fixed notation with the given number of decimals (0..17), rounded from the exact binary value as
// printf does; decimalMark replaces the point.
std::string formatFixed(double value, int decimals, char decimalMark = '.');

// Decimal integer padded with zeros to at least `width` digits ("%.2d"); the minus sign, when
// there is one, comes before the zeros.
std::string zeroPad(long long value, int width);

}  // namespace morvelt
