/*
 * Implements the vector operations that need branches, roots or rotations. The two-dimensional
 * versions lift their input to z = 0, call the three-dimensional ones and drop z again. Turning
 * one direction toward another goes through `Quaternion::AngleAxis`, with the length handled
 * separately. Zero vectors are caught before a direction is needed from them.
 */
#include "base/math/vector.h"

#include <algorithm>

#include "base/math/quaternion.h"

namespace Engine {
namespace {

/// Turns one unit vector toward another. Opposite vectors have no axis of their own, so any will do.
Vector3 Turn(const Vector3& from, const Vector3& to, float degrees) {
  Vector3 axis = Vector3::Cross(from, to).normalized();
  // `AngleAxis` gives the identity for a zero axis, so without this an opposite pair would not
  // turn at all.
  if (axis == Vector3::zero) axis = Vector3::Cross(from, Vector3::Perpendicular(from));
  return Quaternion::AngleAxis(degrees, axis) * from;
}

}  // namespace

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
  return Vector2(Vector3::MoveTowards(Vector3(current), Vector3(target), maxDistance));
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
  return Vector2(Vector3::ClampMagnitude(Vector3(vector), maxLength));
}

float Vector2::Angle(const Vector2& from, const Vector2& to) { return Vector3::Angle(Vector3(from), Vector3(to)); }

// Measured about +z, so from (1, 0) to (0, 1) is +90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  return Vector3::SignedAngle(Vector3(from), Vector3(to), Vector3::forward);
}

// `maxSpeed` bounds the length of the whole vector, not each component.
Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  Vector3 speed(velocity);
  const Vector3 next = Vector3::SmoothDamp(Vector3(current), Vector3(target), speed, smoothTime, maxSpeed, deltaTime);
  velocity = Vector2(speed);
  return Vector2(next);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 way = target - current;
  const float distance = way.magnitude();
  // Arriving returns `target` itself, free of rounding. The test for 0 guards the division when
  // `maxDistance` is negative.
  if (distance == 0.f || distance <= maxDistance) return target;
  return current + way / distance * maxDistance;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
  // Comparing squares saves a root, and a zero vector leaves here before the division.
  if (vector.sqrMagnitude() <= maxLength * maxLength) return vector;
  return vector / vector.magnitude() * maxLength;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) return 0.f;
  // The arc tangent keeps its precision near 0 and 180 degrees, where the arc cosine loses it.
  return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Math::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // `Sign` gives 1 for zero, so parallel, opposite and zero vectors count as positive.
  return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

// Advances the exact solution of a critically damped spring by one step. From 0 to 10 at rest,
// with smoothTime 1, no speed limit and a step of 0.5, phase is 1, `next` about 2.63 and the
// velocity about 7.37.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.f) return current;
  // Keeps the division below finite.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float frequency = 2.f / smoothTime;
  const float phase = frequency * deltaTime;
  // Stays between 0 and 1 for any positive phase, so long steps do not blow up.
  const float decay = 1.f / (1.f + phase + 0.48f * phase * phase + 0.235f * phase * phase * phase);  // e^-phase

  // Limiting the distance limits the speed; the spring then pulls toward `current - offset`, a
  // nearer point on the same line.
  const Vector3 offset = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 push = (velocity + offset * frequency) * deltaTime;
  const Vector3 next = current - offset + (offset + push) * decay;
  // True when `next` lies beyond `target` as seen from `current`; the motion then ends there at
  // rest.
  const bool overshoots = Dot(target - current, next - target) > 0.f;
  velocity = overshoots ? zero : (velocity - push * frequency) * decay;
  return overshoots ? target : next;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& direction) {
  const float squaredLength = direction.sqrMagnitude();
  // Dividing by the squared length cancels the length of `direction`: (3, 4, 0) along (2, 0, 0)
  // gives (3, 0, 0).
  return squaredLength < 1e-30f ? zero : direction * (Dot(vector, direction) / squaredLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
  return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& unitNormal) {
  return direction - unitNormal * (2.f * Dot(direction, unitNormal));
}

Vector3 Vector3::Perpendicular(const Vector3& direction) {
  // Zero when `direction` is vertical or has no length; both then give `right`.
  const Vector3 level = Cross(up, direction.normalized()).normalized();
  return level == zero ? right : level;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Math::Clamp01(t);
  const Vector3 from = a.normalized();
  const Vector3 to = b.normalized();
  // Equal directions need no turn, so blending the components is enough.
  if (from == zero || to == zero || from == to) return LerpUnclamped(a, b, t);
  // Halfway from (2, 0, 0) to (0, 4, 0) is a turn of 45 degrees at length 3.
  return Turn(from, to, Angle(from, to) * t) * Math::LerpUnclamped(a.magnitude(), b.magnitude(), t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthChange) {
  const Vector3 from = current.normalized();
  const Vector3 to = target.normalized();
  if (from == zero || to == zero) return MoveTowards(current, target, maxLengthChange);
  // Length and direction move independently, each within its own limit.
  const float length = Math::MoveTowards(current.magnitude(), target.magnitude(), maxLengthChange);
  const float step = maxRadians * Math::Rad2Deg;
  // Taking `to` once it is in reach prevents turning past it.
  return (step >= Angle(from, to) ? to : Turn(from, to, step)) * length;
}

}  // namespace Engine
