/*
 * Gathers what chart calculations on worker threads would tell the user, keeping each distinct
 * text once under one lock and declining every question, and builds each worker's own ephemeris
 * and calculator from a copied setup.
 */
#include "profiles/WorkerCalc.h"

#include <algorithm>

#include "core/EngineSettings.h"

namespace morvelt {

void TCollectedMessages::keep(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A linear search keeps duplicates out, so texts stay in the order first met and a message
  // repeated by many records is kept once.
  if (std::find(texts_.begin(), texts_.end(), text) == texts_.end()) texts_.push_back(text);
}

void TCollectedMessages::show(TMessageKind, const std::string& text) { keep(text); }
bool TCollectedMessages::askYesNo(const std::string& text) {
  keep(text);
  // Answering "No" at once means no worker thread ever waits on the user.
  return false;
}
void TCollectedMessages::tell(const std::string& text) { keep(text); }
bool TCollectedMessages::askOpenLink(const std::string& text, const std::string&) {
  keep(text);
  return false;
}
std::optional<std::string> TCollectedMessages::inputText(const std::string&,
                                                         const std::string& prompt,
                                                         const std::string&) {
  // Only the prompt is kept; returning nothing reads as a cancelled input.
  keep(prompt);
  return std::nullopt;
}

std::vector<std::string> TCollectedMessages::texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy taken under the lock, so the caller never reads the vector while a worker
  // appends.
  return texts_;
}

TWorkerCalc::TWorkerCalc(const TCalcSetup& setup, IMessages& messages)
    : settings_(setup.settings), ephemeris_(setup.ephePath), calc_(ephemeris_, messages) {
  calc_.setSiderealTimeMode(setup.siderealMode);
  // House placement is wired to this worker's own settings copy, not to the setup passed in.
  wireHousePlacement(calc_, settings_);
}

}  // namespace morvelt
