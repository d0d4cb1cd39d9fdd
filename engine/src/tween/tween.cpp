/*
 * Builds tweens: each factory packs its arguments into an action and hands it to the current
 * engine's store, which returns a handle. Node tweens go through Vector or Wobble and then Make,
 * which checks the target; value tweens, delayed calls and sequences have no target and create
 * their record directly. When a target, callback or engine is missing, the factories log an error
 * and return an empty handle, so callers get a value in each case.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "tween_store.h"

namespace engine {
namespace {

using Mode = NodeVectorAction::Mode;

// For the factories, which log a missing engine. The kill and query functions below ask
// TweenSystem::Current() directly and stay quiet without one.
TweenStore* Store(const char* what) {
  TweenStore* store = TweenSystem::Current();
  if (!store) Log::Error("tween without an engine:", what);
  return store;
}

// Takes ownership of the action, which is simply destroyed if the target or the store is missing.
TweenHandle Make(const Object* target, const char* what, float duration, std::unique_ptr<TweenAction> action,
                 Ease ease = kDefaultEase) {
  if (!target) {
    Log::Error("tween target missing:", what);
    return {};
  }
  TweenStore* store = Store(what);
  if (!store) return {};
  TweenHandle h = store->Create(std::move(action), target, duration);
  return ease == kDefaultEase ? h : h.SetEase(ease);
}

// `axes` selects which parts of `value` count. A single-axis tween rereads the other axes on every
// step, so MoveX and MoveY can run together on one node, while Move writes all three.
TweenHandle Vector(Node* node, const char* what, NodeProperty p, Vec3 value, uint8_t axes, Mode mode,
                   float duration) {
  return Make(node, what, duration, std::make_unique<NodeVectorAction>(p, value, axes, mode));
}

// The action swings `vibrato` times around the value held at its start and fades by 1 - e, ending
// where it began. Hence at least one swing, as zero would give no motion. Linear easing keeps the
// swings evenly spaced in time.
TweenHandle Wobble(Node* node, const char* what, NodeProperty p, Vec3 amount, float duration, int vibrato,
                   float elasticity, bool shake) {
  return Make(node, what, duration,
              std::make_unique<WobbleAction>(p, amount, std::max(1, vibrato),
                                             std::clamp(elasticity, 0.0f, 1.0f), shake),
              Ease::Linear);
}

constexpr auto kWorld = NodeProperty::WorldPosition;
constexpr auto kLocal = NodeProperty::LocalPosition;
constexpr auto kScale = NodeProperty::LocalScale;

}  // namespace

TweenHandle Tween::Move(Node* n, Vec3 p, float d) {
  return Vector(n, "Move", kWorld, p, kAxesAll, Mode::To, d);
}
TweenHandle Tween::MoveX(Node* n, float x, float d) {
  return Vector(n, "MoveX", kWorld, {x, 0}, kAxisX, Mode::To, d);
}
TweenHandle Tween::MoveY(Node* n, float y, float d) {
  return Vector(n, "MoveY", kWorld, {0, y}, kAxisY, Mode::To, d);
}
TweenHandle Tween::MoveZ(Node* n, float z, float d) {
  return Vector(n, "MoveZ", kWorld, {0, 0, z}, kAxisZ, Mode::To, d);
}
TweenHandle Tween::MoveLocal(Node* n, Vec3 p, float d) {
  return Vector(n, "MoveLocal", kLocal, p, kAxesAll, Mode::To, d);
}
TweenHandle Tween::MoveLocalX(Node* n, float x, float d) {
  return Vector(n, "MoveLocalX", kLocal, {x, 0}, kAxisX, Mode::To, d);
}
TweenHandle Tween::MoveLocalY(Node* n, float y, float d) {
  return Vector(n, "MoveLocalY", kLocal, {0, y}, kAxisY, Mode::To, d);
}
TweenHandle Tween::MoveLocalZ(Node* n, float z, float d) {
  return Vector(n, "MoveLocalZ", kLocal, {0, 0, z}, kAxisZ, Mode::To, d);
}

// Positions are absolute, so the node jumps to the first point when the tween starts. A single
// point is accepted and holds the node there.
TweenHandle Tween::Path(Node* n, const std::vector<Vec3>& points, float d, Space space) {
  if (points.empty()) {
    Log::Error("tween path without points:", n ? n->name() : "");
    return {};
  }
  return Make(n, "Path", d, std::make_unique<PathAction>(SplinePath(points), space == Space::World));
}

TweenHandle Tween::Scale(Node* n, Vec3 s, float d) {
  return Vector(n, "Scale", kScale, s, kAxesAll, Mode::To, d);
}
TweenHandle Tween::ScaleX(Node* n, float x, float d) {
  return Vector(n, "ScaleX", kScale, {x, 0}, kAxisX, Mode::To, d);
}
TweenHandle Tween::ScaleY(Node* n, float y, float d) {
  return Vector(n, "ScaleY", kScale, {0, y}, kAxisY, Mode::To, d);
}
TweenHandle Tween::ScaleZ(Node* n, float z, float d) {
  return Vector(n, "ScaleZ", kScale, {0, 0, z}, kAxisZ, Mode::To, d);
}

// ToAngle turns each axis the short way round: from 350 to 10 the tween heads for 370, a turn of
// 20 and not -340.
TweenHandle Tween::Rotate(Node* n, Vec3 e, float d) {
  return Vector(n, "Rotate", NodeProperty::WorldEuler, e, kAxesAll, Mode::ToAngle, d);
}
TweenHandle Tween::RotateLocal(Node* n, Vec3 e, float d) {
  return Vector(n, "RotateLocal", NodeProperty::LocalEuler, e, kAxesAll, Mode::ToAngle, d);
}
// Adds the delta without shortening it, so 720 on one axis makes two full turns.
TweenHandle Tween::RotateBy(Node* n, Vec3 delta, float d) {
  return Vector(n, "RotateBy", NodeProperty::LocalEuler, delta, kAxesAll, Mode::By, d);
}
// Turns the node in place by changing its local angles, not its position. The axis may have any
// length, as it is normalised at the start; a zero axis leaves the node as it is.
TweenHandle Tween::RotateAround(Node* n, Vec3 axis, float degrees, float d, Space space) {
  return Make(n, "RotateAround", d,
              std::make_unique<RotateAroundAction>(axis, degrees, space == Space::World));
}

// `elasticity` scales the swing against the punch direction: 1 swings back in full, 0 not at all.
// With vibrato 10, progress 0.025 is the first peak, at 0.975 of the punch.
TweenHandle Tween::PunchPosition(Node* n, Vec3 punch, float d, int vibrato, float elasticity) {
  return Wobble(n, "PunchPosition", kLocal, punch, d, vibrato, elasticity, false);
}
TweenHandle Tween::PunchScale(Node* n, Vec3 punch, float d, int vibrato, float elasticity) {
  return Wobble(n, "PunchScale", kScale, punch, d, vibrato, elasticity, false);
}
TweenHandle Tween::PunchRotation(Node* n, Vec3 punch, float d, int vibrato, float elasticity) {
  return Wobble(n, "PunchRotation", NodeProperty::LocalEuler, punch, d, vibrato, elasticity, false);
}
// The shake branch does not use elasticity, so 1 is just a filler. Its directions follow a fixed
// pattern, so equal calls shake alike.
TweenHandle Tween::ShakePosition(Node* n, Vec3 strength, float d, int vibrato) {
  return Wobble(n, "ShakePosition", kLocal, strength, d, vibrato, 1, true);
}
TweenHandle Tween::ShakeScale(Node* n, Vec3 strength, float d, int vibrato) {
  return Wobble(n, "ShakeScale", kScale, strength, d, vibrato, 1, true);
}
TweenHandle Tween::ShakeRotation(Node* n, Vec3 strength, float d, int vibrato) {
  return Wobble(n, "ShakeRotation", NodeProperty::LocalEuler, strength, d, vibrato, 1, true);
}

TweenHandle Tween::Fade(Graphic* g, float alpha, float d) {
  // The flag tells AlphaAction which type to cast the target to: false for a Graphic, true for a
  // CanvasGroup. It must match the overload.
  return Make(g, "Fade", d, std::make_unique<AlphaAction>(alpha, false));
}
TweenHandle Tween::Fade(CanvasGroup* g, float alpha, float d) {
  return Make(g, "Fade", d, std::make_unique<AlphaAction>(alpha, true));
}
// Writes the whole colour, alpha included, so it competes with a Fade running on the same graphic.
TweenHandle Tween::Recolor(Graphic* g, Color color, float d) {
  return Make(g, "Recolor", d, std::make_unique<ColorAction>(color));
}

// Skips Make, because a tween without a target would be refused there.
TweenHandle Tween::Float(float from, float to, float d, std::function<void(float)> setter) {
  if (!setter) {
    Log::Error("tween setter missing:", "Float");
    return {};
  }
  TweenStore* store = Store("Float");
  return store
             ? store->Create(std::make_unique<FloatAction>(from, to, nullptr, std::move(setter)), nullptr, d)
             : TweenHandle{};
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
  // Both callbacks are tested before the store is asked for, so an empty one never reaches an
  // action.
  if (!getter || !setter) {
    Log::Error("tween getter or setter missing:", "To");
    return {};
  }
  TweenStore* store = Store("To");
  return store ? store->Create(std::make_unique<FloatAction>(0, to, std::move(getter), std::move(setter)),
                               nullptr, d)
               : TweenHandle{};
}

// A tween without action or target whose duration is the delay; `fn` runs as its completion
// callback.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn, const Object* owner) {
  TweenStore* store = Store("DelayedCall");
  if (!store) return {};
  return store->Create(nullptr, nullptr, seconds).OnComplete(std::move(fn)).SetOwner(owner);
}

TweenSequence Tween::Sequence() {
  TweenStore* store = Store("Sequence");
  if (!store) return {};
  TweenHandle h = store->Create(nullptr, nullptr, 0);
  // Looked up straight after Create, so the record is there and needs no null test.
  TweenRecord* q = store->FindAny(h);
  q->isSequence = true;
  q->ease = Ease::Linear;
  TweenSequence s;
  // Fills the handle part of the sequence, since Create returns a plain TweenHandle.
  static_cast<TweenHandle&>(s) = h;
  return s;
}

void Tween::Kill(TweenHandle tween, bool complete) { tween.Kill(complete); }

// Matches by object id and returns 0 when the target is null or no engine runs.
int Tween::KillTarget(const Object* target, bool complete) {
  TweenStore* store = TweenSystem::Current();
  return store && target ? store->KillTarget(target->id(), complete) : 0;
}

void Tween::KillAll() {
  // The false argument drops the tweens without completing them.
  if (TweenStore* store = TweenSystem::Current()) store->KillAll(false);
}

bool Tween::IsRunning(TweenHandle tween) { return tween.IsRunning(); }

bool Tween::IsTweening(const Object* target) {
  TweenStore* store = TweenSystem::Current();
  return store && target && store->IsTweening(target->id());
}

size_t Tween::RunningCount() {
  TweenStore* store = TweenSystem::Current();
  return store ? store->RunningCount() : 0;
}

}  // namespace engine
