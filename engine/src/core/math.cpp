/*
 * Turns colours into hex text and back, measures angles between vectors, builds and inverts 4x4
 * matrices, and wraps degrees and integers. Matrices are column-major with the translation in
 * m[12] to m[14], and points are column vectors, so in a * b the transform b applies first. TRS
 * fixes the rotation order that Node::SetParent relies on when it reads Euler angles back out of a
 * matrix.
 */
#include "engine/core/math.h"

#include <cstdio>

namespace engine {

// Writes out only on success; a bad length or digit returns false and leaves it as it was.
// "#FF8000" loses its '#', gives the bytes 255, 128 and 0 and keeps the preset alpha 255, so out
// becomes about (1, 0.502, 0, 1).
bool Color::Parse(const std::string& text, Color& out) {
  std::string hex = text;
  if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = hex[i * 2 + k];
      int d = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (d < 0) return false;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

std::string Color::ToHex() const {
  auto byte = [](float f) {
    // Clamping keeps the byte within two digits: 1.5 gives FF, and 0.5 gives 127.5, rounded to 128
    // or 80. fmax returns its other operand for NaN, so NaN becomes 00.
    return static_cast<unsigned>(std::lround(std::fmin(1.f, std::fmax(0.f, f)) * 255));
  };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

namespace {
constexpr float kMathDegreesPerRadian = 57.29577951308232f;
}  // namespace

float Vec2::Angle(Vec2 a, Vec2 b) {
  float la = a.Length(), lb = b.Length();
  if (la <= 0 || lb <= 0) return 0;
  // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos does not.
  return std::atan2(std::fabs(Cross(a, b)), Dot(a, b)) * kMathDegreesPerRadian;
}

float Vec2::SignedAngle(Vec2 a, Vec2 b) {
  if (a.Length() <= 0 || b.Length() <= 0) return 0;
  return std::atan2(Cross(a, b), Dot(a, b)) * kMathDegreesPerRadian;
}

float Vec3::Angle(Vec3 a, Vec3 b) {
  if (a.Length() <= 0 || b.Length() <= 0) return 0;
  return std::atan2(Cross(a, b).Length(), Dot(a, b)) * kMathDegreesPerRadian;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
  const float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  const float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  // R = Ry * Rx * Rz (z applied first).
  const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
  const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
  const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
  Mat4 r;
  // Scale multiplies the columns of R, so it acts before the rotation, and a zero scale on an axis
  // empties that column.
  r.m[0] = r00 * s.x, r.m[1] = r10 * s.x, r.m[2] = r20 * s.x, r.m[3] = 0;
  r.m[4] = r01 * s.y, r.m[5] = r11 * s.y, r.m[6] = r21 * s.y, r.m[7] = 0;
  r.m[8] = r02 * s.z, r.m[9] = r12 * s.z, r.m[10] = r22 * s.z, r.m[11] = 0;
  r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = v;
    }
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Inverse(bool* ok) const {
  // An element flattened by a zero z scale still has a plane: stand in the plane's normal for the
  // missing z axis, so points on the plane convert (interface elements are only ever hit on it).
  if (std::fabs(m[8]) + std::fabs(m[9]) + std::fabs(m[10]) < 1e-12f) {
    // The cross product of the x and y columns is normal to the plane. Normalised, it makes the
    // third column non-zero, so the recursive call skips this branch and cannot repeat.
    const float nx = m[1] * m[6] - m[2] * m[5], ny = m[2] * m[4] - m[0] * m[6],
                nz = m[0] * m[5] - m[1] * m[4];
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len > 1e-12f) {
      Mat4 planar = *this;
      planar.m[8] = nx / len, planar.m[9] = ny / len, planar.m[10] = nz / len;
      return planar.Inverse(ok);
    }
  }
  // Affine inverse: invert the 3x3 part, then the translation.
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  if (std::fabs(det) < 1e-12f) {
    if (ok) *ok = false;
    return {};
  }
  const float inv = 1.0f / det;
  Mat4 r;
  r.m[0] = A * inv, r.m[4] = -(b * i - c * h) * inv, r.m[8] = (b * f - c * e) * inv;
  r.m[1] = B * inv, r.m[5] = (a * i - c * g) * inv, r.m[9] = -(a * f - c * d) * inv;
  r.m[2] = C * inv, r.m[6] = -(a * h - b * g) * inv, r.m[10] = (a * e - b * d) * inv;
  // p = M q + t solves to q = M^-1 p - M^-1 t, so the new translation is the old one sent through
  // the inverted 3x3 part and negated.
  Vec3 t = r.TransformVector({m[12], m[13], m[14]});
  r.m[12] = -t.x, r.m[13] = -t.y, r.m[14] = -t.z;
  if (ok) *ok = true;
  return r;
}

float WrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 plus 360 rounds to 360.0f; this folds it back to 0 so the result
  // stays below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

int FloorMod(int v, int m) {
  if (m == 0) return 0;
  int r = v % m;
  // The % operator takes the sign of v; adding m moves the remainder to the sign of m.
  // FloorMod(-1, 5) turns -1 into 4, and FloorMod(7, -5) turns 2 into -3.
  if (r != 0 && ((r < 0) != (m < 0))) r += m;
  return r;
}

}  // namespace engine
