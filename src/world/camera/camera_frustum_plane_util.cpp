/*
 * Tests points and spheres against the six side planes of a camera's view. The position queries
 * refill one shared plane list from the main camera at each call and then run the static test on
 * it, so the list holds only the latest query's planes.
 */
#include "world/camera/camera_frustum_plane_util.h"

#include <algorithm>

#include "engine/render/camera/camera.h"

using namespace Engine;

namespace {

constexpr int kSides = 6;

// The check comes first because taking six elements from a shorter span is undefined.
std::span<Plane> SidesOf(const Ref<CameraFrustumPlaneUtil::Planes>& planes) {
  CheckRange(0, kSides, planes->Count());
  return std::span(planes->items()).first(kSides);
}

}  // namespace

CameraFrustumPlaneUtil::CameraFrustumPlaneUtil() { Init(); }

void CameraFrustumPlaneUtil::Init() { m_CameraPlanes = New<Planes>(std::vector<Plane>(kSides)); }

void CameraFrustumPlaneUtil::CalculateFrustumPlanes(const Camera& camera, const Ref<Planes>& planes) {
  const Frustum frustum = camera.frustum();
  std::ranges::copy(frustum.planes, SidesOf(planes).begin());
}

bool CameraFrustumPlaneUtil::isBoundingSphereInFrustum(const Ref<Planes>& planes, float x, float y, float z,
                                                       float fRadius) {
  // Distances are positive on the inner side. With radius 2, a centre at -1.5 still reaches in,
  // but one at -2 only touches and counts as outside.
  return std::ranges::none_of(SidesOf(planes), [&](const Plane& side) {
    return side.GetDistanceToPoint({x, y, z}) <= -fRadius;
  });
}

// A point is a sphere of radius 0, so one lying exactly on a side is not visible.
bool CameraFrustumPlaneUtil::IsPosVisable(const Vector3& pos) { return isSphereVisable(pos, 0.f); }

bool CameraFrustumPlaneUtil::isSphereVisable(const Vector3& pos, float radius) {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return false;
  CalculateFrustumPlanes(*camera, m_CameraPlanes);
  return isBoundingSphereInFrustum(m_CameraPlanes, pos.x, pos.y, pos.z, radius);
}
