#pragma once

#include "scene/environment/area_fog_change.h"

/// Holds the scene's fog and character lighting and publishes them every frame, as the render settings' fog and as
/// global shader values. It also keeps the fog volumes that are applied, and the look the scene had before the first.
class FogController final : public Engine::Component, public FogLook {
 public:
  /// The change mode of the volume entered last: true for blended. All volumes share it.
  static inline bool HasChangeState = false;
  /// The controller made last. It is never cleared, and reads as none once destroyed.
  static inline Weak<FogController> instance;

  /// The first volume applied records the usual look.
  void AddAreaFogChangeList(const Ref<AreaFogChange>& afc);
  /// The last volume removed gets the usual look that the first recorded.
  void RemoveAreaFogChangeList(const Ref<AreaFogChange>& afc);
  int GetAreaFogChangeListCount() const;
  /// True while a volume is applied, or the last one left is still on its way back.
  NATIVE bool Held() const;
  NATIVE bool Contains(const AreaFogChange& afc) const;

  /// The second light's look, as the character shaders get it.
  struct SecondLight {
    Vector3 forward;
    Color color;
  };

  // What the controller publishes, also for a look that the day and night blend made.
  /// Linear fog, "SkyColor", "ScatterColor" and "FogInfo".
  NATIVE static void PublishFog(const FogLook& look);
  /// The fog light's direction: the angles' forward, drawn towards the sun by the weight in `direction.z`.
  NATIVE static void PublishFogLight(const Vector3& direction, const Ref<Engine::Light>& sun);
  /// Without a light the shaders' second light is off.
  NATIVE static void PublishSecondLight(const std::optional<SecondLight>& light);
  /// "CameraLightColor" and "_ShadowColor".
  NATIVE static void PublishShading(const FogLook& look);
  /// Writes the globals that a switched-off controller leaves.
  static void ResetGlobals();
  /// "SkyColor" is published this much brighter.
  static constexpr float kSkyBoost = 4.594f;

  bool forceAmbient = false;
  std::vector<Weak<AreaFogChange>> areaFogChangeList;
  std::optional<AreaFogChange::FogAttribute> firstFogAttribute;
  std::optional<AreaFogChange::LightAttribute> firstLightAttribute;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

  void RaiseAmbient();
  void PruneList();

  /// Volumes left while another was applied: their extras stay until the scene goes back.
  std::vector<Weak<AreaFogChange>> m_leftWhileHeld;
  /// The last volume left, whose return may still run.
  Weak<AreaFogChange> m_goingBack;
};
