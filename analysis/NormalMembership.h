#pragma once
// How much an item belongs to its sign and to the neighbouring sign on its side, measured on a
// normal curve centred in the middle of each sign.

#include <string>

namespace morvelt {

struct TNormalMembership {
  int sign = 0;                 // the item's own sign 0..11
  double own = 0.0;             // percent
  const char* mark = "";        // "+" before the centre, "-" after it, "" at the centre
  int neighbour = 0;            // previous sign for "+", next for "-", the own sign at the centre
  double neighbourValue = 0.0;  // percent
  const char* neighbourMark = "";
};

// Membership = 100·exp(-z²/2), z = (longitude - centre) / desviacion, centre = 30·s + 15. The
// neighbour's centre lies 30° before or after, the distance taken without wrapping (Aries and
// Piscis are each other's neighbours).
TNormalMembership normalMembership(double longitude, double desviacion);

// "%.2f%% %s%s : %.2f%% %s%s": percentage, sign abbreviation and mark, for the own sign and the
// neighbour.
std::string membershipText(const TNormalMembership& m, char decimalMark = '.');
// One half of it: "%.2f%% %s%s".
std::string membershipPart(double percent, int sign, const char* mark, char decimalMark = '.');

}  // namespace morvelt
