#pragma once
// "Tendencias Signos": in which signs the items of a list's charts fall, as plain counts and as
// normal-distribution weights that spread an item near a sign's edge into the neighbouring sign.

#include <array>
#include <string>
#include <vector>

#include "core/DataAstro.h"
#include "core/Items.h"
#include "core/Signs.h"
#include "core/ViewList.h"

namespace morvelt {

template <class T>
using TSignItemTable = std::array<std::array<T, kItemCount>, kSignCount>;  // [sign][item]

struct TSignTendency {
  TSignItemTable<int> count{};
  TSignItemTable<double> normal{};
  int records = 0;
};

// exp(-((x - centre) / sigma)^2 / 2)
double normalWeight(double x, double centre, double sigma);

// The items the tables show: those marked shown in the list, in list order.
std::vector<int> tendencyItems(const TViewList& view);

// Adds one chart: every shown item counts once in its sign and puts its weight, spread by the
// normal curve of width sigma, on its own sign and on the nearer neighbour (on its own sign a
// second time when it sits exactly at the sign's middle).
void addToTendency(TSignTendency& t, const TDataAstro& chart, const TViewList& view, double sigma);

TSignTendency signTendency(const std::vector<const TDataAstro*>& charts, const TViewList& view,
                           double sigma);

// Cell texts of the grid: the count above its share of the list ("3\n12.00%"), or the weight
// ("%.2f"); empty for nothing.
std::string discreteCellText(int count, int records);
std::string normalCellText(double weight);

}  // namespace morvelt
