#pragma once
// Prints, after the usual table, the CPU time of one benchmark over another (the job over its
// floor). CPU time, because the wall clock also counts other processes on a busy machine. With
// --benchmark_repetitions the ratio is taken between the means of the repetitions.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct TRatio {
  std::string job;    // "chart/0": function name and arguments, without repetition suffixes
  std::string floor;  // "floorCalls/0"
  std::string label;  // "house system 0: chart / floor"
  double goal = 0.0;  // printed as "(goal <= goal)"; 0: no goal, the ratio only
};

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit TRatioReporter(std::vector<TRatio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      std::string key = r.run_name.function_name;
      if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
      auto& [sum, count] = times_[key];
      sum += r.GetAdjustedCPUTime();
      ++count;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    for (const TRatio& q : ratios_) {
      const double job = mean(q.job);
      const double floor = mean(q.floor);
      if (job <= 0 || floor <= 0) continue;
      if (q.goal > 0)
        std::printf("%s = %.3f (goal <= %.2f)\n", q.label.c_str(), job / floor, q.goal);
      else
        std::printf("%s = %.3f\n", q.label.c_str(), job / floor);
    }
  }

 private:
  double mean(const std::string& key) const {
    const auto it = times_.find(key);
    return it == times_.end() || it->second.second == 0 ? 0.0
                                                        : it->second.first / it->second.second;
  }

  std::vector<TRatio> ratios_;
  std::map<std::string, std::pair<double, int>> times_;
};

// main() of a benchmark program that prints ratios.
inline int runWithRatios(int argc, char** argv, std::vector<TRatio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
