#include "cli/Interrupt.h"

#include <signal.h>

#include <array>

namespace morvelt::cli {
namespace {

// A signal handler can reach nothing but objects of static storage; lock-free atomics are safe
// to set there.
std::atomic<bool> gStop{false};
std::atomic<int> gSignal{0};
constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, kSignals.size()> gPrevious{};

extern "C" void askToStop(int sig) {
  gSignal.store(sig);
  gStop.store(true);
}

}  // namespace

TInterruptGuard::TInterruptGuard() {
  gStop.store(false);
  gSignal.store(0);
  struct sigaction sa {};
  sa.sa_handler = askToStop;
  sigemptyset(&sa.sa_mask);
  // The handler is used once: a second signal finds the default action again.
  sa.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &sa, &gPrevious[i]);
}

TInterruptGuard::~TInterruptGuard() {
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    ::sigaction(kSignals[i], &gPrevious[i], nullptr);
}

const std::atomic<bool>& TInterruptGuard::stop() const { return gStop; }

int TInterruptGuard::signal() const { return gSignal.load(); }

}  // namespace morvelt::cli
