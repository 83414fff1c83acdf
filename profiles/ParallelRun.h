#pragma once
// A loop over indices 0..count-1 spread over worker threads. Each worker makes its own context
// (a calculator, a scratch list) inside its own thread, since the ephemeris keeps its state per
// thread. The calling thread only waits and reports progress a few times a second, so a window
// stays responsive and its "Parar" can stop the loop between two indices. Results go to slots by
// index, which keeps them in list order whatever the number of threads.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace morvelt {

// Workers the machine offers (at least one).
inline int machineThreads() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// done, total; false stops the loop.
using TRunProgress = std::function<bool(int done, int total)>;

inline constexpr std::chrono::milliseconds kProgressInterval{150};

// Returns true when every index ran; false when progress asked to stop. An exception thrown by a
// job stops the other workers and is thrown again here.
template <class Context>
bool parallelRun(int count, int threads, const std::function<std::unique_ptr<Context>()>& make,
                 const std::function<void(Context&, int index)>& job,
                 const TRunProgress& progress = {}) {
  if (count <= 0) return true;
  // The window shows its empty bar first; a stop asked for before the start does nothing.
  if (progress && !progress(0, count)) return false;
  threads = std::clamp(threads <= 0 ? machineThreads() : threads, 1, count);
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  int running = threads;
  std::exception_ptr failure;

  auto work = [&] {
    try {
      std::unique_ptr<Context> context = make();
      while (!stop.load(std::memory_order_relaxed)) {
        const int i = next.fetch_add(1);
        if (i >= count) break;
        job(*context, i);
        done.fetch_add(1, std::memory_order_relaxed);
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
    std::lock_guard<std::mutex> lock(mutex);
    --running;
    finished.notify_all();
  };

  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) workers.emplace_back(work);

  bool stopped = false;
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (running > 0) {
      finished.wait_for(lock, kProgressInterval, [&] { return running == 0; });
      if (running == 0 || !progress) continue;
      lock.unlock();
      const bool goOn = progress(done.load(), count);
      lock.lock();
      if (!goOn && !stopped) {
        stopped = true;
        stop = true;
      }
    }
  }
  for (std::thread& w : workers) w.join();
  if (failure) std::rethrow_exception(failure);
  if (progress && !stopped) progress(done.load(), count);
  return !stopped && done.load() == count;
}

}  // namespace morvelt
