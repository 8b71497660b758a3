/*
 * Draws random numbers, points and rotations from a 64-bit counter whose value is scrambled at
 * each step. Every draw comes down to `NextBits`, so the number and order of calls decide what
 * follows. The static functions forward to one generator per thread, and seeding or restoring it
 * leaves other threads alone.
 */
#include "base/math/random.h"

#include <random>

namespace Engine {
namespace {

RandomState& ThreadState() {
  // Built on a thread's first use.
  thread_local RandomState state(static_cast<int>(std::random_device()()));
  return state;
}

Vector2 OnCircle(float turns, float radius) {
  return Vector2(std::cos(turns * 2.f * Math::Pi), std::sin(turns * 2.f * Math::Pi)) * radius;
}

}  // namespace

uint32_t RandomState::NextBits() {
  // SplitMix64: any seed is a good one, neighbouring seeds included.
  uint64_t bits = m_state += 0x9e3779b97f4a7c15;
  // Each step can be undone, so different counters stay different until the upper half is taken.
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return static_cast<uint32_t>((bits ^ (bits >> 31)) >> 32);
}

// 24 bits fit a float exactly; dividing by the largest of them makes 1 reachable.
float RandomState::Value() { return static_cast<float>(NextBits() >> 8) / 16777215.f; }

float RandomState::Range(float min, float max) { return Math::LerpUnclamped(min, max, Value()); }

int RandomState::Range(int min, int max) {
  const int64_t span = int64_t{max} - min;
  // Scales 32 random bits down to 0..|span|-1 without a division. `Range(5, 2)` has span -3, so it
  // gives 5, 4 or 3. 64 bits are needed because the span can exceed an int.
  const auto steps = static_cast<int64_t>(uint64_t{NextBits()} * static_cast<uint64_t>(std::abs(span)) >> 32);
  return static_cast<int>(span < 0 ? min - steps : min + steps);
}

Vector2 RandomState::InsideUnitCircle() {
  // Area grows with the square of the radius; the root spreads points evenly, with a quarter of
  // them inside radius 0.5.
  const float radius = std::sqrt(Value());
  return OnCircle(Value(), radius);
}

Vector3 RandomState::InsideUnitSphere() {
  // Volume grows with the cube, hence the cube root.
  const float radius = std::cbrt(Value());
  return OnUnitSphere() * radius;
}

Vector3 RandomState::OnUnitSphere() {
  // Slices of equal height have equal area on a sphere, so an even z gives even cover. At z = 0.6
  // the ring has radius 0.8.
  const float z = Range(-1.f, 1.f);
  const Vector2 ring = OnCircle(Value(), std::sqrt(1.f - z * z));
  return {ring.x, ring.y, z};
}

Quaternion RandomState::Rotation() {
  // Splits the squared length 1 between two circles, so the result is already a unit quaternion.
  const float share = Value();
  const Vector2 first = OnCircle(Value(), std::sqrt(share));
  const Vector2 second = OnCircle(Value(), std::sqrt(1.f - share));
  return {first.x, first.y, second.x, second.y};
}

void Random::InitState(int seed) { ThreadState() = RandomState(seed); }
RandomState Random::state() { return ThreadState(); }
void Random::set_state(const RandomState& value) { ThreadState() = value; }
float Random::value() { return ThreadState().Value(); }
float Random::Range(float min, float max) { return ThreadState().Range(min, max); }
int Random::Range(int min, int max) { return ThreadState().Range(min, max); }
Vector2 Random::insideUnitCircle() { return ThreadState().InsideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return ThreadState().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return ThreadState().OnUnitSphere(); }
Quaternion Random::rotation() { return ThreadState().Rotation(); }

}  // namespace Engine
