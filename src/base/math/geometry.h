#pragma once

#include <algorithm>

#include "base/math/matrix.h"
#include "base/math/vector.h"

namespace Engine {

/// A half line. The constructor normalises the direction.
struct Ray {
  STORED Vector3 origin;
  STORED Vector3 direction;

  constexpr Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A rectangle, from its corner with the smallest coordinates. Setting an edge keeps the opposite one.
struct Rect {
  STORED float x = 0.f;
  STORED float y = 0.f;
  STORED float width = 0.f;
  STORED float height = 0.f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  static const Rect zero;

  PROPERTY constexpr float xMin() const { return x; }
  PROPERTY constexpr float yMin() const { return y; }
  PROPERTY constexpr float xMax() const { return x + width; }
  PROPERTY constexpr float yMax() const { return y + height; }
  constexpr void set_xMin(float value) { *this = {value, y, xMax() - value, height}; }
  constexpr void set_yMin(float value) { *this = {x, value, width, yMax() - value}; }
  constexpr void set_xMax(float value) { width = value - x; }
  constexpr void set_yMax(float value) { height = value - y; }
  PROPERTY constexpr Vector2 min() const { return {x, y}; }
  PROPERTY constexpr Vector2 max() const { return {xMax(), yMax()}; }
  PROPERTY constexpr Vector2 position() const { return {x, y}; }
  PROPERTY constexpr Vector2 size() const { return {width, height}; }
  PROPERTY constexpr Vector2 center() const { return position() + size() * 0.5f; }
  constexpr void set_position(const Vector2& value) { *this = {value, size()}; }
  constexpr void set_size(const Vector2& value) { *this = {position(), value}; }
  constexpr void set_center(const Vector2& value) { set_position(value - size() * 0.5f); }

  /// The lower edges are inside, the upper ones are not.
  constexpr bool Contains(const Vector2& point) const {
    return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
  }
  /// Touching is not overlapping.
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
  }
  /// What both cover; without area when they do not overlap.
  Rect Intersection(const Rect& other) const;
  /// The least that covers both.
  NATIVE constexpr Rect Union(const Rect& other) const {
    return MinMaxRect(std::min(x, other.x), std::min(y, other.y), std::max(xMax(), other.xMax()),
                      std::max(yMax(), other.yMax()));
  }

  constexpr bool operator==(const Rect& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};

inline constexpr Rect Rect::zero{};

/// A box along the axes.
struct Bounds {
  STORED Vector3 center;
  /// Half the size.
  STORED Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
  static constexpr Bounds MinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, max - min}; }

  PROPERTY constexpr Vector3 size() const { return extents * 2.f; }
  constexpr void set_size(const Vector3& value) { extents = value * 0.5f; }
  PROPERTY constexpr Vector3 min() const { return center - extents; }
  PROPERTY constexpr Vector3 max() const { return center + extents; }

  constexpr void SetMinMax(const Vector3& min, const Vector3& max) { *this = MinMax(min, max); }
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr void Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  /// Grows the size, so each face moves by half the amount.
  constexpr void Expand(float amount) { extents += Vector3::one * (amount * 0.5f); }

  /// The faces count as inside.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  /// The distance is negative when the ray starts inside.
  bool IntersectRay(const Ray& ray, OUT float& distance) const;
  constexpr Vector3 ClosestPoint(const Vector3& point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
  constexpr float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
  /// The box around this one after a transform without projection.
  Bounds Transformed(const Matrix4x4& matrix) const {
    const float* m = matrix.m;
    Bounds result;
    result.center = matrix.MultiplyPoint3x4(center);
    result.extents = Vector3::Abs({m[0], m[1], m[2]}) * extents.x + Vector3::Abs({m[4], m[5], m[6]}) * extents.y +
                     Vector3::Abs({m[8], m[9], m[10]}) * extents.z;
    return result;
  }

  constexpr bool operator==(const Bounds& other) const { return center == other.center && extents == other.extents; }
};

/// The points p with `Dot(normal, p) + distance == 0`. The constructors normalise the normal.
struct Plane {
  STORED Vector3 normal;
  STORED float distance = 0.f;

  constexpr Plane() = default;
  Plane(const Vector3& normal, float distance) : normal(normal.normalized()), distance(distance) {}
  Plane(const Vector3& normal, const Vector3& point)
      : normal(normal.normalized()), distance(-Vector3::Dot(this->normal, point)) {}
  /// Faces the side from which the points run clockwise.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

  /// Positive on the side that the normal points to.
  constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
  constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.f; }
  constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
  }
  /// False when the plane is behind the ray (`enter` is negative) or parallel to it (`enter` is 0).
  bool Raycast(const Ray& ray, OUT float& enter) const;
};

/// What a camera sees, as six planes that face inward: left, right, bottom, top, near, far.
struct Frustum {
  NATIVE Plane planes[6];

  constexpr Frustum() = default;
  /// From projection * view.
  explicit Frustum(const Matrix4x4& worldToClip);

  bool Contains(const Vector3& point) const { return Intersects(Bounds(point, Vector3::zero)); }
  /// Never false for a box that is partly inside; may be true for one just outside a corner.
  bool Intersects(const Bounds& bounds) const {
    for (const Plane& plane : planes) {
      const float reach = Vector3::Dot(Vector3::Abs(plane.normal), bounds.extents);
      if (plane.GetDistanceToPoint(bounds.center) + reach < 0.f) return false;
    }
    return true;
  }
};

}  // namespace Engine

using Engine::Bounds;
using Engine::Ray;
using Engine::Rect;
