/*
 * Converts between pointer positions, shares from 0 to 1 and anchors, for either axis and either
 * way of growing. ShareAt and PointAt are inverses only when given the same handleLength, so a
 * caller has to keep to one length for a whole press and drag.
 */
#include "engine/controls/selection/internal/travel.h"

#include "engine/controls/layout/rect_utility.h"

namespace Engine {

void Travel::Span(RectTransform& rect, float from, float to) const {
  Vector2 min = Vector2::zero, max = Vector2::one;
  // Reversing swaps the two ends as well as flipping them, so min stays below max: 0.2 to 0.5
  // becomes 0.5 to 0.8.
  min[axis()] = isReversed() ? 1.f - to : from;
  max[axis()] = isReversed() ? 1.f - from : to;
  rect.set_anchorMin(min);
  rect.set_anchorMax(max);
}

float Travel::ShareAt(const RectTransform& area, const Vector2& localPoint, float handleLength) const {
  const Rect bounds = area.rect();
  // The handle's middle stays half a handle away from both ends. In an area 200 long, a handle of
  // 40 leaves 160, so a point 100 in gives (100 - 20) / 160 = 0.5.
  const float room = bounds.size()[axis()] - handleLength;
  // A handle as long as its area leaves nothing to divide by; the share is then 0 in both
  // directions.
  if (room <= 0.f) return 0.f;
  const float share = Math::Clamp01((localPoint[axis()] - bounds.position()[axis()] - handleLength * 0.5f) / room);
  return isReversed() ? 1.f - share : share;
}

float Travel::PointAt(const RectTransform& area, float share, float handleLength) const {
  const Rect bounds = area.rect();
  const float along = isReversed() ? 1.f - share : share;
  return bounds.position()[axis()] + handleLength * 0.5f + along * (bounds.size()[axis()] - handleLength);
}

Vector2 Travel::GrabOffset(const RectTransform& area, const Vector2& localPoint, float share,
                           float handleLength) const {
  Vector2 offset;
  offset[axis()] = localPoint[axis()] - PointAt(area, share, handleLength);
  return offset;
}

bool Travel::LocalPointer(const RectTransform& rect, const PointerEventData& data, Vector2& localPoint) {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, data.position, data.pressEventCamera,
                                                                  localPoint);
}

bool Travel::Contains(const RectTransform& rect, const PointerEventData& data) {
  return RectTransformUtility::RectangleContainsScreenPoint(rect, data.position, data.pressEventCamera);
}

}  // namespace Engine
