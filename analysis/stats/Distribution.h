#pragma once
// How the items of a chart spread over the zodiac: counts by sign, element, quality and interest
// group, by unit, by item weight or by the item weight spread on a normal curve centred in the
// middle of each sign. The analysis window's diagrams and the prompts' count placeholders read
// the same tables.

#include <array>
#include <string_view>
#include <vector>

#include "core/DataAstro.h"
#include "core/Signs.h"
#include "core/ViewList.h"

namespace morvelt {

enum TCountGroup : int { kCountSigns = 0, kCountElements, kCountQualities, kCountInterests };
inline constexpr int kCountGroupCount = 4;
enum TCountMeasure : int { kMeasureUnit = 0, kMeasureWeight, kMeasureNormal };
inline constexpr int kCountMeasureCount = 3;

// 12, 4, 3, 4 entries.
int countGroupSize(int group);
// "Aries", "Fuego", "Cardinal", "Personales"...
std::string_view countEntryName(int group, int entry);
// The entry of a group that a sign (0..11) falls in.
int countEntryOf(int group, int sign);

// exp(-z²/2), z = (longitude - centre) / desviacion.
double normalShare(double longitude, double centre, double desviacion);

// The share of an item in each sign, from its longitude and its sign (0..11): its own sign's curve
// and the curve of the neighbour on its side of the sign's middle (the next sign from the middle
// on), every other sign 0. The neighbour's centre lies 30° away without wrapping, so Aries and
// Piscis are each other's neighbours at the item's true distance.
std::array<double, kSignCount> normalShares(double longitude, int sign, double desviacion);

// The table of one group and measure over the items the list shows, in entry order.
std::vector<double> countTable(const TDataAstro& chart, const TViewList& items, int group,
                               int measure, double desviacion);

}  // namespace morvelt
