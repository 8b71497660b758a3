#pragma once

#include "engine/render/camera/camera.h"
#include "engine/render/material/material.h"
#include "engine/render/texture/render_texture.h"
#include "engine/scene/component.h"

namespace TOcean {
class TideProjectedGrid;
}

/// What ripple renderers share: the trail and wave maps, the camera that draws the trail, and a step timer that runs
/// the simulation about thirty times a second whatever the frame rate.
class WaveRenderer : public Engine::Component {
 public:
  static inline Ref<Engine::RenderTexture> trailmap;
  static inline Ref<Engine::RenderTexture> wavemap;
  static inline Weak<Engine::Camera> trailCamera;

  /// One step of the simulation.
  virtual void PhysicsUpdate();

  STORED Ref<Engine::Shader> shader;
  /// Draws objects into the trail map in place of their own shaders.
  STORED Ref<Engine::Shader> shaderWriter;
  STORED Ref<Engine::Node> trailer;
  Ref<Engine::Material> matWave;
  /// Metres of water that the wave map covers.
  STORED float worldsize = 50.f;
  Vector3 prevPos;
  float time = 0.f;

  /// The shortest game time between two steps.
  static constexpr float kStepTime = 0.033f;

 protected:
  void OnLateUpdate() override;
};

/// Ripples around a moving object on the water: the trail camera draws from above what touches the water into the
/// trail map, and a damped wave equation on a map centred on the object, and moving with it, spreads them out.
class WaterWaveRenderer final : public WaveRenderer {
 public:
  /// The one made or switched on last.
  static inline Weak<WaterWaveRenderer> instance;
  /// Wave speed, brought within what the grid can carry at each step.
  static inline float c = 1.f;
  static constexpr int kMapSize = 512;

  /// Clears the wave map, when there is one.
  void ForceClear();
  /// Clears `dest` and draws one pass over all of it.
  static void ComputeBlit(const Ref<Engine::RenderTexture>& dest, const Ref<Engine::Material>& material, int pass);
  static void Blit(const Ref<Engine::Texture>& src, const Ref<Engine::RenderTexture>& dst,
                   const Ref<Engine::Material>& material);
  static void Blit(const Ref<Engine::Texture>& src, const Ref<Engine::RenderTexture>& dst,
                   const Ref<Engine::Material>& material, int pass);
  void PhysicsUpdate() override;
  /// Whether ripples are being drawn now, for the water shader.
  static bool IsRunning();

  /// The weights of the damped wave equation for a map of `n` texels over `worldSize` metres, with the speed clamped
  /// and stored back.
  NATIVE Vector4 WaveParameters(int n, float worldSize) const;
  /// How strongly the trail is pressed into the water this step.
  NATIVE float Injection(float movedSquared);

  bool useRenderType = false;
  STORED float stopWhenStay = 0.5f;
  STORED Ref<Engine::Material> matWater;
  Weak<TOcean::TideProjectedGrid> pg;
  STORED float t = 0.02f;
  STORED float mu = 0.1f;
  STORED float intensity = 1.f;
  STORED float height = 1.f;
  STORED float intervalTimeMax = 0.2f;
  STORED float fade = 10.f;
  STORED float decay = 0.995f;
  float pluseTime = 0.f;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  void FindTrailCamera();
  static void MakeMaps();
  void RenderTrail(const Engine::Camera& main, float half);
};
