#pragma once

#include "engine/controls/layout/rect_transform.h"
#include "engine/render/camera/camera.h"

namespace Engine {

/// Through a screen point, from a camera or from in front of the overlay.
inline Ray ScreenRay(const Camera* camera, const Vector2& point) {
  constexpr float kOverlayEye = -10000.f;
  return camera ? camera->ScreenPointToRay(Vector3(point)) : Ray({point.x, point.y, kOverlayEye}, Vector3::forward);
}

/// From either side. The scale along z does not count, since scripts often leave it at 0.
inline bool RayHitsRect(const Ray& ray, const RectTransform& rect) {
  const Matrix4x4& toWorld = rect.node().localToWorld();
  const Rect area = rect.rect();
  const Vector3 across = toWorld.MultiplyVector({area.width, 0.f});
  const Vector3 upward = toWorld.MultiplyVector({0.f, area.height});
  const Vector3 fromCorner = ray.origin - toWorld.MultiplyPoint3x4(Vector3(area.min()));

  const Vector3 normal = Vector3::Cross(ray.direction, upward);
  const float determinant = Vector3::Dot(across, normal);
  if (determinant == 0.f) return false;
  const float u = Vector3::Dot(fromCorner, normal) / determinant;
  const float v = Vector3::Dot(ray.direction, Vector3::Cross(fromCorner, across)) / determinant;
  return u >= 0.f && u <= 1.f && v >= 0.f && v <= 1.f;
}

}  // namespace Engine
