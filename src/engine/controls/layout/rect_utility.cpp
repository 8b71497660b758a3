/*
 * Casts a ray through a screen point onto a rectangle's plane or tests it against the rectangle
 * itself, and puts boxes around rectangles. The local variant builds on the world one and passes
 * on its result. The bounds of a subtree join the boxes that CalculateRectBounds gives for its
 * rectangles.
 */
#include "engine/controls/layout/rect_utility.h"

#include "engine/controls/internal/screen_ray.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Ref<Camera>& camera, Vector3& worldPoint) {
  const Ray ray = ScreenRay(camera.get(), screenPoint);
  float distance = 0.f;
  // The plane has no edges, so a point beside the rectangle hits as well; a drag can thus go on
  // outside it.
  const bool hits = Plane(rect.node().forward(), rect.node().position()).Raycast(ray, distance);
  worldPoint = hits ? ray.GetPoint(distance) : Vector3::zero;
  return hits;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Ref<Camera>& camera, Vector2& localPoint) {
  Vector3 worldPoint;
  const bool hits = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, worldPoint);
  localPoint = hits ? Vector2(rect.node().InverseTransformPoint(worldPoint)) : Vector2::zero;
  return hits;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Ref<Camera>& camera) {
  return RayHitsRect(ScreenRay(camera.get(), screenPoint), rect);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& camera, const Vector3& worldPoint) {
  return Vector2(camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint);
}

Bounds RectTransformUtility::CalculateRelativeBounds(const Node& root, const Node& child) {
  std::optional<Bounds> all;
  for (const Ref<RectTransform>& rect : child.GetComponentsInChildren<RectTransform>()) {
    const Bounds bounds = CalculateRectBounds(root, *rect);
    // The first box starts the union; starting from a default Bounds would bring in a box that
    // belongs to no rectangle.
    all ? all->Encapsulate(bounds) : void(all = bounds);
  }
  return all.value_or(Bounds());
}

Bounds RectTransformUtility::CalculateRectBounds(const Node& root, const RectTransform& rect) {
  const Rect area = rect.rect();
  // The size may be negative: a width of -100 becomes 100 about the same center.
  const Bounds local(Vector3(area.center()), Vector3::Abs(Vector3(area.size())));
  return local.Transformed(root.worldToLocal() * rect.node().localToWorld());
}

}  // namespace Engine
