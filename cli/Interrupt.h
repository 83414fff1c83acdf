#pragma once
// Ctrl-C, kill or a closed terminal during a long command. Left to the default action the
// process dies at once and the temporary file of its output (tens of megabytes, hidden beside
// the target) stays behind. While a guard lives those signals only ask the command to stop: it
// then ends the usual way, removing its temporary file and keeping the old output. A second
// signal ends the process at once, as usual.

#include <atomic>

namespace morvelt::cli {

class TInterruptGuard {
 public:
  TInterruptGuard();
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

  // Raised by SIGINT, SIGTERM or SIGHUP.
  const std::atomic<bool>& stop() const;
  // The signal that raised it, 0 while none came.
  int signal() const;
};

}  // namespace morvelt::cli
