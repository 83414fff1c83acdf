// The worker loop: every index once, contexts made per worker, a stop between indices, and a
// job's exception passed on.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "profiles/ParallelRun.h"

namespace morvelt {
namespace {

// Context each worker owns for itself; a job bumps only its own worker's jobs, so no two threads
// ever write the same counter.
struct TCounter {
  int jobs = 0;
};

TEST(ParallelRun, EveryIndexOnceWithOneContextPerWorker) {
  // Thread counts of 1, 2 and 5 must each give exactly one context per worker and run each of the
  // 300 indices exactly once.
  for (const int threads : {1, 2, 5}) {
    std::vector<int> hits(300, 0);
    std::atomic<int> contexts{0};
    const bool done = parallelRun<TCounter>(
        300, threads,
        [&] {
          // contexts is atomic so the count stays exact even when the factory runs on several
          // worker threads at once.
          ++contexts;
          return std::make_unique<TCounter>();
        },
        [&](TCounter& c, int i) {
          ++c.jobs;
          // hits is a plain vector: each index owns its slot, so the writes only stay apart
          // because each index runs once.
          ++hits[static_cast<std::size_t>(i)];
        });
    EXPECT_TRUE(done);
    EXPECT_EQ(contexts.load(), threads);
    for (const int h : hits) EXPECT_EQ(h, 1);
  }
}

TEST(ParallelRun, StopsBetweenIndicesWhenProgressSaysSo) {
  std::atomic<int> ran{0};
  int calls = 0;
  const bool done = parallelRun<TCounter>(
      10000, 2, [] { return std::make_unique<TCounter>(); },
      [&](TCounter&, int) {
        // The 1 ms sleep keeps the 10000 jobs busy long enough for progress to be asked a second
        // time; that call returns false (calls reaches 2), so the run stops partway.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ran;
      },
      [&](int, int) { return ++calls < 2; });
  EXPECT_FALSE(done);
  EXPECT_GT(ran.load(), 0);
  EXPECT_LT(ran.load(), 10000);
}

TEST(ParallelRun, AStopBeforeTheStartRunsNothing) {
  int ran = 0;
  // Progress says stop before any index, so none of the 5 jobs runs and the run reports not done.
  EXPECT_FALSE(parallelRun<TCounter>(
      5, 1, [] { return std::make_unique<TCounter>(); }, [&](TCounter&, int) { ++ran; },
      [](int, int) { return false; }));
  EXPECT_EQ(ran, 0);
}

TEST(ParallelRun, AJobsExceptionReachesTheCaller) {
  EXPECT_THROW(parallelRun<TCounter>(
                   100, 2, [] { return std::make_unique<TCounter>(); },
                   [](TCounter&, int i) {
                     // The throw from index 37 of 100 happens on a worker; EXPECT_THROW needs
                     // parallelRun to pass it on to the calling thread.
                     if (i == 37) throw std::runtime_error("x");
                   }),
               std::runtime_error);
}

}  // namespace
}  // namespace morvelt
