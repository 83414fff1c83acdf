#include "profiles/FactorStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace morvelt {

double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
  double chi2 = 0.0;
  for (std::size_t i = 0; i < observed.size() && i < expected.size(); ++i) {
    if (!(expected[i] > 0.0)) continue;
    const double d = observed[i] - expected[i];
    chi2 += d * d / expected[i];
  }
  return chi2;
}

double empiricalPValue(double observed, const std::vector<double>& drawn) {
  // Sums of the same terms in another order differ in the last bits; such a tie counts as
  // reaching the list's value, which errs on the side of no effect.
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(observed));
  const auto k = std::count_if(drawn.begin(), drawn.end(),
                               [&](double d) { return d >= observed - tolerance; });
  return (static_cast<double>(k) + 1.0) / (static_cast<double>(drawn.size()) + 1.0);
}

std::vector<std::optional<double>> benjaminiHochberg(const std::vector<std::optional<double>>& p) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i]) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return *p[a] < *p[b]; });
  std::vector<std::optional<double>> q(p.size());
  const double m = static_cast<double>(order.size());
  double running = 1.0;
  // From the largest p down: q(i) = min over j >= i of m p(j) / j.
  for (std::size_t r = order.size(); r-- > 0;) {
    const std::size_t i = order[r];
    running = std::min(running, *p[i] * m / static_cast<double>(r + 1));
    q[i] = running;
  }
  return q;
}

std::optional<double> cramersV(double chi2, double n, int cells) {
  if (cells < 2 || !(n > 0.0) || !std::isfinite(chi2)) return std::nullopt;
  return std::sqrt(chi2 / (n * (cells - 1)));
}

int lowExpectedCells(const std::vector<double>& expected) {
  return static_cast<int>(
      std::count_if(expected.begin(), expected.end(), [](double e) { return e > 0.0 && e < 5.0; }));
}

int usedCells(const std::vector<double>& expected) {
  return static_cast<int>(
      std::count_if(expected.begin(), expected.end(), [](double e) { return e > 0.0; }));
}

}  // namespace morvelt
