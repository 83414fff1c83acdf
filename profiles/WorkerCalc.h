#pragma once
// What one worker thread computes charts with: its own ephemeris (the library keeps its data
// path and files per thread), its own chart calculator and its own copy of the settings that
// house placement reads. Messages a calculation would show are kept, under a lock, for the
// interface thread to show once the loop is over.

#include <mutex>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "core/ChartCalc.h"
#include "core/Ephemeris.h"
#include "core/Settings.h"

namespace morvelt {

// Collects what calculations on several threads want to tell the user; answers every question
// with "No" (nothing may wait for a user from a worker).
class TCollectedMessages : public IMessages {
 public:
  void show(TMessageKind kind, const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  void tell(const std::string& text) override;
  bool askOpenLink(const std::string& text, const std::string& url) override;
  std::optional<std::string> inputText(const std::string&, const std::string& prompt,
                                       const std::string&) override;
  // Each distinct text once, in the order first met.
  std::vector<std::string> texts() const;

 private:
  void keep(const std::string& text);
  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
};

// The calculation set-up a worker copies: settings, ephemeris path and sidereal-time mode.
struct TCalcSetup {
  TSettings settings;
  // The program's data files unless told otherwise: an empty path would leave the library to
  // its built-in guess, and two calculators could then disagree.
  std::string ephePath = std::string(kDefaultEphePath);
  TSiderealTimeMode siderealMode = TSiderealTimeMode::kApparent;
};

class TWorkerCalc {
 public:
  // Build it inside the thread that will use it.
  TWorkerCalc(const TCalcSetup& setup, IMessages& messages);
  TWorkerCalc(const TWorkerCalc&) = delete;
  TWorkerCalc& operator=(const TWorkerCalc&) = delete;

  TChartCalc& calc() { return calc_; }
  const TSettings& settings() const { return settings_; }

 private:
  TSettings settings_;
  TEphemeris ephemeris_;
  TChartCalc calc_;
};

}  // namespace morvelt
