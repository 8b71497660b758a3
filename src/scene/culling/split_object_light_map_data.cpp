/*
 * Copies a renderer's lightmap index and scale-offset into stored fields and writes them back on
 * request. Saving requires a scene with lightmaps and a renderer with an index; loading requires
 * only a saved index and a renderer, and does not look at the scene's lightmap list.
 */
#include "scene/culling/split_object_light_map_data.h"

#include "engine/render/lighting/render_settings.h"
#include "engine/render/renderer/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

size_t LightmapCount(const Engine::Node& node) {
  const Ref<Engine::Scene> scene = node.scene();
  // A node outside any scene is judged by the current render settings instead.
  const Engine::SceneLighting& lighting =
      scene ? scene->Settings<Engine::SceneLighting>() : Engine::RenderSettings::current();
  return lighting.lightmaps.size();
}

}  // namespace

bool SplitObjectLightMapData::IsLightMapRenderer(const Ref<Engine::Renderer>& renderer) {
  return renderer && renderer->lightmapIndex() >= 0;
}

bool SplitObjectLightMapData::IsLightMapGo(const Ref<Engine::Node>& go) {
  return go && LightmapCount(*go) > 0 && IsLightMapRenderer(go->GetComponent<Engine::Renderer>());
}

void SplitObjectLightMapData::SaveLightmapData() {
  // Returning here leaves an earlier record as it was.
  if (!IsLightMapGo(&node())) return;
  const Ref<Engine::Renderer> renderer = node().GetComponent<Engine::Renderer>();
  lightmapIndex = renderer->lightmapIndex();
  lightmapScaleOffset = renderer->lightmapScaleOffset();
}

void SplitObjectLightMapData::LoadLightmapData() {
  if (lightmapIndex < 0) return;
  const Ref<Engine::Renderer> renderer = node().GetComponent<Engine::Renderer>();
  if (!renderer) return;
  renderer->set_lightmapIndex(lightmapIndex);
  renderer->set_lightmapScaleOffset(lightmapScaleOffset);
}
