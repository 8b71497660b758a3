#pragma once

#include <map>
#include <unordered_map>

#include "engine/render/camera/camera.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/render_texture.h"
#include "engine/scene/component.h"

namespace TOcean {

enum class TideClearQuality { low = 1, mid = 2, high = 3 };
/// How far the reflection's resolution is shifted down.
enum class eRWQuality { eRW_High = 0, eRW_Medium = 1, eRW_Low = 2 };

/// Planar reflections for the water surfaces: once a frame for each camera and water height, a shared camera renders
/// the scene mirrored in the water plane and cut off at it, and the water material gets the picture as
/// "_ReflectionTex".
class TideReflection final : public Engine::Component {
 public:
  /// Set to `high` whenever a reflection is made.
  static inline TideClearQuality clearQuality = TideClearQuality::high;
  /// Switched off but while it renders a reflection.
  static inline Weak<Engine::Camera> reflectionCamera;

  /// Before a surface at `waterHeight` is drawn by `current`. The reflection camera's own render reflects nothing.
  void WaterTileBeingRendered(const Ref<Engine::Camera>& current, float waterHeight,
                              const Ref<Engine::Material>& material);
  void WaterTileClear(const Ref<Engine::Material>& material);
  /// None for a camera under 16 pixels either way; a picture made this frame for the same camera and height is reused.
  Ref<Engine::RenderTexture> RenderReflectionFor(const Ref<Engine::Camera>& camera, float waterHeight);
  Ref<Engine::Camera> CreateReflectionCameraFor();
  Ref<Engine::RenderTexture> CreateTextureFor(const Engine::Camera& camera) const;
  /// How many times smaller, as a shift, the picture is than the camera's view.
  int ResolutionShift() const;
  void ClearRenderTexs();

  /// The mirror in `plane` (x, y, z, w), written by rows.
  static void CalculateReflectionMatrix(Matrix4x4& matrix, const Vector4& plane);
  /// The water plane in the camera's space, lifted by `clipPlaneOffset`.
  Vector4 CameraSpacePlane(const Engine::Camera& camera, const Vector3& point, const Vector3& normal, float sideSign,
                           float waterHeight) const;
  /// Moves the near plane onto `clipPlane`, for perspective and orthographic projections alike.
  static Matrix4x4 CalculateObliqueMatrix(const Matrix4x4& projection, const Vector4& clipPlane);

  STORED eRWQuality quality = eRWQuality::eRW_Medium;
  STORED int reflectionMask = Engine::Layers::EveryMask;
  STORED float clipPlaneOffset = 0.07f;
  STORED Ref<Engine::Shader> replacement;
  STORED bool blurEnabled = false;
  STORED float blurSpread = 0.5f;
  STORED bool debug = true;
  /// This frame's pictures by camera id and water height.
  NATIVE std::unordered_map<int64_t, std::map<float, Ref<Engine::RenderTexture>>> dic_RenderTexs;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void PrepareCamera(Engine::Camera& reflection, const Engine::Camera& camera,
                     const Ref<Engine::RenderTexture>& target) const;
  void Blur(const Ref<Engine::RenderTexture>& texture) const;
  void ReleaseTextures();

  bool m_waitingForOcean = false;
};

}  // namespace TOcean
