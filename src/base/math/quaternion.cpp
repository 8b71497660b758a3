/*
 * Converts rotations between quaternions and Euler angles, axis and angle, or directions, and
 * measures and blends them. Angles are halved and turned into radians on the way in, because a
 * quaternion holds the sine and cosine of half its angle. Building from directions ends in
 * `AngleAxis` or in a matrix handed to glm, while `Slerp` and `RotateTowards` both end in
 * `SlerpUnclamped`. Directions are normalised first, so their length matters only for the test
 * against zero.
 */
#include "base/math/quaternion.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace Engine {
namespace {

// glm's constructor takes w first and `Quaternion` takes it last; these two converters keep the
// orders apart.
glm::quat ToGlm(const Quaternion& q) { return {q.w, q.x, q.y, q.z}; }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

/// Degrees in [0, 360). Rounding noise just below zero reads as 0, not as 359.9999.
float ToPositiveDegrees(double radians) {
  const double degrees = radians * 180.0 / std::numbers::pi;
  if (std::abs(degrees) < 1e-4) return 0.f;
  // The arc tangent gives -180..180, so adding one turn is enough: -90 becomes 270.
  return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

}  // namespace

// Reads sines and cosines out of the matrix for yaw * pitch * roll, so it must match the order in
// `Euler`. Other angles may come back for the same rotation: `Euler(120, 0, 0)` reads as (60, 180,
// 180).
Vector3 Quaternion::eulerAngles() const {
  const Quaternion unit = normalized();
  const double a = unit.x, b = unit.y, c = unit.z, d = unit.w;
  const double sinPitch = 2.0 * (d * a - b * c);
  const double rollY = 2.0 * (a * b + d * c);
  const double rollX = d * d - a * a + b * b - c * c;
  // Not negative, which holds pitch to -90..90 before it is wrapped.
  const double cosPitch = std::hypot(rollY, rollX);
  const float pitch = ToPositiveDegrees(std::atan2(sinPitch, cosPitch));
  if (cosPitch < 1e-4) {
    // Looking straight up or down, yaw and roll are one turn: all of it is given to yaw.
    return {pitch, ToPositiveDegrees(std::atan2(2.0 * (d * b - a * c), d * d + a * a - b * b - c * c)), 0.f};
  }
  const double yaw = std::atan2(2.0 * (a * c + d * b), d * d - a * a - b * b + c * c);
  return {pitch, ToPositiveDegrees(yaw), ToPositiveDegrees(std::atan2(rollY, rollX))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion unit = normalized();
  const Vector3 part(unit.x, unit.y, unit.z);
  const float sine = part.magnitude();
  // `sine` is not negative, so the angle runs from 0 to 360, above 180 when w is negative.
  angle = 2.f * std::atan2(sine, unit.w) * Math::Rad2Deg;
  axis = sine > 0.f ? part / sine : Vector3::right;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  const Vector3 half = Vector3(x, y, z) * (Math::Deg2Rad * 0.5f);
  const Quaternion pitch(std::sin(half.x), 0.f, 0.f, std::cos(half.x));
  const Quaternion yaw(0.f, std::sin(half.y), 0.f, std::cos(half.y));
  const Quaternion roll(0.f, 0.f, std::sin(half.z), std::cos(half.z));
  return yaw * pitch * roll;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 unit = axis.normalized();
  // A zero axis would otherwise leave just w, which is not a unit quaternion.
  if (unit == Vector3::zero) return identity;
  const float half = angle * Math::Deg2Rad * 0.5f;
  const Vector3 part = unit * std::sin(half);
  return {part.x, part.y, part.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = forward.normalized();
  const Vector3 x = Vector3::Cross(up.normalized(), z).normalized();
  if (x == Vector3::zero) return FromToRotation(Vector3::forward, z);
  const Vector3 y = Vector3::Cross(z, x);
  // The columns are where right, up and forward end up. For forward +x and up +y they are -z, +y
  // and +x, a yaw of 90.
  return FromGlm(glm::quat_cast(glm::mat3(x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z))).normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  const Vector3 axis = Vector3::Cross(a, b);
  if (axis.normalized() != Vector3::zero) return AngleAxis(Vector3::Angle(a, b), axis);
  // Opposite directions have no cross product to turn about, so a half turn is made about an axis
  // at right angles to `a`.
  return Vector3::Dot(a, b) > 0.f ? identity : AngleAxis(180.f, Vector3::Cross(a, Vector3::Perpendicular(a)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const Quaternion turn = Inverse(a) * b;
  // A quaternion and its negative are the same rotation; dropping the sign of w picks the shorter
  // turn, so 270 degrees measures 90.
  return 2.f * std::atan2(Vector3(turn.x, turn.y, turn.z).magnitude(), std::abs(turn.w)) * Math::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return FromGlm(glm::slerp(ToGlm(a.normalized()), ToGlm(b.normalized()), t)).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Testing for 0 first keeps the division below from seeing it, even when `maxDegrees` is
  // negative.
  if (angle == 0.f || angle <= maxDegrees) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace Engine
