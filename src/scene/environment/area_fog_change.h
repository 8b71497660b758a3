#pragma once

#include <optional>

#include "base/math/curve.h"
#include "base/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/render/lighting/light.h"
#include "scene/environment/fog_look.h"

class FogController;

/// A trigger volume with an environment of its own: fog, sun, ambient light, a skybox tint, nodes shown only inside and
/// an optional lightning flicker. The hero entering switches the scene over, blended or at once; the fog controller
/// keeps the volumes that are applied, so that only leaving the last one brings the scene back.
///
/// Its own look is that inside; its light fields beyond the second character light are the sun's.
class AreaFogChange final : public Engine::Component, public Engine::ITriggerListener, public FogLook {
 public:
  enum class FOGCHANGEMODE { Transition = 0, WithoutTransition = 1 };

  /// The look of a fog controller, as values.
  struct FogAttribute : FogLook {
    /// The second light as it was when the record was taken, so that a blend that changed the light can come back.
    STORED Color secLightColor = Color::white;
    STORED float secLightIntensity = 1.f;
    STORED Vector3 secLightForward = Vector3::forward;

    /// Both do nothing without a controller.
    void GetFogAttribute(const Ref<::FogController>& controller);
    void SetFogController(const Ref<::FogController>& controller) const;
    /// Takes the second light's look from the light itself.
    void RecordSecondLight();
    /// Every value moves the part `t` of the way to the other's; the second light only when both have one.
    void MoveTowards(const FogAttribute& target, float t);
  };

  /// The sun's look.
  struct LightAttribute {
    STORED float lightIntensity = 1.f;
    STORED Color lightColor = Color(1.f, 1.f, 1.f, 1.f);
    /// World Euler angles, degrees.
    STORED Vector3 lightAngle;

    void GetLightAttribute(const Ref<Engine::Light>& light);
    /// Turns the light only with `changeTrans`.
    void SetLight(const Ref<Engine::Light>& light, bool changeTrans) const;
    void MoveTowards(const LightAttribute& target, float t);
  };

  /// Applies this volume, as the hero entering does.
  void InitFog();
  /// Starts going back, as the hero leaving does.
  void UnInitFog();
  /// Applies the volume with true and leaves it with false. For the scripts.
  void LuaToControlFog(bool enable);
  /// The live fog controller.
  PROPERTY static Ref<::FogController> FogController();
  static void SetSkyboxColor(const Color& color);

  STORED FOGCHANGEMODE changeMode = FOGCHANGEMODE::Transition;
  STORED bool isUseTrigger = true;
  STORED bool isFinishDisable = false;
  STORED float lightIntensity = 1.f;
  STORED Color lightColor = Color(1.f, 1.f, 1.f, 1.f);
  STORED bool changeAngle = false;
  STORED Vector3 lightAngle = Vector3(75.f, 40.f, -20.f);
  STORED Color specialSkyboxColor = Color(0.5f, 0.5f, 0.5f, 1.f);
  STORED Color usualSkyboxColor = Color(1.f, 1.f, 1.f, 0.f);
  /// Nodes shown only inside. Left empty, it takes every active node below at start and switches them off.
  STORED std::vector<Ref<Engine::Node>> gos;
  float currentTime = 0.f;
  FogAttribute usualFog;
  FogAttribute specialFog;
  LightAttribute usualLight;
  LightAttribute specialLight;
  bool usualToSpecial = false;
  bool specialToUsual = false;
  Weak<Engine::Light> mainLight;
  STORED Color specialAmbientLightSky = Color(1.f, 1.f, 1.f, 1.f);
  STORED Color specialAmbientLightEquator = Color(1.f, 1.f, 1.f, 1.f);
  STORED Color specialAmbientLightGround = Color(1.f, 1.f, 1.f, 1.f);
  STORED float specialBakedIntensity = 0.5f;
  STORED float skyIntensity = 1.f;
  STORED float smoothnessAllMat = 0.f;
  Color usualAmbientLightSky = Color(1.f, 1.f, 1.f, 1.f);
  Color usualAmbientLightEquator = Color(1.f, 1.f, 1.f, 1.f);
  Color usualAmbientLightGround = Color(1.f, 1.f, 1.f, 1.f);
  float usualIntensity = 1.f;
  STORED float changeTime = 5.f;
  /// Flickers while inside, after an immediate switch.
  STORED bool lightning = false;
  bool _lightning = false;
  STORED Color lightningColor = Color(0.f, 0.f, 1.f, 1.f);
  STORED Color lightningSkyColor = Color(1.f, 1.f, 1.f, 1.f);
  STORED Engine::AnimationCurve lightningCurve;
  STORED float freq = 1.f;

  /// Stops the flicker and hides the nodes shown inside. The fog controller calls it, when the last volume is left, on
  /// those left while another was applied.
  NATIVE void Withdraw();

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  /// The fog, sun and ambient light that leaving brings back.
  void RecordUsual(const Ref<::FogController>& controller);
  void StepInwards(::FogController& controller);
  void StepOutwards(::FogController& controller);
  /// True when the blend has arrived.
  bool BlendStep(::FogController& controller, const FogAttribute& fog, const LightAttribute& light,
                 const Color& skybox);
  void ToSpecialWithoutTransition(::FogController& controller);
  void ToUsualWithoutTransition(::FogController& controller);
  void RestoreAmbient() const;
  void FinishOutwards();
  void Flicker();
  void ShowNodes(bool shown) const;
  static bool IsHero(const Engine::Collider& other);

  std::optional<FogAttribute> _tempFog;
  std::optional<LightAttribute> _tempLight;
};
