#pragma once

#include <array>

#include "engine/render/camera/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/render_texture.h"
#include "scene/environment/material_kit_render.h"

namespace TOcean {

class TideProjectedGrid;
class TideReflection;

enum class eFFTResolution { eFFT_TideLow = 64, eFFT_TideMedium = 128 };

/// What lights the water.
struct TideEnvParameters {
  STORED Ref<Engine::Light> sunLight;
};

/// The five shaders of the wave simulation. A missing one is looked up by its name.
struct TideShaderPack {
  STORED Ref<Engine::Shader> spectruml_l;
  STORED Ref<Engine::Shader> fourier_l;
  STORED Ref<Engine::Shader> ispectrum;
  STORED Ref<Engine::Shader> fade;
  STORED Ref<Engine::Shader> blur;
};

/// The ocean of a scene: it owns the materials of the wave simulation that its surfaces run, and sets up each
/// surface's water material before it is drawn. With several, the one made or switched on last rules.
class TideOcean final : public Engine::Component {
 public:
  static inline Weak<TideOcean> instance;
  static inline std::array<Vector2, 4> blurOffsets{};

  /// Becomes the instance when there is none, or with `force`. True when it is the instance.
  bool CheckInstance(bool force);
  void AddPG(const Ref<TideProjectedGrid>& grid);
  void RemovePG(const Ref<TideProjectedGrid>& grid);
  /// The first registered surface; no distance is measured.
  Ref<TideProjectedGrid> FindMainPGrid() const;
  /// Both the first registered surface too.
  Ref<TideProjectedGrid> ClosestPGrid(const Vector3& point) const;
  Ref<TideProjectedGrid> ClosestPGrid(const Ref<Engine::Node>& node) const;
  PROPERTY Ref<TideProjectedGrid> mainPG() const { return mainPGrid.Lock(); }

  /// Feeds the sun to the water material and picks the shader's level by what the device and the ripples allow.
  void UpdateMaterial(const Ref<TideProjectedGrid>& grid, const Ref<Engine::Material>& material);
  /// Before a surface is drawn for the camera now rendering.
  void OnWillRender(const Ref<TideProjectedGrid>& grid, const Ref<Engine::Material>& material);
  /// The larger of the main camera's near plane and its far plane plus `add`.
  float UpdateCameraPlane(const Ref<TideProjectedGrid>& grid, float add) const;

  /// Copies `src` over `dst` through the material, all its passes, or plainly without one.
  static void Blit(const Ref<Engine::Texture>& src, const Ref<Engine::RenderTexture>& dst,
                   const Ref<Engine::Material>& material);
  /// One pass; nothing when the material has no such pass.
  static void Blit(const Ref<Engine::Texture>& src, const Ref<Engine::RenderTexture>& dst,
                   const Ref<Engine::Material>& material, int pass);
  /// Four taps at the corners of a square of half side `spread` + 0.1 texels.
  static void BlurTapCone(const Ref<Engine::Texture>& src, const Ref<Engine::RenderTexture>& dst,
                          const Ref<Engine::Material>& material, float spread);

  /// The main camera while it is on.
  NATIVE static Ref<Engine::Camera> ActiveMainCamera();

  /// Whether the device can run the wave simulation.
  PROPERTY bool supportRT() const { return m_supportRT; }
  NATIVE void OverrideSupportRT(bool value) { m_supportRT = value; }

  STORED TideEnvParameters envParam;
  STORED TideShaderPack shaderPack;
  STORED int depthMask = Engine::Layers::MaskOf(31);
  Ref<Engine::Material> matSpectrum_l;
  Ref<Engine::Material> matFourier_l;
  Ref<Engine::Material> matIspectrum;
  Ref<Engine::Material> matFade;
  Ref<Engine::Material> matBlur;
  /// The planar reflection on the same node, found on demand.
  Weak<TideReflection> reflection;
  Weak<RenderCore::MaterialKitRender> render;
  Weak<TideProjectedGrid> mainPGrid;
  std::vector<Weak<TideProjectedGrid>> projectedgrids;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  Ref<Engine::Material> CreateMaterial(Ref<Engine::Shader>& shader, std::string_view name) const;
  /// Each registered surface that still exists, by index, since a call may change the set.
  template <class F>
  void ForEachGrid(F visit) const;

  bool m_supportRT = false;
};

}  // namespace TOcean
