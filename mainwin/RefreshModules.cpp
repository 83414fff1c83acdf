/*
 * Keeps the refresh modules in one vector sorted by step, with modules of the same step in the
 * order they were added. run calls the modules of one step, and runFrom calls every step from a
 * given one onward, so both follow the same fixed order.
 */
#include "mainwin/RefreshModules.h"

#include <algorithm>

namespace morvelt {

// upper_bound finds the first module of a later step. Example: with steps [1,3,3,4], adding step 3
// lands after both 3s and before the 4.
void TRefreshModules::add(TRefreshStage stage, std::string name, TEntry refresh) {
  // After the last module of the same step or of an earlier one.
  const auto at = std::upper_bound(modules_.begin(), modules_.end(), stage,
                                   [](TRefreshStage s, const TModule& m) { return s < m.stage; });
  modules_.insert(at, TModule{stage, std::move(name), std::move(refresh)});
}

void TRefreshModules::remove(const std::string& name) {
  // Every module with this name goes, duplicates included.
  std::erase_if(modules_, [&](const TModule& m) { return m.name == name; });
}

void TRefreshModules::run(TRefreshStage stage) const {
  // Entries with an empty function are skipped.
  for (const TModule& m : modules_)
    if (m.stage == stage && m.refresh) m.refresh();
}

void TRefreshModules::runFrom(TRefreshStage first) const {
  for (const TModule& m : modules_)
    if (m.stage >= first && m.refresh) m.refresh();
}

std::vector<std::string> TRefreshModules::names() const {
  std::vector<std::string> out;
  out.reserve(modules_.size());
  for (const TModule& m : modules_) out.push_back(m.name);
  return out;
}

}  // namespace morvelt
