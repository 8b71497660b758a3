#pragma once

#include <array>
#include <vector>

#include "base/math/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class ParticleSystem;
class Renderer;
}  // namespace Engine

/// Switches off the renderers and particle systems of its node and children while the node is far from the main
/// camera or out of its view. Each object tests only one frame in `m_FrameInterval`, at its own random offset, so that
/// many of them spread the work over frames.
class DynamicObjectCull final : public Engine::Component {
 public:
  /// The order of the planes in a plane array.
  enum class EPlaneType { Left = 0, Right = 1, Bottom = 2, Top = 3, Near = 4, Far = 5 };
  using Planes = std::array<Engine::Plane, 6>;

  /// Switches everything collected on or off; nothing happens when the state is already that.
  void SetEnable(bool enable);
  /// Whether the sphere around the node is near enough to the main camera and inside its view. False without one.
  bool IsVisable();

  /// The six planes of a camera's view, facing inward, in `EPlaneType` order.
  NATIVE static void CalculateFrustumPlanes(const Engine::Camera& camera, Planes& planes);
  /// A sphere that lies its radius or more behind one plane is outside.
  NATIVE static bool isBoundingSphereInFrustum(const Planes& planes, float x, float y, float z, float radius);
  /// Makes a plane of a, b, c and d, scaled so that (a, b, c) has unit length.
  NATIVE static void CalcPlane(Engine::Plane& plane, float a, float b, float c, float d);

  PROPERTY bool IsRenderVisable() const { return m_IsRenderVisable; }
  PROPERTY bool isEnable() const { return m_IsEnable; }

  STORED float ShowDistance = 50.f;
  /// Where the sphere is: set at creation, and kept for a static node.
  STORED Vector3 SphereCenter;
  STORED float SphereRadius = 1.f;
  /// Frames between two tests; below 1 counts as 1.
  STORED int m_FrameInterval = 10;

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Planes m_CameraPlanes;
  bool m_IsRenderVisable = false;
  int m_FrameOffset = 0;
  bool m_IsEnable = true;
  std::vector<Ref<Engine::Renderer>> rs;
  std::vector<Ref<Engine::ParticleSystem>> pss;
};
