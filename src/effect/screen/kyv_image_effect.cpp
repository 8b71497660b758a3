/*
 * Checks a screen filter's shader before it draws, and switches off a filter that cannot run.
 */
#include "effect/screen/kyv_image_effect.h"

#include "engine/platform/log.h"
#include "engine/render/material/material.h"
#include "engine/scene/node.h"

Ref<Engine::Material> Kyv_ImageEffect::CheckShaderAndCreateMaterial(const Ref<Engine::Shader>& shader,
                                                                    const Ref<Engine::Material>& material) {
  if (!shader) {
    Engine::Log::Info("Missing shader in " + EffectName());
    set_enabled(false);
    return nullptr;
  }
  if (shader->isSupported()) {
    // Kept while the shader matches, so a filter may ask for every image without a new material
    // each time.
    if (material && material->shader() == shader) return material;
    return New<Engine::Material>(shader);
  }
  // Virtual, so KyvScreenBlur also clears its support flag; a missing shader skips this.
  NotSupported();
  Engine::Log::Info("The shader " + shader->name() + " on effect " + EffectName() +
                    " is not supported on this platform!");
  return nullptr;
}

void Kyv_ImageEffect::NotSupported() { set_enabled(false); }

std::string Kyv_ImageEffect::EffectName() const { return node().name() + " (" + GetType().name() + ")"; }
