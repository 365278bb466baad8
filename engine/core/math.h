// Small vector, quaternion and matrix types for scene transforms.
// Depends on nothing; rotations are Euler degrees applied z, then x, then y
// (the order a 2D game mostly sees as "about z").
#pragma once

#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Compares the floats exactly, without a tolerance.
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected, with z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  Vec2 XY() const { return {x, y}; }
  // Indices are not checked: 0 is x, 1 is y, and every other value gives z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed order: x cross y is z, and swapping the operands flips the sign.
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
// A vector of length 1e-12 or less comes back as zero instead of being divided by almost nothing,
// so callers cannot count on a unit result.
inline Vec3 Normalized(Vec3 a) {
  float l = Length(a);
  return l > 1e-12f ? a / l : Vec3{};
}
// t is not clamped: 0 gives a, 0.5 the middle, and 2 goes as far beyond b as b is from a.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

// Angles are degrees at the interface and radians only inside the trigonometric calls; these two
// convert at that border.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// The default is the identity, which rotates nothing. Rotate and Inverse rely on unit length,
// which AxisAngle provides for a nonzero axis and products keep up to rounding.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat AxisAngle(Vec3 axis, float degrees);
  static Quat Euler(Vec3 degrees);  // z, then x, then y
  // Many angle triples describe one rotation, so the result may differ from the angles given to
  // Euler: x = 100 reads back as x = 80 with y and z both 180.
  Vec3 ToEuler() const;             // degrees in [0, 360)
  Vec3 Rotate(Vec3 v) const;
  // The conjugate, which equals the inverse only at unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  friend Quat operator*(Quat a, Quat b);
};

// An affine transform: rotation-and-scale columns plus translation.
struct Affine {
  // Indexed row first, then column; column c is the image of axis c. The default is the identity.
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;
  static Affine TRS(Vec3 pos, Quat rot, Vec3 scale);
  // Point adds the translation and Vector leaves it out, so positions go through the first,
  // directions and offsets through the second.
  Vec3 Point(Vec3 p) const;
  Vec3 Vector(Vec3 v) const;
  Affine Inverse() const;
  friend Affine operator*(const Affine& a, const Affine& b);
};

}  // namespace eng
