/*
 * Tracks the lights that are on and picks the sun among them. The list holds plain pointers, so a
 * light must go through `OnDisable` before it is destroyed.
 */
#include "engine/render/lighting/light.h"

#include "engine/render/lighting/render_settings.h"

namespace Engine {
namespace {

std::vector<Light*>& LightsThatAreOn() {
  // Never freed, so lights can still leave the list while the program exits.
  static auto& lights = *new std::vector<Light*>;
  return lights;
}

}  // namespace

Ref<Light> Light::currentSun() {
  if (Ref<Light> chosen = RenderSettings::sun(); chosen && chosen->isActiveAndEnabled()) return chosen;
  const auto brightness = [](const Light* light) { return light->m_intensity * light->m_color.grayscale(); };
  Light* brightest = nullptr;
  for (Light* light : LightsThatAreOn()) {
    // On a tie the light enabled first stays: white at intensity 1 equals half grey at 2.
    if (light->m_cullingMask != 0 && (!brightest || brightness(light) > brightness(brightest))) brightest = light;
  }
  return brightest;
}

void Light::OnEnable() { LightsThatAreOn().push_back(this); }

void Light::OnDisable() { std::erase(LightsThatAreOn(), this); }

}  // namespace Engine
