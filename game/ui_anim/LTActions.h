// The leaf animation actions: move, move along a spline, scale, rotate, tween a value, wait, call.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "ui_anim/LTBaseAnimation.h"

class LTMoveToAnimation : public LTBaseAnimation {
 public:
  /// Moves `element` (an own empty element when null) to `to` in `time` seconds with `tweenType`.
  LTMoveToAnimation(engine::Node* element, engine::Vec3 to, float time, bool bLocal = true,
                    engine::Ease tweenType = engine::kDefaultEase);
  engine::Vec3 to;          ///< the target position
  float time;               ///< seconds
  bool mBLocal;             ///< local coordinates (true) or world
  engine::Ease mTweentype;  ///< easing
  float speed = 1;          ///< not used

 protected:
  void internalPlay() override;
};

class LTMoveToSplineAnimation : public LTBaseAnimation {
 public:
  /// Moves `element` along a spline through `path` (its ends doubled as controls) at constant speed.
  LTMoveToSplineAnimation(engine::Node* element, std::vector<engine::Vec3> path, float time,
                          bool bLocal = true);
  std::vector<engine::Vec3> mPathArray;  ///< the points passed through
  float time;                            ///< seconds
  bool mBLocal;                          ///< local coordinates (true) or world
  float speed = 1;                       ///< not used

  /// The spline's control points: the path with its first and last point doubled (n + 2 points).
  static std::vector<engine::Vec3> ControlPoints(const std::vector<engine::Vec3>& path);

 protected:
  void internalPlay() override;
};

class LTScaleToAnimation : public LTBaseAnimation {
 public:
  /// Scales `element` to `to` in `time` seconds.
  LTScaleToAnimation(engine::Node* element, engine::Vec3 to, float time);
  engine::Vec3 to;  ///< the target scale
  float time;       ///< seconds
  float speed = 1;  ///< not used

 protected:
  void internalPlay() override;
};

class LTRotateToAnimation : public LTBaseAnimation {
 public:
  /// Rotates `element` to the Euler angles `to` in `time` seconds.
  LTRotateToAnimation(engine::Node* element, engine::Vec3 to, float time = 0.5f);
  engine::Vec3 to;  ///< Euler angles, degrees
  float mTime;      ///< seconds

 protected:
  void internalPlay() override;
};

class LTValueAnimation : public LTBaseAnimation {
 public:
  /// Tweens a float from `from` to `to` in `time` seconds, handing every step to `callback`.
  LTValueAnimation(engine::Node* element, std::function<void(float)> callback, float from, float to,
                   float time);
  std::function<void(float)> callback;  ///< receives every step's value
  float from;                           ///< start value
  float to;                             ///< end value
  float time;                           ///< seconds

 protected:
  void internalPlay() override;
};

class LTDelayAnimation : public LTBaseAnimation {
 public:
  /// Waits `delayTime` seconds.
  LTDelayAnimation(engine::Node* element, float delayTime);
  float delayTime;  ///< seconds

 protected:
  void internalPlay() override;
};

class LTCallbackAnimation : public LTBaseAnimation {
 public:
  /// Calls `callback` and finishes at once.
  explicit LTCallbackAnimation(LTCallback callback);
  LTCallback callback;  ///< the call

 protected:
  void internalPlay() override;
};
