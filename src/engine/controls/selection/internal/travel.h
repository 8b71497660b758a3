#pragma once

#include "engine/controls/events/ui_event.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/controls/selection/slide_direction.h"

namespace Engine {

/// The way a handle moves through its parent, the travel area, for one direction. Shares are of the area's length, 0
/// at the start of the direction.
class Travel {
 public:
  explicit Travel(SlideDirection direction) : m_direction(direction) {}

  /// 0 for x, 1 for y.
  int axis() const {
    return m_direction == SlideDirection::LeftToRight || m_direction == SlideDirection::RightToLeft ? 0 : 1;
  }
  bool isReversed() const {
    return m_direction == SlideDirection::RightToLeft || m_direction == SlideDirection::TopToBottom;
  }

  /// Anchors `rect` from share `from` to share `to` along the axis and across the whole area.
  void Span(RectTransform& rect, float from, float to) const;
  /// The share at a point of the area's own space, clamped to 0..1. 0 when the area has no length.
  float ShareAt(const RectTransform& area, const Vector2& localPoint, float handleLength = 0.f) const;
  /// The other way: where along the axis, in the area's own space, a handle that shows the share has its middle.
  float PointAt(const RectTransform& area, float share, float handleLength = 0.f) const;
  /// From there to the pointer, along the axis alone: where the pointer took the handle.
  Vector2 GrabOffset(const RectTransform& area, const Vector2& localPoint, float share, float handleLength = 0.f) const;

  /// Where the pointer is in the space of `rect`. False when its plane is seen edge-on.
  static bool LocalPointer(const RectTransform& rect, const PointerEventData& data, Vector2& localPoint);
  /// Whether the pointer is inside `rect`.
  static bool Contains(const RectTransform& rect, const PointerEventData& data);

 private:
  SlideDirection m_direction;
};

}  // namespace Engine
