#pragma once
// Numbers kept as text in the records file (latitudes, zones, day numbers). Files written by
// other machines may carry either decimal mark, so reading accepts both.

#include <optional>
#include <string>
#include <string_view>

namespace morvelt {

// The number in a decimal text written with "." or ","; nothing for an empty or unreadable text.
std::optional<double> parseDecimalText(std::string_view text);
// Like parseDecimalText, with a fallback for empty or unreadable texts.
double decimalTextOr(std::string_view text, double fallback);
// The shortest text that reads back as the same double, always with ".".
std::string formatDecimalText(double value);

}  // namespace morvelt
