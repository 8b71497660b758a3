#pragma once

#include "base/list.h"
#include "base/math/geometry.h"
#include "core/core_singleton.h"

namespace Engine {
class Camera;
}

/// Whether a point or a sphere is in the main camera's view. Touching a side from without is not enough, and without a
/// main camera nothing is.
class CameraFrustumPlaneUtil final : public CoreSingleton<CameraFrustumPlaneUtil> {
 public:
  using Planes = List<Engine::Plane>;

  /// Fills the first six: left, right, bottom, top, near, far. Both throw for a shorter list.
  static void CalculateFrustumPlanes(const Engine::Camera& camera, const Ref<Planes>& planes);
  static bool isBoundingSphereInFrustum(const Ref<Planes>& planes, float x, float y, float z, float fRadius);

  /// Makes the list of planes; the instance starts with it made.
  void Init();
  bool IsPosVisable(const Vector3& pos);
  bool isSphereVisable(const Vector3& pos, float radius);

  Ref<Planes> m_CameraPlanes;

 private:
  friend CoreSingleton;
  CameraFrustumPlaneUtil();
};
