#pragma once
// What every tool window of the analysis window needs: the program's texts as QString, and the
// guard that keeps the change handlers quiet while controls are set from code.

#include <QString>
#include <string_view>

namespace morvelt {

inline QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Raised for its lifetime; handlers return at once while the counter is above zero.
class TBusyGuard {
 public:
  explicit TBusyGuard(int& busy) : busy_(busy) { ++busy_; }
  ~TBusyGuard() { --busy_; }
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

 private:
  int& busy_;
};
using TBusy = TBusyGuard;

}  // namespace morvelt
