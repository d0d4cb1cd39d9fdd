// A sequence: a timeline of tweens, intervals and callbacks played as one tween. Build it in the
// frame it is created, before it starts; the tweens put into it are driven by it from then on.
//
//   Tween::Sequence().Append(Tween::MoveLocalY(n, 400, 0.2f)).Append(Tween::MoveLocalY(n, 0, 0.2f))
//       .AppendCallback([] { ... }).SetOwner(this);
#pragma once

#include <functional>

#include "engine/tween/tween_handle.h"

namespace engine {

class TweenSequence : public TweenHandle {
 public:
  /// A handle that names no sequence.
  TweenSequence() = default;

  /// Puts `tween` at the end of the timeline.
  TweenSequence Append(TweenHandle tween) const;
  /// Starts `tween` together with the tween appended (or joined) last.
  TweenSequence Join(TweenHandle tween) const;
  /// Starts `tween` at `seconds` from the start of the timeline.
  TweenSequence Insert(float seconds, TweenHandle tween) const;
  /// Adds a pause of `seconds` at the end of the timeline.
  TweenSequence AppendInterval(float seconds) const;
  /// Calls `fn` at the end of the timeline as it stands now.
  TweenSequence AppendCallback(std::function<void()> fn) const;
  /// Calls `fn` at `seconds` from the start of the timeline.
  TweenSequence InsertCallback(float seconds, std::function<void()> fn) const;

  /// Seconds one loop of the timeline lasts so far (delays of the parts included).
  float Duration() const;

 private:
  TweenSequence Place(double seconds, TweenHandle tween, bool join) const;
};

}  // namespace engine
