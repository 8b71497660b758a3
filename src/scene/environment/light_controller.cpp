/*
 * Drives sun, ambient light and fog from the hour in `Timeline`. TurnSun comes first, since it
 * sets SunDir, whose height uMuS squeezes into the number that the day, night and sunset weights
 * derive from. LightScene and BlendFog then use those weights, and BlendFog runs only with both a
 * day and a night controller. Whether volumes hold the scene is asked once a frame and passed
 * down, so the three steps agree.
 */
#include "scene/environment/light_controller.h"

#include <cmath>

#include "engine/render/lighting/render_settings.h"
#include "engine/render/material/shader.h"
#include "engine/scene/node.h"
#include "scene/environment/material_kit_render_back_end.h"

using namespace Engine;

namespace {

template <class T>
T Blend(const T& day, const T& night, float t) {
  return day + (night - day) * Math::Clamp01(t);
}

}  // namespace

// With SunDir.y from -1 to 1 this runs from about -0.52 to 2.0, and crosses 0 near SunDir.y =
// -0.2, about 11 degrees below the horizon.
float LightController::uMuS() const { return std::atan(SunDir.y * 5.35f) / 1.1f + 0.739f; }

float LightController::DayTime() const { return Math::Clamp01(uMuS()); }

float LightController::NightTime() const { return 1.f - Math::Clamp01(uMuS()); }

// Reaches 1 when uMuS is -0.1, at a SunDir.y of about -0.25, so the whole change to night falls
// between about 11 and 14 degrees below the horizon.
float LightController::NightBlendTime() const { return Math::Clamp01(uMuS() * -10.f); }

// A triangle over uMuS from 0 to 1.7 with its top of 1 at 0.85; on the horizon, 0.739 gives about
// 0.87.
float LightController::SunsetTime() const {
  const float a = uMuS() / 1.7f;
  if (a < 0.f || a > 1.f) return 0.f;
  return a <= 0.5f ? 2.f * a : 2.f - 2.f * a;
}

void LightController::OnInitialized() {
  std::vector<LightmapData> lightmaps = RenderSettings::lightmaps();
  // A lightmap past the end of `shadows` gets null, which clears a mask it had.
  for (size_t i = 0; i < lightmaps.size(); ++i) lightmaps[i].shadowMask = i < shadows.size() ? shadows[i] : nullptr;
  RenderSettings::set_lightmaps(lightmaps);
}

void LightController::OnCreate() {
  if (!instance.Lock()) instance = this;
  OnInitialized();
}

void LightController::OnEnable() {
  if (!instance.Lock()) instance = this;
}

void LightController::OnStart() { OnInitialized(); }

void LightController::OnUpdate() {
  const bool held = HeldByVolumes();
  TurnSun(held);
  LightScene(held);
  if (fogDay && fogNight) BlendFog(held);
}

bool LightController::HeldByVolumes() {
  const Ref<FogController> live = FogController::instance.Lock();
  return live && live->Held();
}

Ref<FogController> LightController::VolumesFog() const {
  Ref<FogController> live = FogController::instance.Lock();
  return live && live != fogDay && live != fogNight ? live : nullptr;
}

void LightController::TurnSun(bool held) {
  // Hour 6 gives a pitch of 0, 12 gives 90 and 18 gives 180; 0 and 24 give -90 and 270, the same
  // direction.
  euler.x = Timeline * 360.f / 24.f - 90.f;
  euler.y = Longitude;
  node().set_localEulerAngles(euler);
  SunDir = -node().forward();

  const Ref<Light> sun = RenderSettings::sun();
  if (sun && !held) {
    sun->set_intensity(LihgtIntensity);
    sun->set_color(sunGradient.Evaluate(Timeline / 24.f));
  }
  // After the colour: on the first frame it went to the sun the scene had before.
  if (Sun) RenderSettings::set_sun(Sun);
}

void LightController::LightScene(bool held) {
  if (const Ref<Material> sky = RenderSettings::skybox()) sky->SetVector("Ds", Vector4(SunDir, 0.f));
  if (reflectionCube) RenderSettings::set_customReflection(reflectionCube);
  const float night = NightBlendTime();
  RenderSettings::set_reflectionIntensity(Math::Lerp(ReflectionDay, ReflectionNight, night));
  if (held) return;
  RenderSettings::set_ambientIntensity(Math::Lerp(AmbientDay, AmbientNight, night));
  Shader::SetGlobalVector("_GlobalLightSetting", Vector4(0.f, night, 0.f, SunsetTime()));
}

// Both controllers must exist; OnUpdate checks that. A field not listed here stays at FogLook's
// default, so a new one needs its own line to be blended.
FogLook LightController::DayAndNight(float t) const {
  const FogLook& day = *fogDay;
  const FogLook& night = *fogNight;
  FogLook look;
  look.fogColor = Blend(day.fogColor, night.fogColor, t);
  look.fogStartDistance = Blend(day.fogStartDistance, night.fogStartDistance, t);
  look.fogEndDistance = Blend(day.fogEndDistance, night.fogEndDistance, t);
  look.attention = Blend(day.attention, night.attention, t);
  look.skyColor = Blend(day.skyColor, night.skyColor, t);
  look.scatterColor = Blend(day.scatterColor, night.scatterColor, t);
  look.scatterDirection = Blend(day.scatterDirection, night.scatterDirection, t);
  look.sky = Blend(day.sky, night.sky, t);
  look.lit = Blend(day.lit, night.lit, t);
  look.scatter = Blend(day.scatter, night.scatter, t);
  look.shadowColor = Blend(day.shadowColor, night.shadowColor, t);
  look.cameraLightColor = Blend(day.cameraLightColor, night.cameraLightColor, t);
  return look;
}

void LightController::BlendFog(bool held) {
  // The fog controller that volumes change runs on its own, and while they hold the scene it alone publishes: the
  // blend keeps out of its way. Where they change the day's or the night's, that one runs while they hold.
  const Ref<FogController> live = FogController::instance.Lock();
  // Switching a fog controller off resets the shader globals through its OnDisable, so this has to
  // come before the publishing below.
  for (const Ref<FogController>& fog : {fogDay, fogNight}) fog->set_enabled(held && fog == live);
  if (held) return;

  const float t = NightBlendTime();
  const FogLook look = DayAndNight(t);
  if (const Ref<FogController> volumes = VolumesFog()) {
    // The blend has no second light: the volumes' controller keeps its own.
    const Ref<Light> second = volumes->secCharacterLight;
    volumes->look() = look;
    volumes->secCharacterLight = second;
  }
  FogController::PublishFog(look);
  RenderSettings::set_fogDensity(look.attention);
  RenderCore::MaterialKitRenderBackEnd::StaticUpdate();

  const Ref<Light> sun = RenderSettings::sun();
  if (sun) {
    sun->set_shadows(LightShadows::Soft);
    sun->set_shadowResolution(LightShadowResolution::High);
  }
  FogController::PublishFogLight(look.scatterDirection, sun);

  if (fogDay->secCharacterLight && fogNight->secCharacterLight) {
    const Light& dayLight = *fogDay->secCharacterLight;
    const Light& nightLight = *fogNight->secCharacterLight;
    fogDay->secCharacterLight->set_cullingMask(0);
    fogNight->secCharacterLight->set_cullingMask(0);
    // Colour is scaled by intensity before the mix: red at 2 and blue at 0.5 give (1, 0, 0.25) at
    // half way.
    FogController::PublishSecondLight(FogController::SecondLight{
        Blend(dayLight.node().forward(), nightLight.node().forward(), t),
        Blend(dayLight.color() * dayLight.intensity(), nightLight.color() * nightLight.intensity(), t)});
  } else {
    FogController::PublishSecondLight(std::nullopt);
  }
  FogController::PublishShading(look);
}

// The reset touches shared globals, which a fog controller that is still running writes again at
// its next update.
void LightController::OnDisable() {
  FogController::ResetGlobals();
  Shader::SetGlobalVector("_GlobalLightSetting", Vector4());
  if (instance.Lock() == this) instance = nullptr;
}
