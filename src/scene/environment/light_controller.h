#pragma once

#include "base/math/gradient.h"
#include "engine/render/texture/cubemap.h"
#include "engine/render/texture/texture_2d.h"
#include "scene/environment/fog_controller.h"

/// Turns the hour of the day into the sun's direction and colour, the ambient and reflection strength and, with a day
/// and a night fog setting, a blend of the two that it publishes itself. Nothing here advances the hour.
///
/// Fog volumes change the live fog controller. While they hold the scene, they own what they change: the sun's colour
/// and intensity, the ambient intensity, "_GlobalLightSetting" and the fog, which the live controller then publishes
/// alone, with all else it does. A scene with a blend and volumes gives the volumes a fog controller of their own,
/// made after the day's and the night's. It always runs, and is kept at the hour's look while no volume holds, so that
/// a volume starts from and returns to that.
class LightController final : public Engine::Component {
 public:
  /// The first that is on.
  static inline Weak<LightController> instance;

  PROPERTY float Timeline01() const { return Timeline / 24.f; }
  /// The sun's height, squeezed: about 0.74 on the horizon, below 0 once it is well under.
  PROPERTY float uMuS() const;
  PROPERTY float DayTime() const;
  PROPERTY float NightTime() const;
  /// 0 while the sun is up, rising to 1 once it is down.
  PROPERTY float NightBlendTime() const;
  /// Peaks when the sun is on the horizon.
  PROPERTY float SunsetTime() const;

  /// Gives each scene lightmap the shadow mask of the same index, where there is one.
  void OnInitialized();

  /// The hour, 0..24.
  STORED float Timeline = 24.f;
  STORED std::vector<Ref<Engine::Texture2D>> shadows;
  /// The sun's yaw, and the moon's.
  STORED float Longitude = 69.72f;
  Vector3 euler;
  /// Towards the sun.
  Vector3 SunDir;
  STORED float LihgtIntensity = 1.75f;
  /// Over the day, 0..1.
  STORED Engine::Gradient sunGradient;
  STORED Ref<Engine::Light> Sun;
  STORED float AmbientDay = 1.f;
  STORED float AmbientNight = 0.5f;
  STORED float ReflectionDay = 0.4f;
  STORED float ReflectionNight = 0.3f;
  STORED Ref<Engine::Cubemap> reflectionCube;
  STORED Ref<FogController> fogDay;
  STORED Ref<FogController> fogNight;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  /// True while fog volumes hold the scene.
  static bool HeldByVolumes();
  void TurnSun(bool held);
  void LightScene(bool held);
  void BlendFog(bool held);
  /// The day's and the night's fog blended by `t`, without a second light.
  FogLook DayAndNight(float t) const;
  /// The live fog controller when it is neither the day's nor the night's.
  Ref<FogController> VolumesFog() const;
};
