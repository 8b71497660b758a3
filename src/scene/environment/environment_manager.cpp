/*
 * Gives baked lightmaps to the scene and their places in them to the renderers. The two halves run
 * apart: a part writes the indices into its renderers at its own start, while the textures become
 * the scene's in ApplyLightmapData, so an index refers to the right texture only while that part's
 * set is applied. The main light and the default part are searched for on first use and held
 * weakly, so one that was destroyed is searched for again.
 */
#include "scene/environment/environment_manager.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/scene/node.h"

using namespace Engine;

void LightInfo::GetLightInfo(const Ref<Light>& light) {
  if (!light) return;
  rotation = light->node().rotation();
  color = light->color();
  intensity = light->intensity();
}

void LightInfo::InfoSetLight(const Ref<Light>& light) const {
  if (!light) return;
  light->node().set_rotation(rotation);
  light->set_color(color);
  light->set_intensity(intensity);
}

void ScenePartLightmapData::ApplyRendererInfo(const std::vector<RendererInfo>& infos) {
  for (const RendererInfo& info : infos) {
    if (!info.renderer) continue;
    info.renderer->set_lightmapIndex(info.lightmapIndex);
    info.renderer->set_lightmapScaleOffset(info.lightmapOffsetScale);
  }
}

void ScenePartLightmapData::OnStart() {
  em = EnvironmentManager::instance;
  // The manager must be in `instance` before a part starts; otherwise the part switches off with
  // its box untouched and its renderers without their places.
  if (!em.Lock()) return set_enabled(false);
  if (const Ref<BoxCollider> box = node().GetComponent<BoxCollider>()) box->isTrigger = true;
  if (m_RendererInfo.empty()) return set_enabled(false);
  ApplyRendererInfo(m_RendererInfo);
}

Ref<EnvironmentManager> EnvironmentManager::GetInstance() { return instance.Lock(); }

void EnvironmentManager::OnStart() { set_enabled(false); }

Ref<Light> EnvironmentManager::MainLight() {
  if (const Ref<Light> cached = _mainLight.Lock()) return cached;
  Ref<Light> found;
  for (const Ref<Node>& tagged : Node::FindAllWithTag("MainLight")) {
    if ((found = tagged->GetComponent<Light>())) break;
  }
  if (!found) {
    Log::Warning("Can't find main light!");
    return nullptr;
  }
  _mainLight = found;
  return found;
}

Ref<ScenePartLightmapData> EnvironmentManager::DefaultPLD() {
  if (const Ref<ScenePartLightmapData> cached = _defaultPLD.Lock()) return cached;
  const std::vector<Ref<ScenePartLightmapData>> parts = node().GetComponentsInChildren<ScenePartLightmapData>(true);
  if (parts.empty()) {
    if (const Ref<EnvironmentManager> registered = instance.Lock()) registered->set_enabled(false);
    return nullptr;
  }
  if (parts.size() == 1) {
    if (const Ref<Collider> collider = parts[0]->node().GetComponent<Collider>()) collider->Destroy();
  }
  _defaultPLD = parts[0];
  return parts[0];
}

void EnvironmentManager::ApplyLightmapData(const Ref<ScenePartLightmapData>& pld, const Ref<Light>& mainLight) {
  // Light and lightmaps change together or not at all: a missing light leaves the old lightmaps
  // too.
  if (!pld || pld->m_Lightmaps.empty() || !mainLight) return;
  std::vector<LightmapData> lightmaps(pld->m_Lightmaps.size());
  for (size_t i = 0; i < lightmaps.size(); ++i) {
    lightmaps[i].lightmapColor = pld->m_Lightmaps[i];
    // With three lightmaps and two masks, index 2 keeps a fresh entry's mask; surplus masks are
    // ignored.
    if (i < pld->m_Shadowmasks.size()) lightmaps[i].shadowMask = pld->m_Shadowmasks[i];
  }
  RenderSettings::set_lightmaps(lightmaps);
  pld->m_MainLightInfo.InfoSetLight(mainLight);
}
