/*
 * Gives the scene a special fog, sun and skybox while a hero is inside a volume, and brings the
 * usual look back afterwards. Entering and leaving choose a direction by two flags, and `OnUpdate`
 * steps that way, blending over `changeTime` or switching at once. The usual look is recorded from
 * the scene, the special one from the component's own fields. Volumes share the fog controller's
 * list, which decides when the usual look may return, and its `HasChangeState`, which has to match
 * a volume's mode before that volume steps.
 */
#include "scene/environment/area_fog_change.h"

#include <cmath>

#include "engine/render/lighting/render_settings.h"
#include "engine/render/material/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "scene/environment/fog_controller.h"
#include "scene/environment/layer_val.h"

using namespace Engine;

namespace {

/// Every active node below `parent`, at any depth, found before any is switched off.
void CollectActiveBelow(const Node& parent, std::vector<Ref<Node>>& found) {
  for (const Ref<Node>& child : parent.children()) {
    // An inactive child is skipped together with everything below it, so nodes that were hidden on
    // their own account do not enter the list.
    if (!child->activeSelf()) continue;
    found.push_back(child);
    CollectActiveBelow(*child, found);
  }
}

// The share is not clamped here: 0 gives `from`, 1 gives `to`, and 10 towards 20 by 0.25 gives
// 12.5.
template <class T>
T Toward(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

}  // namespace

// The records.

void AreaFogChange::FogAttribute::GetFogAttribute(const Ref<::FogController>& controller) {
  if (!controller) return;
  look() = controller->look();
  RecordSecondLight();
}

void AreaFogChange::FogAttribute::SetFogController(const Ref<::FogController>& controller) const {
  if (!controller) return;
  controller->look() = look();
  if (!secCharacterLight) return;
  secCharacterLight->set_color(secLightColor);
  secCharacterLight->set_intensity(secLightIntensity);
  secCharacterLight->node().set_forward(secLightForward);
}

// Stores the light's values beside the reference to it, so that later changes to the light do not
// alter the record.
void AreaFogChange::FogAttribute::RecordSecondLight() {
  if (!secCharacterLight) return;
  secLightColor = secCharacterLight->color();
  secLightIntensity = secCharacterLight->intensity();
  secLightForward = secCharacterLight->node().forward();
}

void AreaFogChange::FogAttribute::MoveTowards(const FogAttribute& target, float t) {
  fogColor = Toward(fogColor, target.fogColor, t);
  scatterColor = Toward(scatterColor, target.scatterColor, t);
  scatterDirection = Toward(scatterDirection, target.scatterDirection, t);
  scatter = Toward(scatter, target.scatter, t);
  skyColor = Toward(skyColor, target.skyColor, t);
  lit = Toward(lit, target.lit, t);
  attention = Toward(attention, target.attention, t);
  sky = Toward(sky, target.sky, t);
  fogStartDistance = Toward(fogStartDistance, target.fogStartDistance, t);
  fogEndDistance = Toward(fogEndDistance, target.fogEndDistance, t);
  shadowColor = Toward(shadowColor, target.shadowColor, t);
  cameraLightColor = Toward(cameraLightColor, target.cameraLightColor, t);
  if (!secCharacterLight || !target.secCharacterLight) return;
  // Towards the look the target recorded, not the light's present one: the light may be the one this blend changes.
  secLightColor = Toward(secLightColor, target.secLightColor, t);
  secLightIntensity = Toward(secLightIntensity, target.secLightIntensity, t);
  secLightForward = Toward(secLightForward, target.secLightForward, t);
}

void AreaFogChange::LightAttribute::GetLightAttribute(const Ref<Light>& light) {
  if (!light) return;
  lightIntensity = light->intensity();
  lightColor = light->color();
  lightAngle = light->node().eulerAngles();
}

void AreaFogChange::LightAttribute::SetLight(const Ref<Light>& light, bool changeTrans) const {
  if (!light) return;
  light->set_intensity(lightIntensity);
  light->set_color(lightColor);
  if (changeTrans) light->node().set_eulerAngles(lightAngle);
}

void AreaFogChange::LightAttribute::MoveTowards(const LightAttribute& target, float t) {
  lightIntensity = Toward(lightIntensity, target.lightIntensity, t);
  lightColor = Toward(lightColor, target.lightColor, t);
  lightAngle = Toward(lightAngle, target.lightAngle, t);
}

// The volume.

Ref<::FogController> AreaFogChange::FogController() { return ::FogController::instance.Lock(); }

void AreaFogChange::SetSkyboxColor(const Color& color) { Shader::SetGlobalColor("_SkyboxColor", color); }

void AreaFogChange::InitFog() {
  currentTime = 0.f;
  const Ref<::FogController> controller = FogController();
  // The scene may have changed since the start, as it does over a day: leaving brings back what it shows now. While
  // another volume holds it, or this one is still on its way back, the look from before stays the one to go back to.
  if (controller && !controller->Held()) RecordUsual(controller);
  // The flags are set as a pair, because `OnUpdate` steps only when exactly one of them is true.
  usualToSpecial = true;
  specialToUsual = false;
  // The volume entered last sets the mode for all of them; one of the other mode pauses until the
  // value matches its own again.
  if (controller) ::FogController::HasChangeState = changeMode == FOGCHANGEMODE::Transition;
}

void AreaFogChange::RecordUsual(const Ref<::FogController>& controller) {
  usualFog = {};
  usualFog.GetFogAttribute(controller);
  if (const Ref<Light> sun = RenderSettings::sun()) {
    // The sun is remembered with its values, so leaving writes them to the light they came from,
    // even if the settings name another by then.
    mainLight = sun;
    usualLight.GetLightAttribute(sun);
  }
  usualIntensity = RenderSettings::ambientIntensity();
  usualAmbientLightSky = RenderSettings::ambientSkyColor();
  usualAmbientLightEquator = RenderSettings::ambientEquatorColor();
  usualAmbientLightGround = RenderSettings::ambientGroundColor();
}

// Leaving halfway through a blend needs no special case: the clock restarts, and the way back
// begins from whatever the scene shows at that moment.
void AreaFogChange::UnInitFog() {
  usualToSpecial = false;
  specialToUsual = true;
  currentTime = 0.f;
}

// Starts or ends the change directly, whatever `isUseTrigger` says.
void AreaFogChange::LuaToControlFog(bool enable) { enable ? InitFog() : UnInitFog(); }

// Judged by layer alone, so any collider on a hero layer counts.
bool AreaFogChange::IsHero(const Collider& other) { return Layers::Contains(LAYER_VAL::HERO(), other.node().layer()); }

void AreaFogChange::OnTriggerEnter(Collider& other) {
  if (isUseTrigger && IsHero(other)) InitFog();
}

void AreaFogChange::OnTriggerExit(Collider& other) {
  if (isUseTrigger && IsHero(other)) UnInitFog();
}

void AreaFogChange::OnStart() {
  RecordUsual(FogController());
  specialFog = {};
  specialFog.look() = look();
  specialFog.RecordSecondLight();
  // Has to follow `RecordUsual`, which sets `mainLight` when the scene has a sun.
  if (mainLight.Lock()) specialLight = {lightIntensity, lightColor, lightAngle};
  // A list filled in beforehand is used as it stands and not hidden here. An empty one takes the
  // active nodes below this one and hides them at once.
  if (gos.empty()) {
    CollectActiveBelow(node(), gos);
    ShowNodes(false);
  }
}

void AreaFogChange::OnUpdate() {
  const Ref<::FogController> controller = FogController();
  if (!controller) return;
  const Ref<AreaFogChange> self(this);
  if (!usualToSpecial && !specialToUsual) currentTime = 0.f;
  if (usualToSpecial && !specialToUsual)
    StepInwards(*controller);
  else if (specialToUsual && !usualToSpecial)
    StepOutwards(*controller);
  // Runs after the step, so that on a frame with both the flicker has the last word on the sun and
  // skybox colours.
  if (_lightning) Flicker();
}

void AreaFogChange::StepInwards(::FogController& controller) {
  const bool blended = changeMode == FOGCHANGEMODE::Transition;
  // On a mismatch the direction flag stays set, so the step is tried again at the next update.
  if (blended != ::FogController::HasChangeState) return;
  // Called on every step of a blend, not just the first, so the list has to cope with being given
  // the same volume repeatedly.
  controller.AddAreaFogChangeList(this);
  if (!blended) return ToSpecialWithoutTransition(controller);
  if (BlendStep(controller, specialFog, specialLight, specialSkyboxColor)) {
    usualToSpecial = false;
    currentTime = 0.f;
  }
}

void AreaFogChange::StepOutwards(::FogController& controller) {
  const bool blended = changeMode == FOGCHANGEMODE::Transition;
  if (blended != ::FogController::HasChangeState) return;
  // Has to come before the count is read: a volume that still counted itself would never find the
  // list empty and could not restore the usual look.
  controller.RemoveAreaFogChangeList(this);
  if (controller.GetAreaFogChangeListCount() > 0) {
    // Another volume still holds the scene; the controller withdraws this one's extras when the last is left.
    if (!blended) {
      // `isFinishDisable` has no effect on this path; only a blended volume ends through
      // `FinishOutwards`.
      specialToUsual = false;
      currentTime = 0.f;
      return;
    }
    return FinishOutwards();
  }
  if (!blended) return ToUsualWithoutTransition(controller);
  if (BlendStep(controller, usualFog, usualLight, usualSkyboxColor)) FinishOutwards();
}

void AreaFogChange::FinishOutwards() {
  specialToUsual = false;
  currentTime = 0.f;
  if (isFinishDisable) set_enabled(false);
}

// Takes one frame's step towards the given look and returns whether it was the last. Each step
// starts from what the scene shows now, so the shares compound: with a `changeTime` of 1 and
// frames of 0.25, the distance left goes 0.75, 0.375, 0.094, 0, which is faster than a straight
// line.
bool AreaFogChange::BlendStep(::FogController& controller, const FogAttribute& fog, const LightAttribute& light,
                              const Color& skybox) {
  const float deltaTime = Time::deltaTime();
  currentTime += deltaTime;
  // A zero duration has nothing to blend: it arrives at once, where 0 / 0 would write NaN.
  const float t = changeTime > 0.f ? Math::Clamp01(currentTime / changeTime) : 1.f;
  const Ref<::FogController> held(&controller);
  // The scratch record is created once and refilled from the controller at each step.
  FogAttribute& scratch = _tempFog ? *_tempFog : _tempFog.emplace(FogAttribute{});
  scratch.GetFogAttribute(held);
  scratch.MoveTowards(fog, t);
  scratch.SetFogController(held);
  if (const Ref<Light> sun = mainLight.Lock()) {
    LightAttribute& sunNow = _tempLight ? *_tempLight : _tempLight.emplace(LightAttribute{});
    sunNow.GetLightAttribute(sun);
    sunNow.MoveTowards(light, t);
    sunNow.SetLight(sun, changeAngle);
  }
  SetSkyboxColor(Color::Lerp(usualSkyboxColor, skybox, t));
  // Ends when less than another frame's time is left: with a `changeTime` of 1 and frames of 0.3,
  // the step at 0.9 is the last.
  return changeTime - currentTime < deltaTime || changeTime <= 0.f;
}

// Applies everything in one frame, including what a blend leaves alone: the listed nodes, the
// ambient light, the global light setting and the lightning.
void AreaFogChange::ToSpecialWithoutTransition(::FogController& controller) {
  specialFog.SetFogController(Ref<::FogController>(&controller));
  specialLight.SetLight(mainLight.Lock(), changeAngle);
  SetSkyboxColor(specialSkyboxColor);
  ShowNodes(true);
  RenderSettings::set_ambientIntensity(skyIntensity);
  RenderSettings::set_ambientSkyColor(specialAmbientLightSky);
  RenderSettings::set_ambientEquatorColor(specialAmbientLightEquator);
  RenderSettings::set_ambientGroundColor(specialAmbientLightGround);
  // The first component is what the baked intensity lacks to 1, so 0.8 is written as 0.2.
  Shader::SetGlobalVector("_GlobalLightSetting", Vector4(1.f - specialBakedIntensity, 0.f, smoothnessAllMat, 0.f));
  usualToSpecial = false;
  currentTime = 0.f;
  _lightning = lightning;
}

// Reached only when no volume is left on the controller's list, so it may overwrite the whole look
// with the recorded one.
void AreaFogChange::ToUsualWithoutTransition(::FogController& controller) {
  usualFog.SetFogController(Ref<::FogController>(&controller));
  usualLight.SetLight(mainLight.Lock(), changeAngle);
  SetSkyboxColor(usualSkyboxColor);
  ShowNodes(false);
  RestoreAmbient();
  specialToUsual = false;
  currentTime = 0.f;
  _lightning = false;
}

void AreaFogChange::RestoreAmbient() const {
  RenderSettings::set_ambientIntensity(usualIntensity);
  RenderSettings::set_ambientSkyColor(usualAmbientLightSky);
  RenderSettings::set_ambientEquatorColor(usualAmbientLightEquator);
  RenderSettings::set_ambientGroundColor(usualAmbientLightGround);
  Shader::SetGlobalVector("_GlobalLightSetting", Vector4());
}

void AreaFogChange::Flicker() {
  // Runs from 0 to 1 and back: with a `freq` of 2, both 0.25 and 0.75 seconds give 0.5. The curve
  // then turns this into the strength of the flash.
  const float p = Math::PingPong(Time::time() * freq, 1.f);
  const float a = Math::Clamp01(lightningCurve.Evaluate(p));
  // Starts from the configured colour rather than the light's present one, which the previous
  // flicker has already changed.
  if (const Ref<Light> sun = mainLight.Lock()) sun->set_color(Color::Lerp(lightColor, lightningColor, a));
  SetSkyboxColor(Color::Lerp(specialSkyboxColor, lightningSkyColor, a));
}

// Drops only the volume's extras, the flicker and the nodes; fog, sun and ambient light are not
// touched here.
void AreaFogChange::Withdraw() {
  _lightning = false;
  ShowNodes(false);
}

void AreaFogChange::ShowNodes(bool shown) const {
  for (const Ref<Node>& shownInside : gos) {
    if (shownInside) shownInside->SetActive(shown);
  }
}

void AreaFogChange::OnDestroy() {
  // The skybox colour and ambient light are global settings, which would otherwise outlast this
  // volume.
  SetSkyboxColor(usualSkyboxColor);
  RestoreAmbient();
  _lightning = false;
  // Left listed, it would keep the list from ever emptying, and no volume could bring the usual fog back.
  if (const Ref<::FogController> controller = FogController()) controller->RemoveAreaFogChangeList(this);
}
