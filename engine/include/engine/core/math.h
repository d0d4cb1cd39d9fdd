// Small vector, colour and matrix types shared by every engine module.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

/// A 2D vector (reference pixels unless a name says otherwise).
struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  /// z of the 3D cross product a x b: positive when b lies counter-clockwise of a.
  static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  /// Unsigned angle between a and b in degrees (0..180); 0 when either is a zero vector (no angle).
  static float Angle(Vec2 a, Vec2 b);
  /// Signed angle from a to b in degrees (-180..180], counter-clockwise positive; 0 for a zero vector.
  static float SignedAngle(Vec2 a, Vec2 b);
};

/// A 3D vector; positions, scales and Euler angles (degrees).
struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  bool operator==(const Vec3&) const = default;
  Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// Unsigned angle between a and b in degrees (0..180); 0 when either is a zero vector (no angle).
  static float Angle(Vec3 a, Vec3 b);
};

/// An RGBA colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  /// Parses "#RRGGBB", "#RRGGBBAA" or "RRGGBBAA"; false leaves `out` untouched.
  static bool Parse(const std::string& text, Color& out);
  /// "#RRGGBBAA".
  std::string ToHex() const;
};

/// An axis-aligned rectangle: `x`,`y` is the minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  Vec2 Size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

/// A column-major affine 3D transform (the last row is always 0 0 0 1).
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  /// Translation * rotation (Euler degrees, applied z, then x, then y) * scale.
  static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 TransformVector(Vec3 v) const;
  /// The inverse. A flat matrix (zero z scale) inverts on its plane, its normal standing in for z;
  /// any other singular matrix (a zero x or y scale) yields the identity and `ok` false.
  Mat4 Inverse(bool* ok = nullptr) const;
  Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
/// Floor modulo: the result has the sign of `m` (for m > 0 always in [0, m)).
int FloorMod(int value, int m);

}  // namespace engine
