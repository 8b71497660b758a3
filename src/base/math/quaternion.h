#pragma once

#include "base/math/vector.h"

namespace Engine {

/// A rotation. Angles are in degrees; Euler angles apply z, then x, then y. `a * b` turns by `b` first.
struct Quaternion {
  STORED float x = 0.f;
  STORED float y = 0.f;
  STORED float z = 0.f;
  STORED float w = 1.f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static const Quaternion identity;

  /// The identity when the length is zero or not a number.
  PROPERTY Quaternion normalized() const {
    const float squaredLength = Dot(*this, *this);
    if (!(squaredLength > 1e-30f && squaredLength < Math::Infinity)) return {};
    const float factor = 1.f / std::sqrt(squaredLength);
    return {x * factor, y * factor, z * factor, w * factor};
  }
  void Normalize() { *this = normalized(); }
  /// Each angle in [0, 360), with x within 90 degrees of level.
  PROPERTY Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& angles) { *this = Euler(angles); }
  void ToAngleAxis(OUT float& angle, OUT Vector3& axis) const;
  /// Exact comparison, where `==` has a tolerance.
  constexpr bool Equals(const Quaternion& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
  }

  constexpr Quaternion operator*(const Quaternion& other) const {
    return {
        w * other.x + x * other.w + y * other.z - z * other.y, w * other.y + y * other.w + z * other.x - x * other.z,
        w * other.z + z * other.w + x * other.y - y * other.x, w * other.w - x * other.x - y * other.y - z * other.z};
  }
  constexpr Vector3 operator*(const Vector3& point) const {
    const Vector3 axis(x, y, z);
    const Vector3 twice = Vector3::Cross(axis, point) * 2.f;
    return point + twice * w + Vector3::Cross(axis, twice);
  }
  /// True for unit quaternions less than about 0.16 degrees apart. A quaternion and its negative differ.
  constexpr bool operator==(const Quaternion& other) const { return Dot(*this, other) > 1.f - 1e-6f; }
  NATIVE constexpr Quaternion& operator*=(const Quaternion& other) { return *this = *this * other; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
  /// The identity when the axis is zero.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  /// Turns +z to `forward`. The identity when that is zero; the shortest turn when it is parallel to `up`.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
  /// The shortest turn from one direction to another.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Of a unit quaternion.
  static constexpr Quaternion Inverse(const Quaternion& rotation) {
    return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
  }
  static float Angle(const Quaternion& a, const Quaternion& b);

  /// Blends take the short way round and give a unit quaternion. `Lerp` and `Slerp` clamp `t` to 0..1.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Math::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float keep = 1.f - t;
    const float take = Dot(a, b) < 0.f ? -t : t;
    return Quaternion(a.x * keep + b.x * take, a.y * keep + b.y * take, a.z * keep + b.z * take,
                      a.w * keep + b.w * take)
        .normalized();
  }
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

inline constexpr Quaternion Quaternion::identity{};

}  // namespace Engine

using Engine::Quaternion;
