// What a tween changes: each action reads its start values when the tween starts and sets the value
// for an eased progress afterwards. Actions get their target already checked to be alive.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/spline_path.h"

namespace engine {

class Node;
class Object;

class TweenAction {
 public:
  virtual ~TweenAction() = default;
  /// Reads the start values from `target` (null for tweens without one).
  virtual void Begin(Object* target) {}
  /// Sets the value for eased progress `e` (0 = start, 1 = end; Back and Elastic go beyond).
  virtual void Apply(Object* target, float e) = 0;
};

/// A vector property of a node.
enum class NodeProperty { WorldPosition, LocalPosition, LocalScale, WorldEuler, LocalEuler };

/// Axis masks for NodeVectorAction.
constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesAll = 7;

/// Moves some axes of a node property to a value, by a value, or to angles the short way round.
class NodeVectorAction : public TweenAction {
 public:
  enum class Mode { To, By, ToAngle };
  NodeVectorAction(NodeProperty property, Vec3 value, uint8_t axes, Mode mode)
      : property_(property), value_(value), axes_(axes), mode_(mode) {}
  void Begin(Object* target) override;
  void Apply(Object* target, float e) override;

 private:
  NodeProperty property_;
  Vec3 value_, from_, to_;
  uint8_t axes_;
  Mode mode_;
};

/// A float handed to a setter, optionally starting from a getter's value.
class FloatAction : public TweenAction {
 public:
  FloatAction(float from, float to, std::function<float()> getter, std::function<void(float)> setter)
      : from_(from), to_(to), getter_(std::move(getter)), setter_(std::move(setter)) {}
  void Begin(Object*) override {
    if (getter_) from_ = getter_();
  }
  void Apply(Object*, float e) override { setter_(from_ + (to_ - from_) * e); }

 private:
  float from_, to_;
  std::function<float()> getter_;
  std::function<void(float)> setter_;
};

/// Alpha of a Graphic (`group` false) or a CanvasGroup.
class AlphaAction : public TweenAction {
 public:
  AlphaAction(float to, bool group) : to_(to), group_(group) {}
  void Begin(Object* target) override;
  void Apply(Object* target, float e) override;

 private:
  float from_ = 0, to_;
  bool group_;
};

/// Colour of a Graphic.
class ColorAction : public TweenAction {
 public:
  explicit ColorAction(Color to) : to_(to) {}
  void Begin(Object* target) override;
  void Apply(Object* target, float e) override;

 private:
  Color from_, to_;
};

/// Position along a spline.
class PathAction : public TweenAction {
 public:
  PathAction(SplinePath path, bool world) : path_(std::move(path)), world_(world) {}
  void Apply(Object* target, float e) override;

 private:
  SplinePath path_;
  bool world_;
};

/// Punch or shake of a local property about its start value.
class WobbleAction : public TweenAction {
 public:
  WobbleAction(NodeProperty property, Vec3 amount, int vibrato, float elasticity, bool shake)
      : property_(property), amount_(amount), vibrato_(vibrato), elasticity_(elasticity), shake_(shake) {}
  void Begin(Object* target) override;
  void Apply(Object* target, float e) override;

 private:
  NodeProperty property_;
  Vec3 amount_, base_;
  int vibrato_;
  float elasticity_;
  bool shake_;
};

/// Turn about an axis, composed with the rotation at the start.
class RotateAroundAction : public TweenAction {
 public:
  RotateAroundAction(Vec3 axis, float degrees, bool world) : axis_(axis), degrees_(degrees), world_(world) {}
  void Begin(Object* target) override;
  void Apply(Object* target, float e) override;

 private:
  Vec3 axis_;  // in the parent's frame once begun (world) or the node's own (local)
  float degrees_;
  bool world_;
  bool aboutZ_ = false;  // the turn only changes the z angle
  Vec3 startEuler_;
  Mat4 start_;
};

}  // namespace engine
