#pragma once

#include <optional>

#include "base/delegate.h"
#include "base/math/geometry.h"
#include "core/core_singleton.h"

namespace Engine {
class Camera;
class Material;
class Node;
class Projector;
class RenderTexture;
}  // namespace Engine

/// The local player's shadow. A camera draws the player from the light's side, and a projector on the same node throws
/// that silhouette on the floor. The node follows `target`, and survives scene changes.
class ShadowProjectorController final : public CoreSingleton<ShadowProjectorController> {
 public:
  using GetSceneCreatureBounds = Delegate<Bounds()>;
  /// When it is set, the node is moved each frame to have those bounds in front of it.
  static inline GetSceneCreatureBounds m_getSceneCreatureBounds;

  /// Builds everything, switched off; only the first call of a run counts. The masks are of the casters, and of what is
  /// spared.
  void init(int cameraCullingMask, int projectorIgnoreLayers);
  /// A new direction turns the node at once, but moves it only when the target moves.
  void SetData(const Vector3& angles, float shadowfactor, float bulerWidth);
  void LateUpdate();

  PROPERTY bool IsActive() const { return m_isActive; }
  void set_IsActive(bool active);
  /// It is given "_ShadowTex" and "_shadowfactor", as the shader "Shadow/Projector" wants. Without one nothing shows.
  PROPERTY const Ref<Engine::Material>& projectMaterial() const { return m_projectMaterial; }
  void set_projectMaterial(const Ref<Engine::Material>& material);
  PROPERTY float farClipPlane() const { return _farClipPlane; }
  void set_farClipPlane(float value);
  PROPERTY float orthographicSize() const { return _orthographicSize; }
  void set_orthographicSize(float value);

  PROPERTY const Ref<Engine::Node>& go() const { return m_go; }
  PROPERTY const Ref<Engine::Projector>& projector() const { return m_projector; }
  PROPERTY const Ref<Engine::Camera>& lightCamera() const { return m_lightCamera; }

  Weak<Engine::Node> target;
  Vector3 offset{0.f, 2.7f, 0.f};

 private:
  void ApplyLens();
  void ApplyMaterial();
  void RefreshLightCamera(const Bounds& bounds);

  Ref<Engine::Node> m_go;
  Ref<Engine::Projector> m_projector;
  Ref<Engine::Camera> m_lightCamera;
  Ref<Engine::RenderTexture> m_shadowTex;
  Ref<Engine::Material> m_projectMaterial;
  float _farClipPlane = 5.f;
  float _orthographicSize = 3.f;
  float m_shadowfactor = 0.f;
  std::optional<Vector3> _lastPos;
  bool m_isActive = false;
};
