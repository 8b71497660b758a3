/*
 * Hides an object by distance and by testing a sphere against the camera's view. Creation collects
 * the renderers and particle systems once, so children added later are not switched. On the
 * object's own frames `OnUpdate` tests visibility and passes the result to `SetEnable`, which acts
 * when it has changed.
 */
#include "scene/culling/dynamic_object_cull.h"

#include <algorithm>
#include <cmath>

#include "base/math/random.h"
#include "core/utility/camera_finder.h"
#include "engine/render/camera/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "scene/culling/static_mark.h"

void DynamicObjectCull::OnCreate() {
  // Rounded half to even, so 0 and 10 are half as likely as the offsets between.
  m_FrameOffset = static_cast<int>(std::nearbyint(10.f * Engine::Random::value()));
  SphereCenter = node().position();
  rs = node().GetComponentsInChildren<Engine::Renderer>(true);
  pss = node().GetComponentsInChildren<Engine::ParticleSystem>(true);
}

void DynamicObjectCull::OnUpdate() {
  const int interval = std::max(m_FrameInterval, 1);
  // With interval 10 and offset 3, the test runs on frames 7, 17, 27 and so on.
  if ((Engine::Time::frameCount() + m_FrameOffset) % interval != 0) return;
  // Without a camera the last state stays; `IsVisable` would answer false and hide everything.
  if (!CameraFinder::main()) return;
  m_IsRenderVisable = IsVisable();
  SetEnable(m_IsRenderVisable);
}

bool DynamicObjectCull::IsVisable() {
  const Ref<Engine::Camera> camera = CameraFinder::main();
  if (!camera) return false;
  if (!StaticMark::IsStatic(node())) SphereCenter = node().position();
  // Measured to the centre, without the radius: at a limit of 50, a centre 50.5 away is hidden.
  // This cheap test spares the plane work.
  if (Vector3::Distance(SphereCenter, camera->node().position()) > ShowDistance) return false;
  CalculateFrustumPlanes(*camera, m_CameraPlanes);
  return isBoundingSphereInFrustum(m_CameraPlanes, SphereCenter.x, SphereCenter.y, SphereCenter.z, SphereRadius);
}

void DynamicObjectCull::CalculateFrustumPlanes(const Engine::Camera& camera, Planes& planes) {
  const Matrix4x4 m = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  // A point is inside when each of its clip coordinates lies between -w and w, so each sum or
  // difference with the last row gives one inward plane.
  const Vector4 sides[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) CalcPlane(planes[i], sides[i].x, sides[i].y, sides[i].z, sides[i].w);
}

bool DynamicObjectCull::isBoundingSphereInFrustum(const Planes& planes, float x, float y, float z, float radius) {
  const Vector3 center(x, y, z);
  return std::none_of(planes.begin(), planes.end(), [&](const Engine::Plane& plane) {
    // With radius 1, a centre 0.5 behind a plane still counts as visible, and one 1 behind does
    // not.
    return Vector3::Dot(plane.normal, center) + plane.distance <= -radius;
  });
}

void DynamicObjectCull::CalcPlane(Engine::Plane& plane, float a, float b, float c, float d) {
  const float length = Vector3(a, b, c).magnitude();
  plane.normal = Vector3(a, b, c) / length;
  // Scaled like the normal, so distances compare directly with a radius: (0, 0, 2, 4) gives normal
  // (0, 0, 1) and distance 2.
  plane.distance = d / length;
}

void DynamicObjectCull::SetEnable(bool enable) {
  if (enable == m_IsEnable) return;
  m_IsEnable = enable;
  for (const Ref<Engine::Renderer>& renderer : rs) {
    if (renderer) renderer->set_enabled(enable);
  }
  for (const Ref<Engine::ParticleSystem>& system : pss) {
    if (!system) continue;
    if (enable) {
      system->Play();
    } else {
      system->Stop();
    }
  }
}
