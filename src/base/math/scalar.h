#pragma once

#include <cmath>

#include "base/annotations.h"

namespace Engine {

/// Scalar helpers. Angles are in degrees.
class Math {
 public:
  static constexpr float Pi = 3.14159265358979f;
  static constexpr float Deg2Rad = Pi / 180.f;
  static constexpr float Rad2Deg = 180.f / Pi;
  static constexpr float Infinity = __builtin_huge_valf();

  /// Unlike `std::clamp` these accept `min > max`: the lower limit is tested first.
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int ClampInt(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }
  /// 1 for zero.
  static constexpr float Sign(float value) { return value >= 0.f ? 1.f : -1.f; }
  /// Equal but for the last few bits.
  static bool Approximately(float a, float b);

  /// `t` is clamped to 0..1.
  static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where `value` lies from `a` to `b`, clamped to 0..1; 0 when they are equal.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.f : Clamp01((value - a) / (b - a));
  }
  static float SmoothStep(float from, float to, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  /// Wraps into 0..length; 0 when the length is 0.
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);

  /// The shortest turn from `current` to `target`, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  /// A critically damped spring that never overshoots. A step of 0 changes nothing.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime);

  /// Halves go to the even neighbour.
  static float Round(float value) { return std::nearbyint(value); }
  /// Cuts toward zero, saturates at the ends of the range and gives 0 for NaN, where a cast would be undefined.
  static constexpr int ToInt(double value) {
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return value == value ? static_cast<int>(value) : 0;
  }
  static int RoundToInt(float value) { return ToInt(Round(value)); }
  static int FloorToInt(float value) { return ToInt(std::floor(value)); }
  static int CeilToInt(float value) { return ToInt(std::ceil(value)); }

  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  /// The smallest power of two that is not below `value`, within 1..2^30.
  static int NextPowerOfTwo(int value);

  /// Smooth, repeatable noise in 0..1; 0.5 at whole coordinates.
  static float PerlinNoise(float x, float y);
};

}  // namespace Engine
