#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"

namespace Engine {

/// A transform of column vectors: `a * b` applies `b` first. The identity by default.
struct Matrix4x4 {
  /// Column by column, as GL wants it: row r of column c is `m[c * 4 + r]`.
  NATIVE float m[16] = {1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};

  constexpr Matrix4x4() = default;
  /// From its four columns.
  constexpr Matrix4x4(const Vector4& a, const Vector4& b, const Vector4& c, const Vector4& d)
      : m{a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, c.x, c.y, c.z, c.w, d.x, d.y, d.z, d.w} {}

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  /// Unchecked access.
  NATIVE constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  NATIVE constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  /// These throw when an index is outside 0..3.
  float Get(int row, int column) const;
  void Set(int row, int column, float value);
  Vector4 GetColumn(int index) const;
  void SetColumn(int index, const Vector4& column);
  Vector4 GetRow(int index) const;
  void SetRow(int index, const Vector4& row);

  /// The zero matrix when there is none.
  PROPERTY Matrix4x4 inverse() const;
  PROPERTY Matrix4x4 transpose() const;
  PROPERTY float determinant() const;
  /// The parts of a `TRS` matrix. A mirroring shows as a negative x scale.
  PROPERTY constexpr Vector3 position() const { return {m[12], m[13], m[14]}; }
  PROPERTY Quaternion rotation() const;
  PROPERTY Vector3 lossyScale() const;
  /// Whether it turns shapes inside out.
  PROPERTY constexpr bool isMirroring() const {
    return Vector3::Dot(Vector3::Cross({m[0], m[1], m[2]}, {m[4], m[5], m[6]}), {m[8], m[9], m[10]}) < 0.f;
  }

  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }
  /// For matrices without a projection.
  constexpr Vector3 MultiplyPoint3x4(const Vector3& point) const { return MultiplyVector(point) + position(); }
  /// With the perspective divide; zero where that is undefined.
  constexpr Vector3 MultiplyPoint(const Vector3& point) const {
    const float w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
    return w == 0.f ? Vector3() : MultiplyPoint3x4(point) / w;
  }

  Vector4 operator*(const Vector4& v) const {
    const Lanes product = Combine(v.x, v.y, v.z, v.w);
    return {product[0], product[1], product[2], product[3]};
  }
  Matrix4x4 operator*(const Matrix4x4& other) const {
    const float* n = other.m;
    const Lanes columns[4] = {Combine(n[0], n[1], n[2], n[3]), Combine(n[4], n[5], n[6], n[7]),
                              Combine(n[8], n[9], n[10], n[11]), Combine(n[12], n[13], n[14], n[15])};
    return __builtin_bit_cast(Matrix4x4, columns);
  }
  /// Column by column, with the tolerance of vectors.
  bool operator==(const Matrix4x4& other) const;

  /// Scales, then rotates (by a unit quaternion), then moves.
  static constexpr Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const float x2 = rotation.x * 2.f, y2 = rotation.y * 2.f, z2 = rotation.z * 2.f;
    const float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
    const float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
    const float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
    return {Vector4(Vector3(1.f - (yy + zz), xy + wz, xz - wy) * scale.x),
            Vector4(Vector3(xy - wz, 1.f - (xx + zz), yz + wx) * scale.y),
            Vector4(Vector3(xz + wy, yz - wx, 1.f - (xx + yy)) * scale.z), Vector4(position, 1.f)};
  }
  static constexpr Matrix4x4 Translate(const Vector3& offset) { return TRS(offset, {}, Vector3::one); }
  static constexpr Matrix4x4 Rotate(const Quaternion& rotation) { return TRS({}, rotation, Vector3::one); }
  static constexpr Matrix4x4 Scale(const Vector3& scale) { return TRS({}, {}, scale); }
  /// The pose of something at `from` whose +z points at `to`.
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
  /// Projections look down -z and give clip z in -1..1. The field of view is vertical, in degrees.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

 private:
  using Lanes = float __attribute__((vector_size(16)));

  /// The weighted sum of the columns, four floats at a time.
  Lanes Combine(float a, float b, float c, float d) const {
    return Lanes{m[0], m[1], m[2], m[3]} * a + Lanes{m[4], m[5], m[6], m[7]} * b + Lanes{m[8], m[9], m[10], m[11]} * c +
           Lanes{m[12], m[13], m[14], m[15]} * d;
  }
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

}  // namespace Engine

using Engine::Matrix4x4;
