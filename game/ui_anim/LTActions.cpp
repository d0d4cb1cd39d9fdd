/*
 * Each action here stores its settings in the constructor and does nothing else until play()
 * reaches internalPlay. The tweening ones then build one engine tween and pass it to
 * FinishWhenDone, which reports the end through finishCallback when that tween completes. Moves,
 * scales and rotations need an element and get one from TargetOrOwn, whereas the value tween and
 * the wait can run without any. The callback action has no tween and reports its end before play()
 * returns.
 */
#include "ui_anim/LTActions.h"

#include "engine/tween/tween.h"

using engine::Tween;

LTMoveToAnimation::LTMoveToAnimation(engine::Node* element, engine::Vec3 to_, float time_, bool bLocal,
                                     engine::Ease tweenType)
    : to(to_), time(time_), mBLocal(bLocal), mTweentype(tweenType) {
  target = element;
}

void LTMoveToAnimation::internalPlay() {
  engine::Node* n = TargetOrOwn();
  auto tween = mBLocal ? Tween::MoveLocal(n, to, time) : Tween::Move(n, to, time);
  FinishWhenDone(tween.SetEase(mTweentype));
}

LTMoveToSplineAnimation::LTMoveToSplineAnimation(engine::Node* element, std::vector<engine::Vec3> path,
                                                 float time_, bool bLocal)
    : mPathArray(std::move(path)), time(time_), mBLocal(bLocal) {
  target = element;
}

// Doubling the ends gives the first and last segments a neighbour on both sides: A, B, C becomes
// A, A, B, C, C. A single point becomes three copies, and an empty path stays empty.
std::vector<engine::Vec3> LTMoveToSplineAnimation::ControlPoints(const std::vector<engine::Vec3>& path) {
  std::vector<engine::Vec3> points;
  if (path.empty()) return points;
  points.reserve(path.size() + 2);
  points.push_back(path.front());
  points.insert(points.end(), path.begin(), path.end());
  points.push_back(path.back());
  return points;
}

void LTMoveToSplineAnimation::internalPlay() {
  engine::Node* n = TargetOrOwn();
  auto tween =
      Tween::Path(n, ControlPoints(mPathArray), time, mBLocal ? engine::Space::Local : engine::Space::World);
  FinishWhenDone(tween.SetEase(engine::Ease::Linear));
}

LTScaleToAnimation::LTScaleToAnimation(engine::Node* element, engine::Vec3 to_, float time_)
    : to(to_), time(time_) {
  target = element;
}

void LTScaleToAnimation::internalPlay() { FinishWhenDone(Tween::Scale(TargetOrOwn(), to, time)); }

LTRotateToAnimation::LTRotateToAnimation(engine::Node* element, engine::Vec3 to_, float time_)
    : to(to_), mTime(time_) {
  target = element;
}

void LTRotateToAnimation::internalPlay() { FinishWhenDone(Tween::Rotate(TargetOrOwn(), to, mTime)); }

LTValueAnimation::LTValueAnimation(engine::Node* element, std::function<void(float)> callback_, float from_,
                                   float to_, float time_)
    : callback(std::move(callback_)), from(from_), to(to_), time(time_) {
  target = element;
}

void LTValueAnimation::internalPlay() {
  // The tween holds its own copy of `callback`, so replacing the member after play() does not
  // affect a run in progress.
  auto tween = Tween::Float(from, to, time, [cb = callback](float v) {
    if (cb) cb(v);
  });
  // Cancelling the element cancels its value tween too.
  if (engine::Node* n = target.get()) tween.SetTarget(n);
  FinishWhenDone(tween);
}

LTDelayAnimation::LTDelayAnimation(engine::Node* element, float delayTime_) : delayTime(delayTime_) {
  target = element;
}

void LTDelayAnimation::internalPlay() {
  auto wait = Tween::DelayedCall(delayTime, [] {});
  // Ties the wait to the element, so cancel() on that element ends the wait too; without an
  // element cancel() cannot reach it.
  if (engine::Node* n = target.get()) wait.SetTarget(n);
  FinishWhenDone(wait);
}

LTCallbackAnimation::LTCallbackAnimation(LTCallback callback_) : callback(std::move(callback_)) {}

void LTCallbackAnimation::internalPlay() {
  // The callback returns before the end is reported, so the next action of a sequence starts after
  // its effects are in place.
  if (callback) callback();
  finishCallback();
}
