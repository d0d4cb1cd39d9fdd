#include "tween_action.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

float& At(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 Get(const Node& n, NodeProperty p) {
  switch (p) {
    case NodeProperty::WorldPosition:
      return n.WorldPosition();
    case NodeProperty::LocalPosition:
      return n.LocalPosition();
    case NodeProperty::LocalScale:
      return n.LocalScale();
    case NodeProperty::WorldEuler:
      return n.WorldEuler();
    case NodeProperty::LocalEuler:
      return n.rect().localEuler;  // raw: whole turns survive
  }
  return {};
}

void Set(Node& n, NodeProperty p, Vec3 v) {
  switch (p) {
    case NodeProperty::WorldPosition:
      n.SetWorldPosition(v);
      break;
    case NodeProperty::LocalPosition:
      n.SetLocalPosition(v);
      break;
    case NodeProperty::LocalScale:
      n.SetLocalScale(v);
      break;
    case NodeProperty::WorldEuler:
      n.SetWorldEuler(v);
      break;
    case NodeProperty::LocalEuler:
      n.SetLocalEuler(v);
      break;
  }
}

// The signed turn from `from` to `to` the short way round, in (-180, 180].
float ShortestTurn(float from, float to) {
  float d = WrapDegrees(to - from);
  return d > 180 ? d - 360 : d;
}

Mat4 AxisAngle(Vec3 a, float degrees) {
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad), k = 1 - c;
  Mat4 m;
  m.m[0] = c + a.x * a.x * k, m.m[4] = a.x * a.y * k - a.z * s, m.m[8] = a.x * a.z * k + a.y * s;
  m.m[1] = a.y * a.x * k + a.z * s, m.m[5] = c + a.y * a.y * k, m.m[9] = a.y * a.z * k - a.x * s;
  m.m[2] = a.z * a.x * k - a.y * s, m.m[6] = a.z * a.y * k + a.x * s, m.m[10] = c + a.z * a.z * k;
  return m;
}

// Euler degrees of a pure rotation in the engine's order (R = Ry * Rx * Rz).
Vec3 EulerOf(const Mat4& m) {
  const float r00 = m.m[0], r10 = m.m[1], r20 = m.m[2], r11 = m.m[5], r02 = m.m[8], r12 = m.m[9],
              r22 = m.m[10];
  const float x = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -r12)));
  float y, z;
  if (std::fabs(std::cos(x)) > 1e-6f) {
    y = std::atan2(r02, r22);
    z = std::atan2(r10, r11);
  } else {  // gimbal lock: put the whole turn into y
    y = std::atan2(-r20, r00);
    z = 0;
  }
  return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

}  // namespace

void NodeVectorAction::Begin(Object* target) {
  const Node& n = *static_cast<Node*>(target);
  from_ = Get(n, property_);
  to_ = from_;
  for (int a = 0; a < 3; ++a) {
    if (!(axes_ & (1 << a))) continue;
    const float from = At(from_, a), v = At(value_, a);
    At(to_, a) = mode_ == Mode::By ? from + v : mode_ == Mode::ToAngle ? from + ShortestTurn(from, v) : v;
  }
}

void NodeVectorAction::Apply(Object* target, float e) {
  Node& n = *static_cast<Node*>(target);
  if (axes_ == kAxesAll) return Set(n, property_, from_ + (to_ - from_) * e);
  // One axis: the others keep whatever they hold now (another tween may be moving them).
  Vec3 v = Get(n, property_);
  for (int a = 0; a < 3; ++a)
    if (axes_ & (1 << a)) At(v, a) = At(from_, a) + (At(to_, a) - At(from_, a)) * e;
  Set(n, property_, v);
}

void AlphaAction::Begin(Object* target) {
  from_ = group_ ? static_cast<CanvasGroup*>(target)->alpha : static_cast<Graphic*>(target)->color.a;
}

void AlphaAction::Apply(Object* target, float e) {
  const float v = from_ + (to_ - from_) * e;
  if (group_)
    static_cast<CanvasGroup*>(target)->alpha = v;
  else
    static_cast<Graphic*>(target)->color.a = v;
}

void ColorAction::Begin(Object* target) { from_ = static_cast<Graphic*>(target)->color; }

void ColorAction::Apply(Object* target, float e) {
  static_cast<Graphic*>(target)->color = Color::Lerp(from_, to_, e);
}

void PathAction::Apply(Object* target, float e) {
  Node& n = *static_cast<Node*>(target);
  const Vec3 p = path_.PointAt(e);
  world_ ? n.SetWorldPosition(p) : n.SetLocalPosition(p);
}

void WobbleAction::Begin(Object* target) { base_ = Get(*static_cast<Node*>(target), property_); }

void WobbleAction::Apply(Object* target, float e) {
  const float decay = 1 - e;
  const float phase = e * static_cast<float>(vibrato_) * 2 * kPi;
  Vec3 offset;
  if (shake_) {
    // Each half swing goes another way (golden-angle steps in the plane, z alternating); fixed, not random.
    const float half = std::floor(e * static_cast<float>(vibrato_) * 2);
    const float angle = half * 137.50776f * kDeg2Rad;
    const float size = decay * std::fabs(std::sin(phase));
    const float zSign = std::fmod(half, 2.0f) == 0 ? 1.0f : -1.0f;
    offset = {amount_.x * std::cos(angle) * size, amount_.y * std::sin(angle) * size,
              amount_.z * zSign * size};
  } else {
    float swing = std::sin(phase);
    if (swing < 0) swing *= elasticity_;
    offset = amount_ * (decay * swing);
  }
  Set(*static_cast<Node*>(target), property_, base_ + offset);
}

void RotateAroundAction::Begin(Object* target) {
  Node& n = *static_cast<Node*>(target);
  startEuler_ = n.rect().localEuler;
  start_ = Mat4::TRS({}, startEuler_, {1, 1, 1});
  Vec3 a = axis_;
  if (world_) {
    // The world axis in the parent's frame: local * inverse(world) maps world directions there.
    bool ok = false;
    Mat4 inv = n.WorldMatrix().Inverse(&ok);
    if (ok) a = n.LocalMatrix().TransformVector(inv.TransformVector(a));
  }
  const float len = a.Length();
  axis_ = len > 1e-6f ? a / len : Vec3{};
  const bool zAxis = std::fabs(axis_.x) < 1e-6f && std::fabs(axis_.y) < 1e-6f && axis_.z != 0;
  // About z in the node's own axes only the z angle changes (R0 * Rz = Ry Rx Rz(z + a)); in the
  // parent's axes the same holds when the node has no x or y angle.
  aboutZ_ = zAxis && (!world_ || (WrapDegrees(startEuler_.x) == 0 && WrapDegrees(startEuler_.y) == 0));
}

void RotateAroundAction::Apply(Object* target, float e) {
  Node& n = *static_cast<Node*>(target);
  if (axis_.Length() == 0) return;
  const float turn = degrees_ * e;
  if (aboutZ_)
    return n.SetLocalEuler({startEuler_.x, startEuler_.y, startEuler_.z + (axis_.z > 0 ? turn : -turn)});
  const Mat4 turnM = AxisAngle(axis_, turn);
  n.SetLocalEuler(EulerOf(world_ ? turnM * start_ : start_ * turnM));
}

}  // namespace engine
