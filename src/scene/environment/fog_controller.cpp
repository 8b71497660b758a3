/*
 * Publishes a fog look each frame and keeps track of the volumes that override it. OnUpdate sends
 * the controller's own fields to the render settings and shader globals, so a change to those
 * fields shows with the next update. The publishing steps are static and take the look as an
 * argument, which lets LightController use them for a blend of its own. The usual look of the
 * first volume is copied on entry and handed to the last one left, so overlapping volumes still
 * lead back to the scene before them.
 */
#include "scene/environment/fog_controller.h"

#include <algorithm>
#include <utility>

#include "engine/render/lighting/render_settings.h"
#include "engine/render/material/shader.h"
#include "engine/scene/node.h"
#include "scene/environment/material_kit_render_back_end.h"

using namespace Engine;

namespace {

constexpr float kMinReflection = 0.6f;
constexpr float kMaxSunIntensity = 2.f;
constexpr std::string_view kSecondLightKeyword = "XCHAR_SECONDLIT_ON";

}  // namespace

void FogController::OnCreate() { instance = this; }

bool FogController::Contains(const AreaFogChange& afc) const {
  return std::ranges::any_of(areaFogChangeList, [&](const Weak<AreaFogChange>& entry) { return entry.Lock() == &afc; });
}

// `afc` must have its usual look recorded already, as it is copied here. If A is applied and B
// follows, B's record may hold A's look, so only A's is kept. Pruning first keeps destroyed
// volumes from making the list look occupied.
void FogController::AddAreaFogChangeList(const Ref<AreaFogChange>& afc) {
  PruneList();
  if (!afc || Contains(*afc)) return;
  if (areaFogChangeList.empty()) {
    firstFogAttribute = afc->usualFog;
    firstLightAttribute = afc->usualLight;
  }
  areaFogChangeList.emplace_back(afc);
}

void FogController::RemoveAreaFogChangeList(const Ref<AreaFogChange>& afc) {
  if (!afc || !Contains(*afc)) return PruneList();
  std::erase_if(areaFogChangeList, [&](const Weak<AreaFogChange>& entry) { return entry.Lock() == afc; });
  PruneList();
  if (!areaFogChangeList.empty()) {
    m_leftWhileHeld.emplace_back(afc);
    return;
  }
  // Emptied before the calls, so the loop runs on a list of its own. `afc` may be in it from an
  // earlier exit and is skipped, because it is the one now going back.
  for (const Weak<AreaFogChange>& left : std::exchange(m_leftWhileHeld, {})) {
    if (const Ref<AreaFogChange> held = left.Lock(); held && held != afc) held->Withdraw();
  }
  m_goingBack = afc;
  if (firstFogAttribute) afc->usualFog = *firstFogAttribute;
  if (firstLightAttribute) afc->usualLight = *firstLightAttribute;
}

int FogController::GetAreaFogChangeListCount() const { return static_cast<int>(areaFogChangeList.size()); }

bool FogController::Held() const {
  if (std::ranges::any_of(areaFogChangeList,
                          [](const Weak<AreaFogChange>& entry) { return entry.Lock() != nullptr; })) {
    return true;
  }
  // A return counts only while its volume is alive and switched on, so one cut short does not hold
  // the scene for good.
  const Ref<AreaFogChange> back = m_goingBack.Lock();
  return back && back->enabled() && back->specialToUsual && !back->usualToSpecial;
}

void FogController::PruneList() {
  std::erase_if(areaFogChangeList, [](const Weak<AreaFogChange>& entry) { return !entry.Lock(); });
}

void FogController::OnUpdate() {
  PublishFog(*this);
  RenderSettings::set_reflectionIntensity(std::max(RenderSettings::reflectionIntensity(), kMinReflection));
  RaiseAmbient();
  RenderCore::MaterialKitRenderBackEnd::StaticUpdate();
  const Ref<Light> sun = RenderSettings::sun();
  if (sun) sun->set_intensity(std::min(sun->intensity(), kMaxSunIntensity));
  PublishFogLight(scatterDirection, sun);
  PublishShading(*this);
  if (!secCharacterLight) return PublishSecondLight(std::nullopt);
  secCharacterLight->set_cullingMask(0);
  PublishSecondLight(
      SecondLight{secCharacterLight->node().forward(), secCharacterLight->color() * secCharacterLight->intensity()});
}

void FogController::RaiseAmbient() {
  const AmbientMode mode = RenderSettings::ambientMode();
  if (mode == AmbientMode::Flat || (mode == AmbientMode::Skybox && !RenderSettings::skybox())) {
    RenderSettings::set_ambientMode(AmbientMode::Trilight);
    // The mode is no longer Flat on the next frame, so this flag is what keeps the ground colour
    // following the sky. A sky value of 1 gives 0.8 at the equator and 0.05 at the ground.
    forceAmbient = true;
  }
  const Color skyAmbient = RenderSettings::ambientSkyColor();
  if (forceAmbient) RenderSettings::set_ambientGroundColor(skyAmbient * 0.05f);
  RenderSettings::set_ambientEquatorColor(skyAmbient * 0.8f);
}

void FogController::PublishFog(const FogLook& look) {
  RenderSettings::set_fogMode(FogMode::Linear);
  RenderSettings::set_fogColor(look.fogColor);
  RenderSettings::set_fogStartDistance(look.fogStartDistance);
  RenderSettings::set_fogEndDistance(look.fogEndDistance);
  Shader::SetGlobalColor("SkyColor", look.skyColor * kSkyBoost);
  Shader::SetGlobalColor("ScatterColor", look.scatterColor);
  Shader::SetGlobalVector("FogInfo", Vector4(look.sky, look.attention, look.lit, look.scatter));
}

void FogController::PublishFogLight(const Vector3& direction, const Ref<Light>& sun) {
  Vector3 d = Quaternion::Euler(direction) * Vector3::forward;
  // A `z` of 1 takes the sun's direction alone, 0 that of the angles. In between the mix can be
  // shorter than a unit vector, hence the normalizing below.
  if (sun) d = Vector3::Lerp(d, sun->node().forward(), direction.z);
  Shader::SetGlobalVector("FogLightDir", Vector4(-d.normalized(), 0.f));
}

void FogController::PublishSecondLight(const std::optional<SecondLight>& light) {
  if (!light) {
    Shader::SetGlobalColor("XSecondLightColor", Color(0.f, 0.f, 0.f, 1.f));
    return Shader::DisableKeyword(kSecondLightKeyword);
  }
  Shader::SetGlobalVector("XSecondLightDir", Vector4(-light->forward, 0.f));
  Shader::SetGlobalColor("XSecondLightColor", light->color);
  Shader::EnableKeyword(kSecondLightKeyword);
}

void FogController::PublishShading(const FogLook& look) {
  Shader::SetGlobalColor("CameraLightColor", look.cameraLightColor);
  Shader::SetGlobalColor("_ShadowColor", look.shadowColor);
}

void FogController::OnDisable() { ResetGlobals(); }

// The sky and scatter colours and the render settings' fog keep their last values; shading returns
// to FogLook's defaults.
void FogController::ResetGlobals() {
  Shader::SetGlobalVector("FogInfo", Vector4());
  Shader::SetGlobalVector("FogLightDir", Vector4());
  PublishSecondLight(std::nullopt);
  PublishShading(FogLook{});
}
