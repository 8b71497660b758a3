#pragma once

#include <unordered_map>

#include "base/math/matrix.h"
#include "engine/render/camera/render_hooks.h"
#include "engine/render/texture/render_texture.h"
#include "engine/scene/layers.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

/// Makes the renderer beside it a flat mirror: for each camera about to draw it, renders the scene reflected in its
/// plane into a texture and gives that to the renderer's materials as "_Ref". One hidden camera per viewing camera does
/// the reflecting. While any mirror renders, no other mirror does, so mirrors do not show in each other.
class CreateMirrorRenderTexture final : public Engine::RendererHook {
 public:
  /// Side of the square reflection texture.
  STORED int reflectTexSize = 256;
  /// What the reflection shows; never the water.
  STORED int reflectLayers = Engine::Layers::EveryMask;
  /// From the node's position to the mirror's plane.
  STORED Vector3 planeOffset;
  /// In world space; a zero normal gives no usable reflection, and fails nothing.
  STORED Vector3 planeNormal{0.f, 1.f, 0.f};

  PROPERTY const Ref<Engine::RenderTexture>& reflectTexture() const { return _reflectTexture; }
  PROPERTY int reflectionCameraCount() const { return static_cast<int>(_HashtableReflectCameras.size()); }

  /// The matrix that mirrors points in the plane through `point` with unit normal `normal`.
  static Matrix4x4 ReflectionMatrix(const Vector3& normal, const Vector3& point);
  /// `projection` with its near plane moved onto `clipPlane` (normal and distance, in camera space).
  static Matrix4x4 ObliqueProjection(const Matrix4x4& projection, const Vector4& clipPlane);

 private:
  struct ReflectionCamera {
    Weak<Engine::Camera> viewer;
    Ref<Engine::Camera> camera;
  };

  void OnCreate() override;
  void OnWillRenderObject() override;
  void OnDisable() override;

  void RenderReflection(Engine::Camera& viewer, Engine::Renderer& renderer);
  void UpdateTexture();
  Engine::Camera& ReflectionCameraFor(Engine::Camera& viewer);
  static void CopyLens(const Engine::Camera& from, Engine::Camera& to);
  void ForgetGoneViewers();

  static inline bool _isRendering = false;
  static inline Engine::RenderTextureFormat rtf = Engine::RenderTextureFormat::ARGB32;

  Ref<Engine::RenderTexture> _reflectTexture;
  int _oldReflectTexSize = 0;
  /// By the viewing camera's instance id.
  std::unordered_map<int64_t, ReflectionCamera> _HashtableReflectCameras;
};
