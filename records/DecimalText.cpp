/*
 * Reads and writes the decimal texts of the records file. Parsing trims blanks and tabs and
 * accepts either decimal mark. Formatting writes the shortest round-trip text with std::to_chars,
 * which uses "." whatever the locale.
 */
#include "records/DecimalText.h"

#include <charconv>
#include <system_error>

namespace morvelt {

std::optional<double> parseDecimalText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string s(text);
  // The program itself writes "."; a "," only counts as the decimal mark when no "." is there.
  if (s.find('.') == std::string::npos) {
    for (char& c : s)
      if (c == ',') c = '.';
  }
  const char* begin = s.data();
  // std::from_chars takes no leading "+", so it is skipped and "+1,5" reads 1.5. Text left after
  // the number, as in "1.234,5", gives nothing.
  if (*begin == '+') ++begin;
  double value = 0.0;
  auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

double decimalTextOr(std::string_view text, double fallback) {
  return parseDecimalText(text).value_or(fallback);
}

std::string formatDecimalText(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

}  // namespace morvelt
