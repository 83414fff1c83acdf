/*
 * Turns numbers into text through std::to_chars, which ignores the locale, as fixed decimals with
 * a chosen mark or as zero-padded integers.
 */
#include "core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace morvelt {

std::string formatFixed(double value, int decimals, char decimalMark) {
  decimals = std::clamp(decimals, 0, 17);
  if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
  // The largest double in fixed notation needs 309 digits, plus sign, point and 17 decimals.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string text(buf, res.ptr);
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
    text.erase(0, 1);  // no "-0.00"
  if (decimalMark != '.') std::replace(text.begin(), text.end(), '.', decimalMark);
  return text;
}

std::string zeroPad(long long value, int width) {
  // Negating in unsigned arithmetic gives the magnitude even of the lowest long long.
  std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value));
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  // zeroPad(-5, 2) gives "-05".
  return value < 0 ? "-" + digits : digits;
}

}  // namespace morvelt
