#pragma once

#include <cstdint>

#include "base/math/quaternion.h"
#include "base/math/vector.h"

namespace Engine {

/// A small generator whose sequence depends on its seed alone, on every platform. A copy continues the same sequence.
struct RandomState {
  RandomState() = default;
  explicit RandomState(int seed) : m_state(static_cast<uint32_t>(seed)) {}

  uint32_t NextBits();
  /// In 0..1, both ends included.
  float Value();
  /// Both ends included.
  float Range(float min, float max);
  /// `max` is left out, unless it equals `min`.
  int Range(int min, int max);
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  Quaternion Rotation();

 private:
  uint64_t m_state = 0;
};

/// The calling thread's own generator, seeded differently in each run until `InitState` is called.
class Random {
 public:
  static void InitState(int seed);
  /// Save and restore it to draw numbers without disturbing the sequence.
  PROPERTY static RandomState state();
  static void set_state(const RandomState& value);

  /// See `RandomState`.
  PROPERTY static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
  PROPERTY static Vector2 insideUnitCircle();
  PROPERTY static Vector3 insideUnitSphere();
  PROPERTY static Vector3 onUnitSphere();
  PROPERTY static Quaternion rotation();
};

}  // namespace Engine
