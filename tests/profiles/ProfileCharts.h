#pragma once
// Hand-made charts: a record id, a name and the longitudes of the first items, the rest at 0°.

#include <memory>
#include <string>
#include <vector>

#include "core/ChartCalc.h"
#include "core/DataRegistro.h"

namespace morvelt::testing_profiles {

inline std::unique_ptr<TDataRegistro> chartOf(std::int32_t id, const std::string& name,
                                              const std::vector<double>& lons) {
  auto r = std::make_unique<TDataRegistro>();
  r->data.id = id;
  r->data.displayName = name;
  for (int i = 0; i < kItemCount; ++i) {
    TPlaneta& p = r->astro().planetas[static_cast<std::size_t>(i)];
    p.index = i;
    p.lon = i < static_cast<int>(lons.size()) ? lons[static_cast<std::size_t>(i)] : 0.0;
    p.sign = itemSignOf(p.lon);
  }
  return r;
}

// The five personal items all in one sign (0..11), at its 10th degree.
inline std::unique_ptr<TDataRegistro> personalIn(std::int32_t id, int sign) {
  const double lon = sign * 30.0 + 10.0;
  return chartOf(id, "R" + std::to_string(id), {lon, lon, lon, lon, lon});
}

inline std::vector<const TDataRegistro*> pointers(
    const std::vector<std::unique_ptr<TDataRegistro>>& list) {
  std::vector<const TDataRegistro*> out;
  for (const auto& r : list) out.push_back(r.get());
  return out;
}

}  // namespace morvelt::testing_profiles
