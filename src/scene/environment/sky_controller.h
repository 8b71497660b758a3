#pragma once

#include "base/math/gradient.h"
#include "base/math/matrix.h"
#include "engine/render/material/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/scene/component.h"

/// Feeds the sky material from colour gradients over the light controller's hour, and places the moon.
class SkyController final : public Engine::Component {
 public:
  static inline Weak<SkyController> instance;
  /// What the star material draws with, and how many stars the field has.
  static constexpr std::string_view kStarShader = "Skybox/Stars";
  static constexpr int kStarCount = 1500;

  /// Made on first use, and never saved with the scene.
  PROPERTY const Ref<Engine::Material>& starMaterial();
  PROPERTY const Ref<Engine::Mesh>& starsMesh();
  /// The light controller's world-to-local matrix with its node turned towards the moon; the identity without one.
  PROPERTY Matrix4x4 getMoonMatrix();
  PROPERTY float moonCoronaFactor() const;

  /// Does nothing without a light controller.
  void UpdateMaterial();
  /// The half sphere "Hemisphere_Mesh" flattened a little and never culled; none, with a log line, without it.
  Ref<Engine::Mesh> InitSkyDomeMesh() const;

  STORED Engine::Gradient LightColor = DefaultLightColor();
  STORED Engine::Gradient SkyColor = DefaultSkyColor();
  STORED Engine::Gradient GroundColor = DefaultGroundColor();
  STORED Ref<Engine::Material> SkyMaterial;
  STORED float MoonSize = 0.15f;
  /// Degrees.
  STORED float MoonLatitude = 25.f;
  Vector3 euler;
  /// Towards the moon, as of the last moon matrix.
  Vector3 MoonDir;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  static Engine::Gradient DefaultLightColor();
  static Engine::Gradient DefaultSkyColor();
  static Engine::Gradient DefaultGroundColor();

  Ref<Engine::Material> m_starMaterial;
  Ref<Engine::Mesh> _starsMesh;
};
