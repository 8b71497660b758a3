/*
 * Defines float vectors of two, three and four components with their arithmetic, comparison and
 * blending. Length, normalising and the tolerant `==` all rest on `Dot` through `sqrMagnitude`,
 * and the compound operators rest on the plain ones, so a change to one of those reaches the rest.
 * A vector too short to have a direction normalises to zero, and callers compare with `zero` to
 * detect that. The static functions leave their arguments alone, except for the velocity that
 * `SmoothDamp` reads and writes back.
 */
#pragma once

#include <cmath>

#include "base/annotations.h"
#include "base/math/scalar.h"

namespace Engine {

/// Vectors closer than this are equal, and one no longer than this normalises to zero.
inline constexpr float kVectorEpsilon = 1e-5f;

// Declared ahead because the conversions refer to types that are defined further down.
struct Vector3;
struct Vector4;

// Two components, both zero by default. Where a function is shared with `Vector3`, it is treated
// as lying in the plane z = 0.
struct Vector2 {
  STORED float x = 0.f;
  STORED float y = 0.f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}
  /// Drops z.
  explicit constexpr Vector2(const Vector3& vector);

  // A class is incomplete inside its own body, so constants of its own type can only be declared
  // here; their values follow the class.
  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;

  // Needs no root, so it is the cheaper choice for comparing lengths, as long as the other side is
  // squared too: (3, 4) gives 25.
  PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
  PROPERTY Vector2 normalized() const {
    const float length = magnitude();
    // (3, 4) becomes (0.6, 0.8). The test comes before the division, so a zero vector gives zero
    // and not NaN.
    return length > kVectorEpsilon ? *this / length : Vector2();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY) { *this = {newX, newY}; }
  /// Exact comparison, where `==` has a tolerance.
  constexpr bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }
  // No range check: 0 is x and any other index reads y.
  NATIVE constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
  // Refers into this vector, so the reference must not outlive it.
  NATIVE constexpr float& operator[](int axis) { return axis == 0 ? x : y; }

  constexpr Vector2 operator+(const Vector2& other) const { return {x + other.x, y + other.y}; }
  constexpr Vector2 operator-(const Vector2& other) const { return {x - other.x, y - other.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
  // A zero divisor is not caught and gives infinities or NaN, as float division does.
  constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  // Compares distance, not components, and C++20 derives `!=` from it. It is not transitive: 0
  // equals 0.8e-5 and that equals 1.6e-5, but 0 does not equal 1.6e-5. From 128 upward
  // neighbouring floats lie further apart than the tolerance, so there just identical values
  // match. A vector with a NaN equals nothing, itself included.
  constexpr bool operator==(const Vector2& other) const {
    return (*this - other).sqrMagnitude() < kVectorEpsilon * kVectorEpsilon;
  }
  // The sum is complete before it is assigned, so `v += v` works.
  NATIVE constexpr Vector2& operator+=(const Vector2& other) { return *this = *this + other; }
  NATIVE constexpr Vector2& operator-=(const Vector2& other) { return *this = *this - other; }
  NATIVE constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
  // The divisor is passed by value, so `v /= v.x` divides both components by the old x: (4, 2)
  // becomes (1, 0.5).
  NATIVE constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }

  // Positive when the vectors point less than 90 degrees apart, 0 at right angles, negative
  // beyond.
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  /// The product of each component.
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  /// `t` is clamped to 0..1.
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Math::Clamp01(t));
  }
  // `t` outside 0..1 continues along the line: from 0 to 10, 1.5 gives 15. At 1 rounding can leave
  // it a little off `b`.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  // With the same inputs as in `Min`, (1, 5) and (3, 2), this gives (3, 5).
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // Stops at `target` when it is within `maxDistance`; a negative distance moves away from it.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
  // Keeps the direction and returns shorter vectors unchanged.
  static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
  /// In degrees, 0..180; 0 when either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to);
  /// See `Math::SmoothDamp`.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  /// Positive when `to` lies anticlockwise of `from`.
  static float SignedAngle(const Vector2& from, const Vector2& to);
};

// Being constexpr, these are ready before any code runs, so other static initialisers may use
// them. Being inline, they are one object shared by every source that includes them.
inline constexpr Vector2 Vector2::zero{0.f, 0.f};
inline constexpr Vector2 Vector2::one{1.f, 1.f};
inline constexpr Vector2 Vector2::up{0.f, 1.f};
inline constexpr Vector2 Vector2::down{0.f, -1.f};
inline constexpr Vector2 Vector2::left{-1.f, 0.f};
inline constexpr Vector2 Vector2::right{1.f, 0.f};

// Lets the factor stand on the left as well.
constexpr Vector2 operator*(float factor, const Vector2& vector) { return vector * factor; }

/// A point or direction in left-handed space: x right, y up, z forward.
struct Vector3 {
  // The order x, y, z is relied on by the braced returns below, which fill the constructor by
  // position.
  STORED float x = 0.f;
  STORED float y = 0.f;
  STORED float z = 0.f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  // z keeps its default of 0.
  constexpr Vector3(float x, float y) : x(x), y(y) {}
  // Explicit, so that a `Vector2` does not turn into a `Vector3` unnoticed in a call or a mixed
  // expression.
  explicit constexpr Vector3(const Vector2& vector) : x(vector.x), y(vector.y) {}
  /// Drops w.
  explicit constexpr Vector3(const Vector4& vector);

  static const Vector3 zero;
  static const Vector3 one;
  static const Vector3 up;
  static const Vector3 down;
  static const Vector3 left;
  static const Vector3 right;
  static const Vector3 forward;
  static const Vector3 back;

  // (1, 2, 2) gives 9, and so a magnitude of 3.
  PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Other code relies on the exact zero returned for short input: `Quaternion::AngleAxis` and
  // `LookRotation` test for it to choose their fallback.
  PROPERTY Vector3 normalized() const {
    const float length = magnitude();
    return length > kVectorEpsilon ? *this / length : Vector3();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY, float newZ) { *this = {newX, newY, newZ}; }
  /// Exact comparison, where `==` has a tolerance.
  constexpr bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
  // 0 is x, 1 is y, and any other index, negative ones included, is z.
  NATIVE constexpr float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }
  NATIVE constexpr float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }

  constexpr Vector3 operator+(const Vector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
  constexpr Vector3 operator-(const Vector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
  // The components count together: (0.8e-5, 0.8e-5, 0) differs from zero, although each component
  // alone is within the tolerance.
  constexpr bool operator==(const Vector3& other) const {
    return (*this - other).sqrMagnitude() < kVectorEpsilon * kVectorEpsilon;
  }
  NATIVE constexpr Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
  NATIVE constexpr Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
  NATIVE constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
  NATIVE constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  /// The product of each component.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// `t` is clamped to 0..1.
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Math::Clamp01(t));
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  // Together with `Max` this gives the two corners of the axis-aligned box around both points. If
  // either component is NaN the comparison is false and that of `b` is taken.
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
  static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
  /// In degrees, 0..180; 0 when either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to);
  /// See `Math::SmoothDamp`.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  // At right angles to both inputs, with length |a| |b| sin(angle), hence zero for parallel ones.
  // Order matters, as swapping the inputs flips the sign: right x up is forward, up x right is
  // back.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Abs(const Vector3& vector) { return {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)}; }
  /// `Angle`, negative when the turn about `axis` is.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  /// The part of `vector` along `direction`, which need not be of unit length; zero when that is zero.
  static Vector3 Project(const Vector3& vector, const Vector3& direction);
  // Subtracts the part along `planeNormal`, which may have any length; a zero normal leaves
  // `vector` as it is.
  static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
  // The normal must have length 1, because its length enters squared: at length 2 the correction
  // would be four times too large. (1, -1, 0) off `up` gives (1, 1, 0).
  static Vector3 Reflect(const Vector3& direction, const Vector3& unitNormal);
  /// Some unit vector at right angles to `direction`; a level one unless `direction` is vertical.
  static Vector3 Perpendicular(const Vector3& direction);
  /// Turns the direction and blends the length; `t` is clamped. Falls back to `Lerp` when either vector is zero.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  /// Falls back to `MoveTowards` by `maxLengthChange` when either vector is zero.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthChange);
};

inline constexpr Vector3 Vector3::zero{0.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::one{1.f, 1.f, 1.f};
inline constexpr Vector3 Vector3::up{0.f, 1.f, 0.f};
inline constexpr Vector3 Vector3::down{0.f, -1.f, 0.f};
inline constexpr Vector3 Vector3::left{-1.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::right{1.f, 0.f, 0.f};
// Forward is +z, the direction that `Quaternion::LookRotation` turns and about which
// `Vector2::SignedAngle` measures.
inline constexpr Vector3 Vector3::forward{0.f, 0.f, 1.f};
inline constexpr Vector3 Vector3::back{0.f, 0.f, -1.f};

constexpr Vector3 operator*(float factor, const Vector3& vector) { return vector * factor; }

// Four plain components. w has no special role here: it counts in length, dot product, equality
// and blending just as the others do.
struct Vector4 {
  STORED float x = 0.f;
  STORED float y = 0.f;
  STORED float z = 0.f;
  STORED float w = 0.f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  // w is 0 unless given, so converting a `Vector3` keeps its length.
  explicit constexpr Vector4(const Vector3& vector, float w = 0.f) : x(vector.x), y(vector.y), z(vector.z), w(w) {}

  static const Vector4 zero;
  static const Vector4 one;

  PROPERTY constexpr float sqrMagnitude() const { return Dot(*this, *this); }
  PROPERTY float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Divides by the length over all four components, w included, and not by w: (0, 0, 3, 4) becomes
  // (0, 0, 0.6, 0.8).
  PROPERTY Vector4 normalized() const {
    const float length = magnitude();
    return length > kVectorEpsilon ? *this / length : Vector4();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY, float newZ, float newW) { *this = {newX, newY, newZ, newW}; }
  /// Exact comparison, where `==` has a tolerance.
  constexpr bool Equals(const Vector4& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
  }
  // Any index other than 0, 1 or 2 is w.
  NATIVE constexpr float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : (axis == 2 ? z : w)); }
  NATIVE constexpr float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : (axis == 2 ? z : w)); }

  constexpr Vector4 operator+(const Vector4& other) const {
    return {x + other.x, y + other.y, z + other.z, w + other.w};
  }
  constexpr Vector4 operator-(const Vector4& other) const {
    return {x - other.x, y - other.y, z - other.z, w - other.w};
  }
  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
  constexpr Vector4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
  // The same absolute tolerance as for the shorter vectors, now over four components, so a
  // difference in w alone makes two vectors unequal.
  constexpr bool operator==(const Vector4& other) const {
    return (*this - other).sqrMagnitude() < kVectorEpsilon * kVectorEpsilon;
  }
  NATIVE constexpr Vector4& operator+=(const Vector4& other) { return *this = *this + other; }
  NATIVE constexpr Vector4& operator-=(const Vector4& other) { return *this = *this - other; }
  NATIVE constexpr Vector4& operator*=(float factor) { return *this = *this * factor; }
  NATIVE constexpr Vector4& operator/=(float divisor) { return *this = *this / divisor; }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  /// The product of each component.
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  /// `t` is clamped to 0..1.
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Math::Clamp01(t));
  }
  // Blends w along with the rest and does not restore the length: halfway between two unit vectors
  // at right angles it is about 0.707.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
};

inline constexpr Vector4 Vector4::zero{0.f, 0.f, 0.f, 0.f};
inline constexpr Vector4 Vector4::one{1.f, 1.f, 1.f, 1.f};

constexpr Vector4 operator*(float factor, const Vector4& vector) { return vector * factor; }

// Defined down here because the bodies read members of the larger type, which must be complete by
// then. Moving them into the classes would not compile.
constexpr Vector2::Vector2(const Vector3& vector) : x(vector.x), y(vector.y) {}
constexpr Vector3::Vector3(const Vector4& vector) : x(vector.x), y(vector.y), z(vector.z) {}

}  // namespace Engine

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
