// Composable animation actions: a leaf action drives one tween (or a wait, or a call); composites
// play their actions in sequence, all at once, or repeatedly. Actions are shared objects: a playing
// action is kept alive by its running tween and by the composite that plays it, so a caller may let
// go of an action once it has called play().
#pragma once

#include <functional>
#include <memory>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"

/// A callback without arguments or result.
using LTCallback = std::function<void()>;

class LTBaseAnimation : public std::enable_shared_from_this<LTBaseAnimation> {
 public:
  virtual ~LTBaseAnimation();

  engine::Ref<engine::Node> target;   ///< the element animated (may be absent for waits and calls)
  LTCallback _finishCallback;         ///< set by a composite that plays this action
  LTCallback _finishCallBackForUser;  ///< set by the user

  /// Starts the action.
  void play() { internalPlay(); }
  /// Cancels every tween running on `obj`, and lets go of the playing composites that animate it
  /// (they would wait for ever for an end that never comes).
  static void cancel(engine::Node* obj);
  /// The action (or one of its parts) animates `obj`.
  virtual bool Animates(const engine::Node* obj) const { return obj && target.get() == obj; }
  /// Reports the end: `_finishCallback` first, then `_finishCallBackForUser`.
  void finishCallback();

 protected:
  /// What playing this action does; it calls finishCallback() when the action is over.
  virtual void internalPlay() = 0;
  /// Keeps this shared action alive until LetGo() (composites: while they play).
  void KeepWhilePlaying();
  /// Ends the hold of KeepWhilePlaying(); the returned pointer keeps the action alive for the caller.
  std::shared_ptr<LTBaseAnimation> LetGo();
  /// `target`, or an empty element of this action's own (made on first use, destroyed with it).
  engine::Node* TargetOrOwn();
  /// Reports the end of this action when `tween` completes (keeps the action alive until then).
  void FinishWhenDone(const engine::TweenHandle& tween);
  /// A callback that runs `fn(this)` while this action exists (a weak hold when it is shared).
  template <class Fn>
  LTCallback WhileAlive(Fn fn) {
    std::weak_ptr<LTBaseAnimation> weak = weak_from_this();
    if (weak.expired()) return [this, fn] { fn(this); };
    return [weak, fn] {
      if (auto self = weak.lock()) fn(self.get());
    };
  }

 private:
  bool ownsTarget_ = false;
};
