/*
 * Gives Unix time in seconds from the system clock or a fixed value, plus a shared offset that
 * Advance adds to and that SetFixed and Release reset to zero.
 */
#include "engine/core/time.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<double> offset{0};
std::atomic<bool> fixed{false};
std::atomic<double> fixedAt{0};

double SystemNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double WallClock::NowPrecise() { return (fixed ? fixedAt.load() : SystemNow()) + offset.load(); }
// The cast cuts the fraction off: 12.9 gives 12.
int64_t WallClock::Now() { return static_cast<int64_t>(NowPrecise()); }
void WallClock::Advance(double seconds) { offset = offset.load() + seconds; }
void WallClock::SetFixed(int64_t unixSeconds) {
  fixedAt = static_cast<double>(unixSeconds);
  offset = 0;
  fixed = true;
}
void WallClock::Release() {
  fixed = false;
  offset = 0;
}

}  // namespace engine
