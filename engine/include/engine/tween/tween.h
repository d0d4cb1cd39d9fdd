// Tweens: moves, scales, rotations, paths, punches, shakes, fades, colours, values and delayed calls,
// and stopping and asking about them. Needs an Engine (the TweenSystem subsystem drives them).
//
// Timing: a tween advances by engine time in the frame's tween phase, after Update, so nothing moves
// while the engine is paused. Its first tween phase is the frame it was created in (also when it is
// created during the tween phase, from another tween's callback); that phase advances it by 0 and,
// without a delay, starts it: it reads its start values, runs OnStart and sets the start value.
// A duration of 0 or less ends in that first phase (after the delay) with the end value.
// Tweens run in creation order, so of several on one property the newest sets it last, and
// completions due in the same frame run in creation order. Hidden targets keep moving; a destroyed
// target (or one due to be destroyed at the end of the frame) stops its tweens silently.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Node;
class Object;

/// Coordinates of a path or rotation: the node's parent (Local) or world space (World).
enum class Space { Local, World };

class Tween {
 public:
  // Moves: world positions are in world units, local ones in the parent's space (reference pixels).
  /// Moves to a world position.
  static TweenHandle Move(Node* node, Vec3 worldPosition, float duration);
  /// Moves the world x alone (the other axes may be tweened at the same time).
  static TweenHandle MoveX(Node* node, float x, float duration);
  /// Moves the world y alone.
  static TweenHandle MoveY(Node* node, float y, float duration);
  /// Moves the world z alone.
  static TweenHandle MoveZ(Node* node, float z, float duration);
  /// Moves to a local position.
  static TweenHandle MoveLocal(Node* node, Vec3 localPosition, float duration);
  /// Moves the local x alone.
  static TweenHandle MoveLocalX(Node* node, float x, float duration);
  /// Moves the local y alone.
  static TweenHandle MoveLocalY(Node* node, float y, float duration);
  /// Moves the local z alone.
  static TweenHandle MoveLocalZ(Node* node, float z, float duration);
  /// Moves along a Catmull-Rom curve through `points` at constant speed, starting at the first point.
  static TweenHandle Path(Node* node, const std::vector<Vec3>& points, float duration,
                          Space space = Space::Local);

  /// Scales to a local scale.
  static TweenHandle Scale(Node* node, Vec3 scale, float duration);
  /// Scales x alone.
  static TweenHandle ScaleX(Node* node, float x, float duration);
  /// Scales y alone.
  static TweenHandle ScaleY(Node* node, float y, float duration);
  /// Scales z alone.
  static TweenHandle ScaleZ(Node* node, float z, float duration);

  // Rotations, in degrees; angles read back in [0, 360) whatever a tween wrote.
  /// Turns to world Euler angles the short way round on each axis.
  static TweenHandle Rotate(Node* node, Vec3 worldEuler, float duration);
  /// Turns to local Euler angles the short way round on each axis.
  static TweenHandle RotateLocal(Node* node, Vec3 localEuler, float duration);
  /// Turns by `deltaEuler` added to the local angles: 720 about z is two whole turns.
  static TweenHandle RotateBy(Node* node, Vec3 deltaEuler, float duration);
  /// Turns by `degrees` about `axis` (in the node's own axes for Local, world axes for World);
  /// a zero axis turns nothing.
  static TweenHandle RotateAround(Node* node, Vec3 axis, float degrees, float duration,
                                  Space space = Space::Local);

  // Punches and shakes swing about the value at their start and end exactly on it.
  /// Punches the local position by `punch` (reference pixels), `vibrato` swings, back-swing
  /// `elasticity` (0 none .. 1 as far as the punch).
  static TweenHandle PunchPosition(Node* node, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1);
  /// Punches the local scale.
  static TweenHandle PunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
  /// Punches the local Euler angles (degrees).
  static TweenHandle PunchRotation(Node* node, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1);
  /// Shakes the local position up to `strength` per axis, dying down; the pattern is fixed (no
  /// randomness), so a replay shakes the same way.
  static TweenHandle ShakePosition(Node* node, Vec3 strength, float duration, int vibrato = 10);
  /// Shakes the local scale.
  static TweenHandle ShakeScale(Node* node, Vec3 strength, float duration, int vibrato = 10);
  /// Shakes the local Euler angles (degrees).
  static TweenHandle ShakeRotation(Node* node, Vec3 strength, float duration, int vibrato = 10);

  // Pictures.
  /// Fades a picture's or text's alpha (0..1) to `alpha`.
  static TweenHandle Fade(Graphic* graphic, float alpha, float duration);
  /// Fades a canvas group's alpha to `alpha`.
  static TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
  /// Tints a picture or text to `color`, alpha included.
  static TweenHandle Recolor(Graphic* graphic, Color color, float duration);

  // Values and calls.
  /// Runs a float from `from` to `to`, handing every step's value to `setter`.
  static TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter);
  /// Runs a float from `getter()` (read when the tween starts) to `to` through `setter`.
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                        float duration);
  /// Calls `fn` after `seconds` of engine time; with an `owner`, not once the owner is destroyed.
  static TweenHandle DelayedCall(float seconds, std::function<void()> fn, const Object* owner = nullptr);
  /// A new, empty sequence (see TweenSequence).
  static TweenSequence Sequence();

  // Stopping and asking.
  /// Stops `tween` (see TweenHandle::Kill).
  static void Kill(TweenHandle tween, bool complete = false);
  /// Stops every tween on `target`, a node or component: a node's tweens include those on its
  /// components (fades, colours). Completes them in creation order with `complete`. Returns how many.
  static int KillTarget(const Object* target, bool complete = false);
  /// Stops every tween without running callbacks.
  static void KillAll();
  /// True while `tween` runs (see TweenHandle::IsRunning).
  static bool IsRunning(TweenHandle tween);
  /// True while any tween on `target` runs (matched as in KillTarget).
  static bool IsTweening(const Object* target);
  /// Number of tweens and sequences running (not counting those inside sequences).
  static size_t RunningCount();
};

}  // namespace engine
