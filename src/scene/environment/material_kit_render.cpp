/*
 * Switches off what a secondary render should leave out and restores it afterwards from static
 * fields, with the flags stored by the begin telling the end which parts to touch.
 */
#include "scene/environment/material_kit_render.h"

namespace RenderCore {

using namespace Engine;

void MaterialKitRender::OnRenderBegin(bool ingoreFog, bool ingoreTerrain, bool ingoreShadow) {
  if (ingoreFog) {
    tmpfog = RenderSettings::fog();
    RenderSettings::set_fog(false);
  }
  tmpingoreTerrain = ingoreTerrain;
  if (ingoreTerrain) ShowTerrains(false);
  tmpingoreShadow = ingoreShadow;
  tmpingoreFog = ingoreFog;
  // The flags are stored by now, so without this one the end leaves the shadows alone instead of
  // writing back old saved values.
  if (!ingoreShadow) return;
  oldShadows = QualitySettings::shadows;
  QualitySettings::shadows = ShadowQuality::Disable;
  if (const Ref<Light> sun = RenderSettings::sun()) {
    oldlightshadow = sun->shadows();
    sun->set_shadows(LightShadows::None);
  }
}

void MaterialKitRender::OnRenderEnd() {
  if (tmpingoreShadow) {
    if (const Ref<Light> sun = RenderSettings::sun()) sun->set_shadows(oldlightshadow);
    QualitySettings::shadows = oldShadows;
  }
  if (tmpingoreTerrain) ShowTerrains(true);
  if (tmpingoreFog) RenderSettings::set_fog(tmpfog);
}

void MaterialKitRender::ShowTerrains(bool shown) {
  for (const Weak<Renderer>& terrain : terrains) {
    if (const Ref<Renderer> held = terrain.Lock()) held->set_enabled(shown);
  }
}

}  // namespace RenderCore
