// Quaternion and affine maths behind the transform hierarchy.
#include "engine/core/math.h"

namespace eng {

// The product applies b first, then a, so swapping the operands gives another rotation.
Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// A unit quaternion holds half the angle: 90 degrees about z gives h = 45 degrees and {0, 0,
// 0.707, 0.707}.
Quat Quat::AxisAngle(Vec3 axis, float degrees) {
  Vec3 n = Normalized(axis);
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // Applied to a vector: first z, then x, then y.
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

// fmod keeps the sign, so -90 becomes 270. Values within 0.0005 of a full turn become 0, so
// rounding noise just below zero does not show up as almost 360.
static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0;
  return r;
}

Vec3 Quat::ToEuler() const {
  // Inverse of Euler() for the y * x * z order.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
  float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Near x = ±90 degrees the y and z turns share one axis and cannot be told apart; z is set to
    // 0 and y takes the whole turn.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

// Does the work of q * v * inverse(q) with two cross products; holds for unit quaternions only.
// With 90 degrees about z and v = (1, 0, 0), t is (0, 1.414, 0), and the sum (1, 0, 0) + (0, 1, 0)
// + (-1, 0, 0) gives (0, 1, 0).
Vec3 Quat::Rotate(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = Cross(q, v) * 2.0f;
  return v + t * w + Cross(q, t);
}

Affine Affine::TRS(Vec3 pos, Quat rot, Vec3 scale) {
  Affine a;
  // Each column is where a scaled axis lands after rotation, so scale acts first, then rotation,
  // then translation.
  Vec3 cx = rot.Rotate({scale.x, 0, 0}), cy = rot.Rotate({0, scale.y, 0}), cz = rot.Rotate({0, 0, scale.z});
  for (int r = 0; r < 3; ++r) {
    a.m[r][0] = cx[r];
    a.m[r][1] = cy[r];
    a.m[r][2] = cz[r];
  }
  a.t = pos;
  return a;
}

Vec3 Affine::Vector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Affine::Point(Vec3 p) const { return Vector(p) + t; }

// Cofactors, transposed, over the determinant.
Affine Affine::Inverse() const {
  Affine r;
  const auto& a = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  if (std::fabs(det) < 1e-20f) det = 1e-20f;  // a zero scale cannot be undone; stay finite
  float id = 1.0f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * id;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * id;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * id;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
  // Undoing p' = M p + t gives p = M⁻¹p' - M⁻¹t, so the nine entries of r must be filled before
  // this line.
  r.t = -r.Vector(t);
  return r;
}

Affine operator*(const Affine& a, const Affine& b) {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  // b acts first: its translation is a point that a then moves.
  r.t = a.Point(b.t);
  return r;
}

}  // namespace eng
