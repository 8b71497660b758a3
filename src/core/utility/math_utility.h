#pragma once

#include <cstdint>

#include "base/math/color.h"
#include "base/math/geometry.h"

namespace Engine {
class Camera;
}

/// Maths that the render and logic layers share.
class MathUtility {
 public:
  /// `a` is the lowest byte.
  static constexpr uint32_t MakeFourCC(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return a | b << 8 | c << 16 | uint32_t{d} << 24;
  }
  /// `current`, moved by a full turn if that brings it within half a turn of `old`.
  static float AngleDistance(float current, float old);
  /// Each component snapped down to a multiple of `align`.
  static Vector3 AlignVector(const Vector3& vector, float align);
  /// From 0..1 units.
  static Rect ConvertToPixels(const Rect& rect, int width, int height, bool round);
  /// How large something there looks, against 1 for ten units in front of the camera.
  static float GetProjectScale(const Engine::Camera& camera, const Vector3& position);

  /// Bits 0, 1 and 2 of the index pick the upper x, y and z. Zero for an index outside 0..7.
  static Vector3 GetBoundsVertex(const Bounds& box, int index);
  /// Edges 0..3 go round the face of the lowest z, 4..7 round the opposite one, and 8..11 join them. Zero otherwise.
  static void GetBoundsEdge(int index, const Bounds& box, OUT Vector3& from, OUT Vector3& to);
  /// The box around the transformed box.
  static Bounds MultiplyBounds(const Bounds& box, const Matrix4x4& matrix);

  static Vector3 RotateVector(const Quaternion& rotation, const Vector3& vector) { return rotation * vector; }
  /// Where +z points after the rotation.
  static Vector3 EulerAngleToDirection(const Vector3& angles);
  static void MatrixRotation(OUT Matrix4x4& matrix, const Vector3& angles);
  /// Keeps the matrix's translation.
  static void MatrixRotationAxis(Matrix4x4& matrix, const Vector3& axis, float radians);
  /// `vector` as a row times the matrix, whose bottom row is then the translation.
  static Vector3 TransformPlane(const Matrix4x4& matrix, const Vector3& vector);
  /// Two axes at right angles to a unit vector and to each other.
  static void FindBestAxisVectors(const Vector3& normal, OUT Vector3& axis1, OUT Vector3& axis2);

  static bool CompareColor(const Color32& a, const Color32& b) { return a == b; }
  static Color32 MultiplyColor(const Color32& a, const Color32& b);
  /// Always opaque.
  static Color32 ColorToGray(const Color32& color);
  /// Each byte from that of `a` up to, but without, that of `b`.
  static Color32 Color32Range(const Color32& a, const Color32& b);
  /// To and from 0xAARRGGBB.
  static uint32_t Color32ToUnit(const Color32& color) { return MakeFourCC(color.b, color.g, color.r, color.a); }
  static Color UintToColor(uint32_t argb);
};
