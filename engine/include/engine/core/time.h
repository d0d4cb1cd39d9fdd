// Engine time (advances by frame steps, not while paused) and the wall clock (Unix seconds), which
// tests and the automation driver can fix or move on.
#pragma once

#include <cstdint>

namespace engine {

/// Logic step: every frame is 1/60 s, in the window as in tests.
constexpr float kFixedStep = 1.0f / 60.0f;

struct Time {
  float deltaTime = 0;      ///< seconds of engine time in the current frame
  double time = 0;          ///< engine time since start (seconds)
  double unscaledTime = 0;  ///< same; kept apart for code that reads the unscaled clock
  uint64_t frameCount = 0;  ///< frames run so far
};

/// Wall clock in Unix seconds; `Advance` and `SetFixed` are for tests and `resume SECONDS`.
class WallClock {
 public:
  /// Seconds since 1970-01-01 UTC, including any offset.
  static int64_t Now();
  /// Same with sub-second precision.
  static double NowPrecise();
  /// Moves the clock on (or back, for negative values).
  static void Advance(double seconds);
  /// Stops the clock at `unixSeconds` (Advance still moves it); `Release` goes back to real time.
  static void SetFixed(int64_t unixSeconds);
  static void Release();
};

}  // namespace engine
