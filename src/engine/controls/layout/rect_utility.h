#pragma once

#include "engine/controls/layout/rect_transform.h"

namespace Engine {

class Camera;

/// Between the screen and rectangles. Screen points are pixels from the bottom left; no camera means the overlay.
class RectTransformUtility {
 public:
  RectTransformUtility() = delete;

  /// Where the point falls on the rectangle's plane. False, with zero, when the plane is seen edge-on or from beyond.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Ref<Camera>& camera, OUT Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Ref<Camera>& camera, OUT Vector2& localPoint);
  /// Edges count as inside. A rectangle that is scaled to nothing contains nothing.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Ref<Camera>& camera = nullptr);
  static Vector2 WorldToScreenPoint(const Ref<Camera>& camera, const Vector3& worldPoint);

  /// The box around the rectangles of `child` and its active descendants, in the space of `root`.
  static Bounds CalculateRelativeBounds(const Node& root, const Node& child);
  /// The same for one rectangle alone.
  static Bounds CalculateRectBounds(const Node& root, const RectTransform& rect);
};

}  // namespace Engine
