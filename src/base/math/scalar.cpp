/*
 * Implements the scalar helpers for easing, wrapping, angles and noise. The angle functions first
 * reduce the difference to its shortest turn through `DeltaAngle`, which rests on `Repeat`, and
 * then work on plain numbers. Their results are therefore not wrapped and may leave 0..360.
 * Damping is delegated to the vector version.
 */
#include "base/math/scalar.h"

#include <algorithm>
#include <bit>
#include <glm/gtc/noise.hpp>
#include <limits>

#include "base/math/vector.h"

namespace Engine {

bool Math::Approximately(float a, float b) {
  const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
  // The floor makes 0 equal to 0, where the relative tolerance is 0 and the comparison is strict.
  return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

float Math::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Flat at both ends: t = 0.25 gives 0.15625.
  return LerpUnclamped(from, to, t * t * (3.f - 2.f * t));
}

float Math::MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Math::Repeat(float t, float length) {
  if (length == 0.f) return 0.f;
  // Rounding down wraps negatives upward: `Repeat(-1, 5)` is 4. The clamp catches rounding errors
  // at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

// For t = 7 and length 5 the result is 5 - |7 - 5| = 3.
float Math::PingPong(float t, float length) { return length - std::abs(Repeat(t, length * 2.f) - length); }

float Math::DeltaAngle(float current, float target) {
  const float turn = Repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  return turn > 180.f ? turn - 360.f : turn;
}

float Math::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Math::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float turn = DeltaAngle(current, target);
  if (std::abs(turn) < maxDelta) return target;
  return MoveTowards(current, current + turn, maxDelta);
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
  Vector3 speed(velocity, 0.f, 0.f);
  // Runs along x alone, so scalars and vectors share one formula.
  const Vector3 next =
      Vector3::SmoothDamp({current, 0.f, 0.f}, {target, 0.f, 0.f}, speed, smoothTime, maxSpeed, deltaTime);
  velocity = speed.x;
  return next.x;
}

float Math::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

int Math::NextPowerOfTwo(int value) {
  // The upper limit keeps the result inside an int; 0 and negatives give 1.
  return static_cast<int>(std::bit_ceil(static_cast<unsigned>(ClampInt(value, 1, 1 << 30))));
}

float Math::PerlinNoise(float x, float y) { return Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y))); }

}  // namespace Engine
