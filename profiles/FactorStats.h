#pragma once
// The statistics of a profile's test: the chi-square distance of counts from expected counts,
// the empirical p-value of a resampling test, the Benjamini-Hochberg q-values over the factors
// tested together, and the effect size (Cramér's V). Plain functions over numbers, so a test
// can set each against a computation by hand.

#include <optional>
#include <vector>

namespace morvelt {

// Sum over the cells with an expected count above 0 of (observed - expected)² / expected.
double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected);

// (k + 1) / (sets + 1), k the sets whose statistic is at least the list's. Counting the list as
// one of the draws keeps the value above 0 and the test exact under the null.
double empiricalPValue(double observed, const std::vector<double>& drawn);

// Benjamini-Hochberg adjusted p-values, in the order given; empty entries stay empty and do
// not count among the tests.
std::vector<std::optional<double>> benjaminiHochberg(const std::vector<std::optional<double>>& p);

// Cramér's V of a goodness-of-fit table: sqrt(chi² / (n (k - 1))), n the observed total and k
// the cells with an expected count above 0. No value for fewer than two cells or no counts.
std::optional<double> cramersV(double chi2, double n, int cells);

// Cells whose expected count is above 0 but below 5, where the chi-square approximation and the
// effect size grow unreliable.
int lowExpectedCells(const std::vector<double>& expected);

// Cells with an expected count above 0.
int usedCells(const std::vector<double>& expected);

}  // namespace morvelt
