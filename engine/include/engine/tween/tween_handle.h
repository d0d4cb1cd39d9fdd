// A weak handle to a tween or sequence (index + generation), with the settings chained onto it when
// it is created:
//
//   Tween::MoveLocal(node, {0, 0, 0},
//   0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn).SetOwner(this);
//
// Settings take effect when made before the tween's first tween phase (the frame it was created in).
// Every call on a handle whose tween completed or was killed does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class Object;
class TweenStore;

/// How a tween with more than one loop repeats.
enum class LoopType {
  Restart,  ///< every loop runs from the start value to the end value
  Yoyo,     ///< every second loop runs back from the end value to the start value (ping-pong)
};

class TweenHandle {
 public:
  /// A handle that names no tween.
  TweenHandle() = default;

  /// The curve over each loop (default kDefaultEase; Linear for punches, shakes and sequences).
  TweenHandle SetEase(Ease curve) const;
  /// Seconds to wait before the tween starts; start values are read when it starts, not before.
  TweenHandle SetDelay(float seconds) const;
  /// Loops in all: 1 plays once (0 counts as 1), -1 loops without end.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// Called once when the tween really starts, after its delay (in that frame's tween phase).
  TweenHandle OnStart(std::function<void()> fn) const;
  /// Called after every step that set a value, the first and the last included.
  TweenHandle OnUpdate(std::function<void()> fn) const;
  /// Called once when the last loop ends; never when the tween is killed without `complete`.
  TweenHandle OnComplete(std::function<void()> fn) const;
  /// Ties the tween to `owner` (a component or node): once it is destroyed, or due to be destroyed
  /// at the end of this frame, the tween stops and runs no callback. Null unties it.
  TweenHandle SetOwner(const Object* owner) const;
  /// Names the object that Tween::KillTarget matches and whose destruction stops the tween, for
  /// tweens made without one (values, delayed calls, sequences).
  TweenHandle SetTarget(const Object* target) const;

  /// True from creation (the delay included) until the tween completes or is killed.
  bool IsRunning() const;
  /// Stops the tween; with `complete` it first jumps to its end value and runs its complete callback
  /// (an endless tween ends at the end of its current loop).
  void Kill(bool complete = false) const;

  /// True when both name the same tween.
  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class TweenStore;
  uint32_t slot_ = 0;  ///< slot index + 1; 0 names nothing
  uint32_t generation_ = 0;
};

}  // namespace engine
