// The phone's motion as the tilt, turn-over and shake levels read it, once a frame: tilted to the
// side (x), upside down (y) and a shake (a rise of y since the previous frame). The first reading
// is also the previous one, so a phone already held still never counts as a shake.
#pragma once

#include "engine/core/math.h"

class DeviceMotion {
 public:
  static constexpr float kTurned = 0.9f;  ///< units of gravity past which the phone is tilted / upside down

  /// Takes this frame's accelerometer reading; call once a frame while the level plays (and no more
  /// once it has a result, so the watcher stops with it).
  void Sample();
  /// Acceleration along x above 0.9: the phone's right edge points down.
  bool Tilted() const { return reading_.x > kTurned; }
  /// Acceleration along y above 0.9: the phone is upside down.
  bool UpsideDown() const { return reading_.y > kTurned; }
  /// Rise of y since the previous reading (0 on the first).
  float RiseOfY() const { return reading_.y - previousY_; }
  /// This frame's reading, in units of gravity.
  engine::Vec3 reading() const { return reading_; }

 private:
  engine::Vec3 reading_{0, -1, 0};
  float previousY_ = -1;
  bool sampled_ = false;
};
