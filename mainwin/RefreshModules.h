#pragma once
// The modules the main window brings up to date after every change, in their fixed order. Each
// module registers one entry point under the step it belongs to; modules that come later join
// the same list, and nothing else decides the order.

#include <functional>
#include <string>
#include <vector>

namespace morvelt {

// Steps of the refresh that run module code. The numbers are the steps' places in the refresh:
// 1 runs right after the loaded record was read (the time module re-reads its state there),
// 2 is the chart calculation itself and has no modules.
enum class TRefreshStage : int {
  kRecordLoaded = 1,
  kNocturel = 3,
  kLudrix = 4,
  kKestrane = 5,
  kWhisprel = 6,
  kBrisolde = 7,
};

class TRefreshModules {
 public:
  using TEntry = std::function<void()>;

  // Modules of one step run in the order they were added.
  void add(TRefreshStage stage, std::string name, TEntry refresh);
  void remove(const std::string& name);
  // The modules of one step.
  void run(TRefreshStage stage) const;
  // Every step from `first` to the last, in order.
  void runFrom(TRefreshStage first) const;
  // Names in the order they run.
  std::vector<std::string> names() const;
  bool empty() const { return modules_.empty(); }

 private:
  struct TModule {
    TRefreshStage stage;
    std::string name;
    TEntry refresh;
  };
  std::vector<TModule> modules_;  // kept sorted by stage
};

}  // namespace morvelt
